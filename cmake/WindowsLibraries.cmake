# Windows build: JUCE from Debian brings no zlib, libpng or libjpeg of its own. zlib comes from the
# MinGW sysroot, libpng and libjpeg from the static builds that scripts/windows-libraries puts into
# the build tree. MinGW's GCC cannot link JUCE's big objects with LTO.
set(BRANTIVEX_WINDOWS_PREFIX ${CMAKE_BINARY_DIR}/deps/prefix CACHE PATH
    "Prefix of the static Windows builds of libpng and libjpeg")

foreach(library z png16 jpeg)
    find_library(BRANTIVEX_LIB_${library} NAMES lib${library}.a
        HINTS ${BRANTIVEX_WINDOWS_PREFIX}/lib ${CMAKE_FIND_ROOT_PATH}/lib REQUIRED NO_CMAKE_FIND_ROOT_PATH)
endforeach()
find_path(BRANTIVEX_JPEGINT_DIR jpegint.h HINTS ${BRANTIVEX_WINDOWS_PREFIX}/include REQUIRED
    NO_CMAKE_FIND_ROOT_PATH)

# For every target that compiles JUCE's graphics module.
add_library(BrantivexImageLibraries INTERFACE)
target_include_directories(BrantivexImageLibraries SYSTEM INTERFACE ${BRANTIVEX_JPEGINT_DIR})
target_link_libraries(BrantivexImageLibraries INTERFACE
    ${BRANTIVEX_LIB_png16} ${BRANTIVEX_LIB_jpeg} ${BRANTIVEX_LIB_z})
target_link_libraries(Brantivex PUBLIC BrantivexImageLibraries)

set_target_properties(Brantivex Brantivex_VST3 PROPERTIES INTERPROCEDURAL_OPTIMIZATION_RELEASE OFF)
