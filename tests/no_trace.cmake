# Test programs of this area.

# The class's dialogs run in a process of their own, as the program runs them,
# so that what Qt writes when the process ends is seen too.
add_executable(qt_no_trace_child platform/qt/QtNoTraceChild.cpp)
target_link_libraries(qt_no_trace_child PRIVATE
    tesmora_dialogs tesmora_platform_default tesmora_modal_driver tesmora_options GTest::gtest)
tesmora_use_test_pch(qt_no_trace_child)

tesmora_add_gtest(qt_no_trace_test
    SOURCES platform/qt/QtNoTraceTest.cpp
    LIBS tesmora_core_test_support)
add_dependencies(qt_no_trace_test qt_no_trace_child)
target_compile_definitions(qt_no_trace_test PRIVATE
    TESMORA_NO_TRACE_CHILD="$<TARGET_FILE:qt_no_trace_child>")
set_target_properties(qt_no_trace_test PROPERTIES AUTOMOC OFF)
