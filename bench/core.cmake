# Benchmarks of the core: the check run and the loader.
tesmora_add_bench(core SOURCES core/CoreBench.cpp LIBS tesmora_core)
set_target_properties(bench_core PROPERTIES AUTOMOC OFF)
# The memory cases measure whole runs of the real program.
add_dependencies(bench_core tesmora-check)
target_compile_definitions(bench_core PRIVATE TESMORA_CHECK_PROGRAM="$<TARGET_FILE:tesmora-check>")
