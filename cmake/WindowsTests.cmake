# Test programs of the Windows build: GoogleTest compiled from Debian's sources, every program run by
# Wine in a prefix inside the build tree (its ProgramData and AppData are the plug-in's folders there).
set(BRANTIVEX_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${BRANTIVEX_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Areas whose programs run on Windows too. The others stay with the Linux build: they need the X11
# desktop, Google Benchmark, libFuzzer or the build machine's tools, or check FreeType's view of the font.
set(brantivex_windows_test_areas host processor presets robustness realtime editor menu threads)

set(BRANTIVEX_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "Wine prefix of the test programs")

function(brantivex_add_wine_test name)
    add_test(NAME ${name}
        COMMAND ${CMAKE_SOURCE_DIR}/tests/support/run-wine.sh ${BRANTIVEX_WINE_PREFIX} $<TARGET_FILE:${name}>
            ${ARGN})
    # A program that hangs under Wine fails here instead of holding up the run.
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# The plug-in DLL imports only Windows system DLLs and exports the VST3 entry points.
add_test(NAME BrantivexWindowsImports
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DDLL=$<TARGET_FILE:Brantivex_VST3>
        -P ${CMAKE_SOURCE_DIR}/cmake/CheckWindowsImports.cmake)
