# Test programs of the Windows build: GoogleTest compiled from Debian's sources, every program run by
# Wine in a prefix inside the build tree (its ProgramData and AppData are the plug-in's folders there).
set(BRANTIVEX_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${BRANTIVEX_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Areas whose programs run on Windows too. The others stay with the Linux build: they need the X11
# desktop, Google Benchmark, libFuzzer or the build machine's tools, or check FreeType's view of the font.
set(brantivex_windows_test_areas host processor presets robustness realtime editor menu threads scripts)

set(BRANTIVEX_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "Wine prefix of the test programs")

# Tells whether a new program gets a display driver from the Wine desktop; keeps that desktop open.
add_executable(BrantivexDisplayCheck ${CMAKE_SOURCE_DIR}/tests/support/DisplayCheckMain.cpp)
target_link_libraries(BrantivexDisplayCheck PRIVATE dxgi)

# A test that runs Windows programs through tests/support/run-wine.sh, on the desktop of the given fixture
# (brantivex_wine_desktop) or, without one, on a desktop of its own.
function(brantivex_use_wine test)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
        "BRANTIVEX_WINE_DISPLAY_CHECK=$<TARGET_FILE:BrantivexDisplayCheck>")
    if(ARGN)
        set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED ${ARGN})
    endif()
endfunction()

# The fixture of a prefix's Wine desktop (tests/support/wine-desktop.sh): started before the first test that
# requires it, stopped after the last.
function(brantivex_wine_desktop fixture prefix)
    add_test(NAME ${fixture}Start COMMAND ${CMAKE_SOURCE_DIR}/tests/support/wine-desktop.sh start ${prefix})
    add_test(NAME ${fixture}Stop COMMAND ${CMAKE_SOURCE_DIR}/tests/support/wine-desktop.sh stop ${prefix})
    brantivex_use_wine(${fixture}Start)
    set_tests_properties(${fixture}Start PROPERTIES FIXTURES_SETUP ${fixture})
    set_tests_properties(${fixture}Stop PROPERTIES FIXTURES_CLEANUP ${fixture})
endfunction()

brantivex_wine_desktop(BrantivexWineDesktop ${BRANTIVEX_WINE_PREFIX})

function(brantivex_add_wine_test name)
    add_test(NAME ${name}
        COMMAND ${CMAKE_SOURCE_DIR}/tests/support/run-wine.sh ${BRANTIVEX_WINE_PREFIX} $<TARGET_FILE:${name}>
            ${ARGN})
    brantivex_use_wine(${name} BrantivexWineDesktop)
    # A program that hangs under Wine fails here instead of holding up the run.
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# The plug-in DLL imports only Windows system DLLs and exports the VST3 entry points.
add_test(NAME BrantivexWindowsImports
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DDLL=$<TARGET_FILE:Brantivex_VST3>
        -P ${CMAKE_SOURCE_DIR}/cmake/CheckWindowsImports.cmake)
