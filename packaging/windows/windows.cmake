# The Windows programs' resources: ICON_1 (made from the XPM at build time), the
# version resource and the application manifest, bound into each .exe by windres.
set(windows_generated ${CMAKE_BINARY_DIR}/generated/windows)
file(MAKE_DIRECTORY ${windows_generated})

# ICON_1 as a Windows icon: 16, 32 and 48 pixels, each pixel of the 32 x 32 picture
# kept sharp (ImageMagick's point filter).
find_program(TAXAPP_CONVERT convert REQUIRED)
set(icon_ico ${windows_generated}/icon_1.ico)
add_custom_command(OUTPUT ${icon_ico}
  COMMAND ${TAXAPP_CONVERT} ${CMAKE_SOURCE_DIR}/resources/icon_1.xpm -filter point -define icon:auto-resize=48,32,16 ${icon_ico}
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/icon_1.xpm
  COMMENT "ICON_1 as a Windows icon" VERBATIM)
add_custom_target(taxapp_windows_icon DEPENDS ${icon_ico})

string(REPLACE "." "," TAXAPP_VERSION_COMMAS "${PROJECT_VERSION}.0")
set(TAXAPP_VERSION_COMMAS_DOTS "${PROJECT_VERSION}.0")
# Binds the resources of taxapp.exe (ICON_1 among them) into another program, such as a
# test that makes the main window.
function(taxapp_windows_resources target)
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated/windows/taxapp.rc)
  add_dependencies(${target} taxapp_windows_icon)
endfunction()

foreach(program taxapp taxapp-cli)
  set(TAXAPP_RC_PROGRAM ${program})
  if(program STREQUAL "taxapp")
    set(TAXAPP_RC_DESCRIPTION "${TAXAPP_NAME_JA}")
  else()
    set(TAXAPP_RC_DESCRIPTION "${TAXAPP_NAME_JA} (コマンドライン)")
  endif()
  configure_file(${CMAKE_CURRENT_LIST_DIR}/program.rc.in ${windows_generated}/${program}.rc @ONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/program.manifest.in ${windows_generated}/${program}.manifest @ONLY)
  target_sources(${program} PRIVATE ${windows_generated}/${program}.rc)
  add_dependencies(${program} taxapp_windows_icon)
  set_source_files_properties(${windows_generated}/${program}.rc PROPERTIES
    OBJECT_DEPENDS "${icon_ico};${windows_generated}/${program}.manifest")
endforeach()

