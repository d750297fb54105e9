# Copies the authored data and fonts and runs the asset generators, so that
# ${TESSALY_RESOURCE_DIR} holds everything the game loads at run time.
file(GLOB_RECURSE TESSALY_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
set(TESSALY_RESOURCE_STAMPS)
foreach(data_file ${TESSALY_DATA_FILES})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/resources ${data_file})
  set(out ${TESSALY_RESOURCE_DIR}/${rel})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${data_file} ${out}
    DEPENDS ${data_file} VERBATIM)
  list(APPEND TESSALY_RESOURCE_STAMPS ${out})
endforeach()

set(TESSALY_FONT_DIR /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  add_custom_command(OUTPUT ${TESSALY_RESOURCE_DIR}/Fonts/${font}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TESSALY_FONT_DIR}/${font} ${TESSALY_RESOURCE_DIR}/Fonts/${font}
    DEPENDS ${TESSALY_FONT_DIR}/${font} VERBATIM)
  list(APPEND TESSALY_RESOURCE_STAMPS ${TESSALY_RESOURCE_DIR}/Fonts/${font})
endforeach()

# Asset generators register their targets here (see tools/CMakeLists.txt).
set(TESSALY_ASSET_TARGETS)
if(EXISTS ${CMAKE_SOURCE_DIR}/tools/CMakeLists.txt)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tools ${CMAKE_BINARY_DIR}/tools)
endif()

add_custom_target(tessaly_resources ALL DEPENDS ${TESSALY_RESOURCE_STAMPS})
if(TESSALY_ASSET_TARGETS)
  add_dependencies(tessaly_resources ${TESSALY_ASSET_TARGETS})
endif()
