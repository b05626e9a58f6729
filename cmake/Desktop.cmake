# The desktop entries of both programs: one text for the program folder's
# entries (cmake/InstallFolder.cmake) and the package's (cmake/Package.cmake).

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

# pel_desktop_entry_text(out program exe icon [folder]): the entry of
# `program` (pellory or fieldsmith) that runs `exe`, with `icon` (a file or
# an icon theme's name) and, when given, `folder` as its working folder.
function(pel_desktop_entry_text out program exe icon)
  if(program STREQUAL "pellory")
    set(name "Pellory")
    set(generic "Clay-target shooting")
    set(comment "Shoot sporting clays on a painted course, in practice or a tournament")
    set(categories "Game;SportsGame;")
    set(keywords "clay;shooting;sporting;shotgun;")
  else()
    set(name "Pellory Field Editor")
    set(generic "Shooting ground editor")
    set(comment "Place the traps of Pellory's fields, set their flights and preview them")
    set(categories "Development;")
    set(keywords "pellory;field;editor;level;")
  endif()
  pel_desktop_exec(exec "${exe}")
  pel_desktop_string(try "${exe}")
  pel_desktop_string(icon "${icon}")
  set(path "")
  if(ARGC GREATER 4)
    pel_desktop_string(folder "${ARGV4}")
    set(path "Path=${folder}\n")
  endif()
  set(${out} "[Desktop Entry]
Type=Application
Version=1.0
Name=${name}
GenericName=${generic}
Comment=${comment}
TryExec=${try}
Exec=${exec}
${path}Icon=${icon}
Terminal=false
Categories=${categories}
Keywords=${keywords}
" PARENT_SCOPE)
endfunction()
