# The checks beyond the window's report, in process and as whole runs beside
# msgcmp. The program has its own main, which prints the ratios after the runs.
find_program(TESMORA_MSGCMP msgcmp REQUIRED)
tesmora_add_bench(checks SOURCES checks/ChecksBench.cpp LIBS tesmora_core)
target_compile_definitions(bench_checks PRIVATE
    TESMORA_CHECK_PROGRAM="$<TARGET_FILE:tesmora-check>" MSGCMP_PROGRAM="${TESMORA_MSGCMP}")
set_target_properties(bench_checks PROPERTIES AUTOMOC OFF)
add_dependencies(bench_checks tesmora-check)
