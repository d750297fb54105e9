# The browser build (emcc): the libraries come prebuilt from
# scripts/web/build-deps.sh (TESSALY_WEB_DEPS), the resources from a native
# build (TESSALY_WEB_RESOURCES, where the asset generators could run), and the
# page from web/. The targets below stand in for the desktop's packages, so
# the rest of the project links against the same names.
set(TESSALY_WEB_DEPS "" CACHE PATH "Install prefix of the libraries built by scripts/web/build-deps.sh")
set(TESSALY_WEB_RESOURCES "" CACHE PATH "A resource folder made by a native build")
if(NOT IS_DIRECTORY "${TESSALY_WEB_DEPS}/lib" OR NOT IS_DIRECTORY "${TESSALY_WEB_RESOURCES}")
  message(FATAL_ERROR "The browser build needs TESSALY_WEB_DEPS and TESSALY_WEB_RESOURCES; scripts/build-web.sh sets both")
endif()

# Debian's emcc runs node scripts that need Debian's node modules, which node
# does not look for by itself.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs")

# Every file is compiled with exceptions on: the game reports failures with them.
add_compile_options(-fexceptions -sUSE_SDL=0 -Wno-deprecated-experimental-coroutine)
# The page runs without threads: workers step on the frame thread instead.
add_compile_definitions(TESSALY_NO_THREADS)
add_link_options(-fexceptions)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${TESSALY_WEB_DEPS}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  ${TESSALY_WEB_DEPS}/lib/libSDL2_ttf.a ${TESSALY_WEB_DEPS}/lib/libfreetype.a
  ${TESSALY_WEB_DEPS}/lib/libSDL2_image.a ${TESSALY_WEB_DEPS}/lib/libSDL2_mixer.a
  ${TESSALY_WEB_DEPS}/lib/libSDL2.a)
add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE ${TESSALY_WEB_DEPS}/include)
target_link_libraries(SQLite::SQLite3 INTERFACE ${TESSALY_WEB_DEPS}/lib/libsqlite3.a)
add_library(Threads::Threads INTERFACE IMPORTED)
# No libcurl in a page: requests go through the browser's fetch (engine/HttpClient.cpp).
add_library(CURL::libcurl INTERFACE IMPORTED)

# nlohmann-json is headers only; a copy of just its folder keeps the desktop's
# other headers out of the browser's include path.
find_path(TESSALY_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY ${TESSALY_JSON_INCLUDE}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/json-include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${CMAKE_BINARY_DIR}/json-include)

# The page: the program, its data package and the files served beside them.
function(tessaly_web_page target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX .js)
  set(web ${CMAKE_SOURCE_DIR}/web)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
    -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
    # The socket emulation some library code pulls in needs these two of libc by name;
    # the page calls the game's own entry points (web/page.js).
    "-sEXPORTED_FUNCTIONS=[_main,_htons,_ntohs,_tessaly_press_back,_tessaly_fetch_done,_tessaly_photo_chosen]"
    "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,addRunDependency,removeRunDependency]"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-functions.json"
    --preload-file ${TESSALY_WEB_RESOURCES}@/resources)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/library-functions.json)
  # The page's own files, copied beside the program whenever they change.
  set(page_files)
  # index.html and sw.js are written with the build's version by scripts/web/finish-page.mjs.
  foreach(file page.js manifest.webmanifest)
    add_custom_command(OUTPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web}/${file} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${file}
      DEPENDS ${web}/${file} VERBATIM)
    list(APPEND page_files ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${file})
  endforeach()
  add_custom_target(${target}_page_files ALL DEPENDS ${page_files})
  add_dependencies(${target} ${target}_page_files)
endfunction()
