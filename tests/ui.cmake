# Test programs of this area.
tesmora_add_gtest(test_report_log SOURCES ui/ReportLogTest.cpp LIBS tesmora_ui)
tesmora_add_gtest(test_main_presenter SOURCES ui/MainPresenterTest.cpp
    LIBS tesmora_ui tesmora_fake_platform)
tesmora_add_gtest(test_main_window SOURCES ui/qt/frmMainTest.cpp ui/qt/WindowPlacementTest.cpp
    LIBS tesmora_ui_qt QT SESSION_CASES MainWindowTest.MiddleButton*)
add_test(NAME InstallLayout
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/ui/install_test.sh ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR})

# The window on a desktop of the test's own (Xvfb and Openbox): centred with
# the frame the window manager gives it, and pasting the X selection.
add_executable(qt_window_placement_child ui/qt/PlacementChild.cpp)
target_link_libraries(qt_window_placement_child PRIVATE tesmora_ui_qt tesmora_options)
add_test(NAME MainWindowIsCentredWithItsFrame
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/ui/qt/x11_session.sh
        $<TARGET_FILE:qt_window_placement_child>)
add_test(NAME MainWindowPastesTheXSelection
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/ui/qt/x11_session.sh
        $<TARGET_FILE:test_main_window> --gtest_filter=MainWindowTest.MiddleButton*)
tesmora_fail_on_skip(MainWindowPastesTheXSelection)
