# Cross-build for 32-bit Windows with Debian's mingw-w64 (i686, posix threads).
# The programs are tested under Wine through ctest's cross-compiling emulator.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(TESMORA_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${TESMORA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESMORA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TESMORA_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TESMORA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# SSE2 arithmetic: the x87 unit would compute float expressions in 80 bits,
# and single precision would not be single.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

# The C and C++ run times and the thread library are linked in, so that each
# program runs without any DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Every program that ctest runs goes through Wine, in the build's own prefix.
get_filename_component(TESMORA_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${TESMORA_SOURCE_ROOT}/scripts/wine-run.sh ${CMAKE_BINARY_DIR}/wine-prefix)
