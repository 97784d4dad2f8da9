# The native window's benchmarks: built on request (make bench-windows) and run
# on the test desktop under Wine.
add_executable(bench_ui_win32 EXCLUDE_FROM_ALL ui/win32/ClickToReportBench.cpp)
tesmora_windows_resources(bench_ui_win32 "Tesmora window benchmark")
target_link_libraries(bench_ui_win32 PRIVATE tesmora_ui_win32 tesmora_options)
target_link_options(bench_ui_win32 PRIVATE -municode)

# The reference point of the window's start-to-map time, which the Linux
# build's ui_start_to_map measures under Wine: a plain program, without the
# programs' resources, as any hello window is.
add_executable(win32_hello_window EXCLUDE_FROM_ALL WIN32 ui/win32/HelloWindow.cpp)
target_compile_definitions(win32_hello_window PRIVATE ${TESMORA_WIN32_DEFINITIONS})
target_link_libraries(win32_hello_window PRIVATE tesmora_options)
target_link_options(win32_hello_window PRIVATE -municode)
