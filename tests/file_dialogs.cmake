# Test programs of this area.
tesmora_add_gtest(file_dialogs_test
    SOURCES dialogs/FileDialogsTest.cpp dialogs/FilterListTest.cpp
    LIBS tesmora_dialogs tesmora_fake_platform)

if(TESMORA_BUILD_GUI)
    # How the Qt platform reads and writes the records, and its real dialogs.
    tesmora_add_gtest(qt_file_dialog_record_test
        SOURCES platform/qt/FileDialogRecordTest.cpp platform/qt/NoApplicationTest.cpp
        LIBS tesmora_dialogs tesmora_platform_qt)

    tesmora_add_gtest(qt_file_dialogs_test QT
        SOURCES platform/qt/QtFileDialogsTest.cpp
        LIBS tesmora_dialogs tesmora_platform_qt)
endif()
