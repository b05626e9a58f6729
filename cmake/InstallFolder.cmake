# Runs at install time, with PEL_BIN_DIR set to the build's program folder
# and PEL_SOURCE_DIR to the sources.
#
# Field files: the editor rewrites them in the program folder, so a field
# file already there is the user's and is kept; only missing ones are
# installed.
#
# Desktop entries: pellory.desktop and fieldsmith.desktop in the program
# folder, pointing at the programs and icons where they were installed.
# Copy them into ~/.local/share/applications (or /usr/share/applications)
# to put both programs in the desktop's menus.

get_filename_component(folder "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
if(folder MATCHES "[\n\r\t]")
  message(FATAL_ERROR "The program folder's path holds a control character: ${folder}")
endif()

file(GLOB fields "${PEL_BIN_DIR}/*.fld")
foreach(f ${fields})
  get_filename_component(name "${f}" NAME)
  set(target "$ENV{DESTDIR}${folder}/${name}")
  if(EXISTS "${target}")
    message(STATUS "Kept: ${target}")
  else()
    file(INSTALL "${f}" DESTINATION "$ENV{DESTDIR}${folder}")
  endif()
endforeach()

include("${PEL_SOURCE_DIR}/cmake/Desktop.cmake")

function(pel_desktop_entry program)
  pel_desktop_entry_text(text ${program} "${folder}/${program}" "${folder}/${program}.png" "${folder}")
  set(file "$ENV{DESTDIR}${folder}/${program}.desktop")
  file(WRITE "${file}" "${text}")
  message(STATUS "Installing: ${file}")
endfunction()

pel_desktop_entry(pellory)
pel_desktop_entry(fieldsmith)
