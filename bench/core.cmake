# Benchmarks of the core: the check run and the loader.
tesmora_add_bench(core SOURCES core/CoreBench.cpp LIBS tesmora_core)
set_target_properties(bench_core PROPERTIES AUTOMOC OFF)
