# The embedded pictures and the preset-label font, compiled into the BinaryData module.
file(GLOB BRANTIVEX_RESOURCE_FILES CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/*.png
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/*.jpg
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/*.otf)

if(BRANTIVEX_RESOURCE_FILES)
    juce_add_binary_data(BrantivexBinaryData
        HEADER_NAME BinaryData.h
        NAMESPACE BinaryData
        SOURCES ${BRANTIVEX_RESOURCE_FILES})
    set_target_properties(BrantivexBinaryData PROPERTIES POSITION_INDEPENDENT_CODE ON)
    # JUCE regenerates the module only when its list of files changes, not when a file's content does:
    # a changed resource reconfigures, which rewrites that list, so the build embeds the new bytes.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BRANTIVEX_RESOURCE_FILES})
else()
    add_library(BrantivexBinaryData INTERFACE)
endif()
