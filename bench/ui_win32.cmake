# The native window's benchmark: built on request (make bench-windows) and run
# on the test desktop under Wine.
add_executable(bench_ui_win32 EXCLUDE_FROM_ALL ui/win32/ClickToReportBench.cpp)
tesmora_windows_resources(bench_ui_win32 "Tesmora window benchmark")
target_link_libraries(bench_ui_win32 PRIVATE tesmora_ui_win32 tesmora_options)
target_link_options(bench_ui_win32 PRIVATE -municode)
