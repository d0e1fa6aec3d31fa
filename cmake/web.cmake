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
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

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

  # The data package: every generated file under /data, loaded by the page before the program.
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${VELQUORA_PREBUILT_DATA}/*)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/velquora.data ${CMAKE_BINARY_DIR}/velquora.data.js ${CMAKE_BINARY_DIR}/velquora.data.json
    COMMAND python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py velquora.data
            --preload ${VELQUORA_PREBUILT_DATA}@/data --js-output=velquora.data.js --no-node
    COMMAND ${CMAKE_COMMAND} -DPACKAGE=velquora.data -DRECORD=velquora.data.json
            -P ${CMAKE_SOURCE_DIR}/cmake/web_data_record.cmake
    DEPENDS ${data_files} ${CMAKE_SOURCE_DIR}/cmake/web_data_record.cmake
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Packing the data for the browser"
    VERBATIM)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/index.html ${CMAKE_BINARY_DIR}/index.html
    DEPENDS ${web_dir}/index.html
    VERBATIM)
  add_custom_target(velquora_web_page ALL DEPENDS ${CMAKE_BINARY_DIR}/velquora.data ${CMAKE_BINARY_DIR}/index.html)
endfunction()

# The benchmark's bare loop (bench/web): the same libraries and browser frames as the game,
# drawing a fixed list. Built into build/web/bench/, which an upload may leave out.
function(velquora_web_bench)
  add_executable(velquora_bare ${CMAKE_SOURCE_DIR}/bench/web/bare_loop.cpp)
  target_link_libraries(velquora_bare PRIVATE velquora_sdl)
  set_target_properties(velquora_bare PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_options(velquora_bare PRIVATE -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web
    -sFORCE_FILESYSTEM=1)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/bench/bare.html
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/bench/web/bare.html ${CMAKE_BINARY_DIR}/bench/bare.html
    DEPENDS ${CMAKE_SOURCE_DIR}/bench/web/bare.html
    VERBATIM)
  add_custom_target(velquora_bare_page ALL DEPENDS ${CMAKE_BINARY_DIR}/bench/bare.html)
endfunction()
