# Runs at install time, with PEL_BIN_DIR set to the build's program folder.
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

# A value of the desktop entry's string type: backslashes doubled.
function(pel_desktop_string out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The Exec value that runs `program` with no arguments: one quoted argument
# (", `, $ and \ escaped inside the quotes, % doubled), then a string.
function(pel_desktop_exec out program)
  string(REPLACE "\\" "\\\\" q "${program}")
  string(REPLACE "\"" "\\\"" q "${q}")
  string(REPLACE "`" "\\`" q "${q}")
  string(REPLACE "$" "\\$" q "${q}")
  string(REPLACE "%" "%%" q "${q}")
  pel_desktop_string(q "\"${q}\"")
  set(${out} "${q}" PARENT_SCOPE)
endfunction()

function(pel_desktop_entry program name generic comment)
  pel_desktop_exec(exec "${folder}/${program}")
  pel_desktop_string(try "${folder}/${program}")
  pel_desktop_string(path "${folder}")
  pel_desktop_string(icon "${folder}/${program}.png")
  set(file "$ENV{DESTDIR}${folder}/${program}.desktop")
  file(WRITE "${file}" "[Desktop Entry]
Type=Application
Version=1.0
Name=${name}
GenericName=${generic}
Comment=${comment}
TryExec=${try}
Exec=${exec}
Path=${path}
Icon=${icon}
Terminal=false
Categories=Game;SportsGame;
")
  message(STATUS "Installing: ${file}")
endfunction()

pel_desktop_entry(pellory "Pellory" "Clay-target shooting"
  "Shoot sporting clays on a painted course, in practice or a tournament")
pel_desktop_entry(fieldsmith "Pellory Field Editor" "Shooting ground editor"
  "Place the traps of Pellory's fields, set their flights and preview them")
