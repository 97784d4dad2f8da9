# Warning and sanitizer settings shared by every Tesmora target.
add_library(tesmora_options INTERFACE)
target_compile_options(tesmora_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough)
if(TESMORA_WERROR)
    target_compile_options(tesmora_options INTERFACE -Werror)
endif()

if(TESMORA_SANITIZE)
    set(TESMORA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    add_compile_options(${TESMORA_SANITIZER_FLAGS})
    add_link_options(${TESMORA_SANITIZER_FLAGS})
endif()

if(TESMORA_BUILD_FUZZ)
    # Everything is instrumented for coverage and the sanitizers; only the
    # fuzz targets link libFuzzer's own main.
    # A sanitizer report must end the run, so that the fuzzing cannot pass over it.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
endif()
