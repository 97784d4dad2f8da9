# Test programs of this area.
tesmora_add_gtest(file_dialogs_test
    SOURCES dialogs/FileDialogsTest.cpp dialogs/FilterListTest.cpp platform/FileDialogRecordTest.cpp
    LIBS tesmora_dialogs tesmora_fake_platform)

tesmora_add_gtest(qt_file_dialogs_test QT
    SOURCES platform/QtFileDialogsTest.cpp
    LIBS tesmora_dialogs tesmora_platform_qt)
