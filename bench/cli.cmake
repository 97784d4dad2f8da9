# The whole-process benchmark of tesmora-check beside msgcmp; `make bench`
# runs it with the other bench_* programs.
# The floor beside it: a static program that only starts.
add_executable(static_floor cli/static_floor.cpp)
target_link_options(static_floor PRIVATE -static)
# The same floor linked as tesmora-check is, static and position-independent:
# what the randomised addresses cost a start, apart from the program's work.
add_executable(static_pie_floor cli/static_floor.cpp)
target_link_options(static_pie_floor PRIVATE -static-pie)
set_target_properties(static_pie_floor PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE ON)
# The least that reading the two files costs, linked as tesmora-check is.
add_executable(read_floor cli/read_floor.cpp)
target_link_options(read_floor PRIVATE -static-pie)
set_target_properties(read_floor PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE ON)
# One run of each program in turn, beside hyperfine's one program after the other.
add_executable(interleaved_runs cli/interleaved_runs.cpp)
set_target_properties(interleaved_runs PROPERTIES AUTOMOC OFF)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/bin/bench_cli
    CONTENT "#!/bin/sh\nexec '${CMAKE_CURRENT_SOURCE_DIR}/cli/process_bench.sh' '$<TARGET_FILE:tesmora-check>' '$<TARGET_FILE:static_floor>' \"\${1:-300}\" '$<TARGET_FILE:interleaved_runs>' '$<TARGET_FILE:read_floor>' '$<TARGET_FILE:static_pie_floor>'\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
        WORLD_EXECUTE)

# The writers side by side: json and gnu beside the text report on the same findings.
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/bin/bench_cli_writers
    CONTENT "#!/bin/sh\nexec '${CMAKE_CURRENT_SOURCE_DIR}/cli/writers_bench.sh' '$<TARGET_FILE:tesmora-check>' \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
        WORLD_EXECUTE)
