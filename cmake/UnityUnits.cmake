# tesmora_keep_windows_sources_apart(): in a unity build, each source of a
# win32/ folder is built on its own. <windows.h> defines many of our names as
# macros, and in a shared unit those macros would reach every source after
# it, our record headers included. Called at the end of a directory, over
# every target made there.
function(tesmora_keep_windows_sources_apart)
    if(NOT WIN32)
        return()
    endif()
    get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(sources ${target} SOURCES)
        list(FILTER sources INCLUDE REGEX "(^|/)win32/[^/]*\\.cpp$")
        if(sources)
            set_source_files_properties(${sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endforeach()
endfunction()
