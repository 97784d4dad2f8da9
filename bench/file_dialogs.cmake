# Benchmarks of this area.
tesmora_add_bench(filter_list SOURCES FilterListBench.cpp LIBS tesmora_dialogs)
