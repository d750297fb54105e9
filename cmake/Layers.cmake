# The game's layers, each a library of one folder of src/ that sees only its
# own headers and those of the layers below it: an include that points up
# does not build. Every layer gets a folder of links to what it may include,
# and that folder is its include path.
set(TESSALY_LAYER_VIEWS ${CMAKE_BINARY_DIR}/layers)

function(tessaly_layer layer)
  cmake_parse_arguments(ARG "" "" "BELOW;LIBRARIES" ${ARGN})
  set(view ${TESSALY_LAYER_VIEWS}/${layer})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  foreach(folder IN LISTS ARG_BELOW layer)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${layer}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  add_library(tessaly_${layer} STATIC ${sources})
  # Only its own view: the views of the layers it links come with them, and see no higher.
  target_include_directories(tessaly_${layer} PUBLIC ${view})
  target_link_libraries(tessaly_${layer} PUBLIC ${ARG_LIBRARIES})
  if(TESSALY_WARNINGS_AS_ERRORS)
    target_compile_options(tessaly_${layer} PRIVATE -Werror)
  endif()
endfunction()
