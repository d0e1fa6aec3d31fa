# The Windows build (see cmake/mingw-w64-x86_64.cmake and scripts/windows): a console-free
# velquora.exe with its icon and manifest, installed beside its data folder, packed as a zip
# and, where NSIS is installed, as an installer with a Start-menu entry and an uninstaller.

# SDL's pkg-config files make every program a windowed one entered through SDL's WinMain; the
# game has its own main() and the tests are console programs.
foreach(sdl_target PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF)
  get_target_property(sdl_options ${sdl_target} INTERFACE_LINK_OPTIONS)
  if(sdl_options)
    list(REMOVE_ITEM sdl_options -mwindows)
    set_target_properties(${sdl_target} PROPERTIES INTERFACE_LINK_OPTIONS "${sdl_options}")
  endif()
  get_target_property(sdl_libraries ${sdl_target} INTERFACE_LINK_LIBRARIES)
  if(sdl_libraries)
    list(FILTER sdl_libraries EXCLUDE REGEX "SDL2main")
    set_target_properties(${sdl_target} PROPERTIES INTERFACE_LINK_LIBRARIES "${sdl_libraries}")
  endif()
endforeach()
target_link_libraries(velquora_platform PRIVATE shell32)
# The game's sources use M_PI, which MinGW's strict C++ mode leaves out unless asked for.
target_compile_definitions(velquora_options INTERFACE _USE_MATH_DEFINES)

# The icon from the generated art, several sizes in one .ico.
find_program(VELQUORA_CONVERT convert REQUIRED)
set(VELQUORA_ICON ${CMAKE_BINARY_DIR}/velquora.ico)
set(icon_sources)
foreach(size 48 64 128 256)
  list(APPEND icon_sources ${VELQUORA_DATA_DIR}/bg_icon_${size}.png)
endforeach()
add_custom_command(OUTPUT ${VELQUORA_ICON}
  COMMAND ${VELQUORA_CONVERT} ${icon_sources} ${VELQUORA_ICON}
  DEPENDS ${icon_sources} COMMENT "Icon for the Windows program")
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/velquora.rc.in ${CMAKE_BINARY_DIR}/velquora.rc @ONLY)
target_sources(velquora PRIVATE ${CMAKE_BINARY_DIR}/velquora.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/velquora.rc PROPERTIES
  OBJECT_DEPENDS "${VELQUORA_ICON};${CMAKE_SOURCE_DIR}/packaging/windows/velquora.manifest")
set_target_properties(velquora PROPERTIES WIN32_EXECUTABLE ON)

# What a player unpacks: velquora.exe beside data\, nothing else needed.
install(TARGETS velquora RUNTIME DESTINATION .)
install(DIRECTORY ${VELQUORA_DATA_DIR}/ DESTINATION data)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGING_INSTALL_PREFIX "")
find_program(VELQUORA_MAKENSIS makensis)
if(VELQUORA_MAKENSIS)
  list(APPEND CPACK_GENERATOR NSIS)
endif()
set(CPACK_PACKAGE_INSTALL_DIRECTORY Velquora)
set(CPACK_PACKAGE_EXECUTABLES velquora Velquora)
set(CPACK_NSIS_DISPLAY_NAME Velquora)
set(CPACK_NSIS_PACKAGE_NAME Velquora)
set(CPACK_NSIS_INSTALLED_ICON_NAME velquora.exe)
set(CPACK_NSIS_MUI_ICON ${VELQUORA_ICON})
set(CPACK_NSIS_MUI_UNIICON ${VELQUORA_ICON})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# A 64-bit installer for the 64-bit game (Debian's NSIS has the amd64 stubs), installing into
# the 64-bit Program Files.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_SYSTEM_NAME windows-x64)
