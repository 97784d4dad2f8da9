# Test programs of this area.
tesmora_add_gtest(test_report_log SOURCES ui/ReportLogTest.cpp LIBS tesmora_ui)
tesmora_add_gtest(test_main_presenter SOURCES ui/MainPresenterTest.cpp LIBS tesmora_ui)
tesmora_add_gtest(test_main_window SOURCES ui/frmMainTest.cpp LIBS tesmora_ui QT)
