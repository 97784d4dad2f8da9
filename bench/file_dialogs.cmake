# Benchmarks of the file dialogs' filter lists.
tesmora_add_bench(filter_list SOURCES dialogs/FilterListBench.cpp LIBS tesmora_dialogs)
