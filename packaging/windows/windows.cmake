# The Windows programs' resources: ICON_1 (made from the XPM at build time), the
# version resource and the application manifest, bound into each .exe by windres.
set(windows_generated ${CMAKE_BINARY_DIR}/generated/windows)
file(MAKE_DIRECTORY ${windows_generated})

# ICON_1 as a Windows icon, and the scenario file type's document icon (a page with the
# program's icon on it): 16, 32 and 48 pixels as bitmaps and 256 as a PNG, each pixel of
# the 32 x 32 picture kept sharp (ImageMagick's point filter).
find_program(TAXAPP_CONVERT convert REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(icon_ico ${windows_generated}/icon_1.ico)
set(scenario_ico ${windows_generated}/scenario.ico)
set(scenario_png ${windows_generated}/scenario_32.png)
set(icon_source ${CMAKE_SOURCE_DIR}/resources/icon_1.xpm)
add_custom_command(OUTPUT ${scenario_png}
  COMMAND ${TAXAPP_CONVERT} -size 32x32 xc:none +antialias -fill white -stroke black
          -draw "polygon 5,1 21,1 27,7 27,30 5,30" -fill none -draw "polyline 21,1 21,7 27,7"
          "(" ${icon_source} -filter point -resize 16x16 ")" -geometry +8+12 -composite png32:${scenario_png}
  DEPENDS ${icon_source}
  COMMENT "The scenario file type's document icon" VERBATIM)
foreach(icon icon scenario)
  if(icon STREQUAL "icon")
    set(from ${icon_source})
    set(to ${icon_ico})
  else()
    set(from ${scenario_png})
    set(to ${scenario_ico})
  endif()
  add_custom_command(OUTPUT ${to}
    COMMAND ${TAXAPP_CONVERT} ${from} -filter point -define icon:auto-resize=48,32,16 ${to}.small.ico
    COMMAND ${TAXAPP_CONVERT} ${from} -filter point -resize 256x256 png32:${to}.256.png
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/icon_with_png.py ${to} ${to}.small.ico ${to}.256.png
    DEPENDS ${from} ${CMAKE_CURRENT_LIST_DIR}/icon_with_png.py
    COMMENT "${to} as a Windows icon" VERBATIM)
endforeach()
add_custom_target(taxapp_windows_icon DEPENDS ${icon_ico} ${scenario_ico})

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
    OBJECT_DEPENDS "${icon_ico};${scenario_ico};${windows_generated}/${program}.manifest")
endforeach()

