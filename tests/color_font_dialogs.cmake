# Test programs of this area.

# The wrapper's record arithmetic on the scripted platform, and the face-name
# field it fills and reads.
tesmora_add_gtest(color_font_dialogs_test
    SOURCES dialogs/ColorFontDialogsTest.cpp dialogs/FaceNameTest.cpp
    LIBS tesmora_dialogs tesmora_fake_platform)

# The standard font object.
tesmora_add_gtest(std_font_test
    SOURCES platform/StdFontTest.cpp
    LIBS tesmora_platform)

if(TESMORA_BUILD_GUI)
    # Qt's colour and font dialogs, driven from a timer on the offscreen platform.
    tesmora_add_gtest(qt_color_font_dialogs_test QT
        SOURCES platform/qt/QtColorFontDialogsTest.cpp
        LIBS tesmora_dialogs tesmora_platform_qt)
endif()
