# The browser build (emcmake): the libraries come from the prefix scripts/web-libs builds
# (CMAKE_PREFIX_PATH), the header-only ones straight from the build machine's Debian packages,
# and the data from a desktop tree's generator (VELQUORA_PREBUILT_DATA): build tools are never
# compiled to WebAssembly.
if(NOT VELQUORA_PREBUILT_DATA)
  message(FATAL_ERROR "The web build takes its data from a desktop tree: set VELQUORA_PREBUILT_DATA (scripts/web does)")
endif()

# scripts/web names the prefix it configured against, to start afresh when it changes.
set(VELQUORA_WEB_LIBS "" CACHE PATH "The web libraries' prefix (scripts/web-libs)")

find_package(SDL2 CONFIG REQUIRED)
# SDL2_image's package file asks for libpng whenever PNG is on, even when stb_image reads it
# (as in this build): an empty stand-in answers, and nothing of libpng is linked.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(Threads REQUIRED)

# Header-only packages live in the host's /usr/include, which as a whole must stay out of a
# cross build (its C library headers are the host's): each one is linked into a folder of its own.
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(header nlohmann fmt CLI SimpleIni.h)
  if(NOT EXISTS /usr/include/${header})
    message(FATAL_ERROR "/usr/include/${header} is missing: install scripts/packages.txt (scripts/setup)")
  endif()
  file(MAKE_DIRECTORY ${host_headers})
  file(CREATE_LINK /usr/include/${header} ${host_headers}/${header} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${host_headers})
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE ${host_headers})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${host_headers})
set(CLI11_FOUND TRUE)

add_library(velquora_sdl INTERFACE)
target_link_libraries(velquora_sdl INTERFACE SDL2::SDL2-static SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static)
target_include_directories(velquora_sdl SYSTEM INTERFACE ${host_headers})
# The sounds' decoder, libvorbisfile with libvorbis and libogg, static from the same prefix.
find_library(VORBISFILE_LIBRARY vorbisfile REQUIRED)
find_library(VORBIS_LIBRARY vorbis REQUIRED)
find_library(OGG_LIBRARY ogg REQUIRED)
find_path(VORBIS_INCLUDE_DIR vorbis/vorbisfile.h REQUIRED)
add_library(velquora_vorbis INTERFACE)
target_link_libraries(velquora_vorbis INTERFACE ${VORBISFILE_LIBRARY} ${VORBIS_LIBRARY} ${OGG_LIBRARY})
target_include_directories(velquora_vorbis SYSTEM INTERFACE ${VORBIS_INCLUDE_DIR})
# Emscripten's OpenAL plays through Web Audio.
add_library(velquora_openal INTERFACE)
target_link_options(velquora_openal INTERFACE -lopenal)

# The game catches exceptions (a damaged save, a bad manifest): they must be caught here too.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# wasm-ld takes whole archives as GNU ld does; CMake knows the feature only for the latter.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Called after the velquora target exists: the page, its script, and the data package.
function(velquora_web_target target)
  set(web_dir ${CMAKE_SOURCE_DIR}/src/platform/web)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME velquora SUFFIX .js)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','ccall']"
    "-sEXPORTED_FUNCTIONS=['_main','_velquora_back']"
    --pre-js ${web_dir}/pre.js)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web_dir}/pre.js)

  # The data package: the manifest and the files it names under /data, loaded by the page
  # before the program.
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${VELQUORA_PREBUILT_DATA}/*)
  set(stage ${CMAKE_BINARY_DIR}/data-package)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/velquora.data ${CMAKE_BINARY_DIR}/velquora.data.js
    COMMAND ${CMAKE_COMMAND} -DDATA=${VELQUORA_PREBUILT_DATA} -DSTAGE=${stage}
            -P ${CMAKE_SOURCE_DIR}/cmake/web_data_stage.cmake
    COMMAND python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py velquora.data
            --preload ${stage}@/data --js-output=velquora.data.js --no-node
    DEPENDS ${data_files} ${CMAKE_SOURCE_DIR}/cmake/web_data_stage.cmake
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Packing the data for the browser"
    VERBATIM)
  # What the page downloads, gzipped, with the record it checks them against.
  set(packed velquora.data velquora.data.js velquora.wasm velquora.js)
  list(TRANSFORM packed APPEND .gz OUTPUT_VARIABLE packed_files)
  list(TRANSFORM packed_files PREPEND ${CMAKE_BINARY_DIR}/)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/velquora.files.json ${packed_files}
    COMMAND ${CMAKE_COMMAND} "-DFILES=${packed}" -DRECORD=velquora.files.json
            -P ${CMAKE_SOURCE_DIR}/cmake/web_pack.cmake
    DEPENDS ${target} ${CMAKE_BINARY_DIR}/velquora.data ${CMAKE_BINARY_DIR}/velquora.data.js
            ${CMAKE_SOURCE_DIR}/cmake/web_pack.cmake
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Packing what the page downloads"
    VERBATIM)
  # The page, with its words from the game's text table.
  set(lang_dir ${CMAKE_SOURCE_DIR}/src/text/lang)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/index.html
    COMMAND ${CMAKE_COMMAND} -DPAGE=${web_dir}/index.html -DLANG_DIR=${lang_dir} -DOUT=${CMAKE_BINARY_DIR}/index.html
            -P ${CMAKE_SOURCE_DIR}/cmake/web_page.cmake
    DEPENDS ${web_dir}/index.html ${lang_dir}/english.inc ${lang_dir}/italian.inc ${lang_dir}/spanish.inc
            ${CMAKE_SOURCE_DIR}/cmake/web_page.cmake
    VERBATIM)
  add_custom_target(velquora_web_page ALL DEPENDS ${CMAKE_BINARY_DIR}/velquora.files.json ${CMAKE_BINARY_DIR}/index.html)
endfunction()

# The benchmark (bench/web): the busiest run and a bare loop replaying its recorded SDL calls, in
# one program with the game's libraries and data. Built on demand (scripts/web-bench) into
# build/web/bench/, which an upload leaves out.
function(velquora_web_bench)
  include(${CMAKE_SOURCE_DIR}/bench/sdl_recorder.cmake)
  add_executable(velquora_game_bench EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/web/game_bench.cpp
    ${CMAKE_SOURCE_DIR}/bench/busy_run.cpp ${CMAKE_SOURCE_DIR}/bench/sdl_recorder.cpp)
  target_include_directories(velquora_game_bench PRIVATE ${CMAKE_SOURCE_DIR}/bench)
  target_link_libraries(velquora_game_bench PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,velquora_game>" velquora_sdl)
  velquora_wrap_sdl_calls(velquora_game_bench)
  set_target_properties(velquora_game_bench PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_options(velquora_game_bench PRIVATE -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456
    -sTOTAL_STACK=1048576 -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lopenal)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/bench/game.html
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/bench/web/game.html ${CMAKE_BINARY_DIR}/bench/game.html
    DEPENDS ${CMAKE_SOURCE_DIR}/bench/web/game.html
    VERBATIM)
  add_custom_target(velquora_web_bench_page DEPENDS ${CMAKE_BINARY_DIR}/bench/game.html velquora_game_bench)
endfunction()
