# Benchmarks of the window: click to report.
tesmora_add_bench(ui SOURCES ui/ClickToReportBench.cpp LIBS tesmora_ui_qt Qt6::Test)
