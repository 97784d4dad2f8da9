# Benchmarks of the window: click to report.
tesmora_add_bench(ui SOURCES ui/ClickToReportBench.cpp LIBS tesmora_ui_qt Qt6::Test)

# Start to map: the window beside a Qt hello window, each started as a process
# and timed to the map of its window on an X server of the run's own with no
# window manager. The harness also times the native window under Wine (make
# bench-windows).
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
add_executable(ui_start_to_map ui/StartToMap.cpp)
target_link_libraries(ui_start_to_map PRIVATE PkgConfig::XCB tesmora_options)
set_target_properties(ui_start_to_map PROPERTIES AUTOMOC OFF)
qt_add_executable(qt_hello_window ui/HelloWindow.cpp)
target_link_libraries(qt_hello_window PRIVATE Qt6::Widgets tesmora_options)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/bin/bench_ui_start
    CONTENT "#!/bin/sh\nexec '${CMAKE_CURRENT_SOURCE_DIR}/ui/start_bench.sh' '$<TARGET_FILE:ui_start_to_map>' '$<TARGET_FILE:qt_hello_window>' '$<TARGET_FILE:tesmora>' \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
        WORLD_EXECUTE)
add_dependencies(ui_start_to_map qt_hello_window tesmora)
