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

# The setup (NSIS) and the portable zip: the two programs, the fonts they load with
# their licences, the README and the licence. `make windows` builds the setup, which the
# tests install; `make windows-package` also writes the zip.
find_program(TAXAPP_MAKENSIS makensis REQUIRED)
set(setup ${CMAKE_BINARY_DIR}/taxapp-${PROJECT_VERSION}-setup.exe)
set(zip ${CMAKE_BINARY_DIR}/taxapp-${PROJECT_VERSION}-win64.zip)
# The fonts' licences from their Debian packages; where a system leaves out the packages'
# documents, their names stand in for them.
foreach(licence unifont:fonts-unifont:GPL-2+ ipafont:fonts-ipafont-gothic:IPA)
  string(REPLACE ":" ";" parts ${licence})
  list(GET parts 0 short)
  list(GET parts 1 package)
  list(GET parts 2 name)
  if(EXISTS /usr/share/doc/${package}/copyright)
    file(COPY_FILE /usr/share/doc/${package}/copyright ${CMAKE_BINARY_DIR}/fonts/LICENSE-${short}.txt)
  else()
    file(WRITE ${CMAKE_BINARY_DIR}/fonts/LICENSE-${short}.txt "The font files of Debian's ${package}, licence ${name}.\n")
  endif()
endforeach()
set(TAXAPP_SETUP_SIZE_KB 0)
foreach(font ${TAXAPP_FONT_FILES})
  file(SIZE ${font} bytes)
  math(EXPR TAXAPP_SETUP_SIZE_KB "${TAXAPP_SETUP_SIZE_KB} + ${bytes} / 1024")
endforeach()
math(EXPR TAXAPP_SETUP_SIZE_KB "${TAXAPP_SETUP_SIZE_KB} + 9000")  # the two programs
configure_file(${CMAKE_CURRENT_LIST_DIR}/setup.nsi.in ${windows_generated}/setup.nsi @ONLY)
add_custom_command(OUTPUT ${setup}
  COMMAND ${TAXAPP_MAKENSIS} -V2 -INPUTCHARSET UTF8 ${windows_generated}/setup.nsi
  DEPENDS taxapp taxapp-cli ${windows_generated}/setup.nsi ${icon_ico} ${CMAKE_SOURCE_DIR}/README.md
  COMMENT "The setup: ${setup}" VERBATIM)
add_custom_target(taxapp_setup ALL DEPENDS ${setup})
set(portable ${windows_generated}/portable/TaxApp)
add_custom_target(windows-package
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${windows_generated}/portable
  COMMAND ${CMAKE_COMMAND} -E make_directory ${portable}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:taxapp> $<TARGET_FILE:taxapp-cli> ${portable}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/README.md ${portable}/README.md
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${portable}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/fonts ${portable}/fonts
  COMMAND ${CMAKE_COMMAND} -E chdir ${windows_generated}/portable ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip TaxApp
  DEPENDS taxapp_setup
  COMMENT "The portable zip: ${zip}" VERBATIM)
