# The Debian package (`make package`, CPack): the programs in <prefix>/games,
# their read-only data in <prefix>/share/games/pellory, where each program
# finds it from its own location; desktop entries, icons, AppStream data,
# manual pages and the copyright file where Debian keeps them. The fonts come
# from the fonts-dejavu packages, so the package ships none.
#
# Its install rules form the component `system`, left out of a plain
# `cmake --install`, which keeps making a program folder.

set(PEL_MAINTAINER "Pellory maintainers <maintainers@pellory.example>"
    CACHE STRING "The package's Maintainer field and the copyright file's contact")
set(PEL_HOMEPAGE "" CACHE STRING
    "The project's web address (https://...). When set, the package names it, and the AppStream data names \
its screenshots there: screenshots/pellory-menu.png, pellory-field.png and fieldsmith-field.png")
# AppStream ids: the game's, and the editor's below it.
set(PEL_APP_ID "org.example.pellory" CACHE STRING "The game's AppStream id; the editor's is <this>.fieldsmith")
# The AppStream licence of the programs (an SPDX expression); the copyright
# file says the same in Debian's words.
set(PEL_LICENSE "LicenseRef-proprietary")

# Relocations read-only and resolved at start, as Debian hardens programs.
target_link_options(pellory PRIVATE -Wl,-z,relro,-z,now)
target_link_options(fieldsmith PRIVATE -Wl,-z,relro,-z,now)

set(pkg ${CMAKE_BINARY_DIR}/package)
set(data share/games/pellory)
set(doc share/doc/pellory)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS pellory fieldsmith RUNTIME DESTINATION games COMPONENT system EXCLUDE_FROM_ALL)
# The data as generated, never the program folder, whose fields the editor
# rewrites under `make run`.
install(DIRECTORY ${PEL_DATA_DIR}/ DESTINATION ${data} COMPONENT system EXCLUDE_FROM_ALL
        FILES_MATCHING PATTERN "*.bmp" PATTERN "*.wav" PATTERN "*.txt" PATTERN "*.html" PATTERN "*.fld"
        PATTERN "hicolor" EXCLUDE)
install(DIRECTORY ${PEL_DATA_DIR}/hicolor DESTINATION share/icons COMPONENT system EXCLUDE_FROM_ALL)

# pel_metainfo(program folder out): writes the AppStream file of `program`
# into `folder` and gives its path. Its id is PEL_APP_ID (the game) or
# PEL_APP_ID.fieldsmith; the web address and the screenshots kept there are
# named only when PEL_HOMEPAGE is set: a screenshot must be a web address,
# and one that leads nowhere fails the validators.
function(pel_metainfo program folder out)
  set(id ${PEL_APP_ID})
  set(shots "pellory-menu.png|The menu map of a season's five fields"
            "pellory-field.png|A pair of clays over a summer field")
  if(program STREQUAL "fieldsmith")
    set(id ${PEL_APP_ID}.fieldsmith)
    set(shots "fieldsmith-field.png|A field with its four traps and their flight paths")
  endif()
  set(PEL_WEB_XML "")
  if(PEL_HOMEPAGE)
    set(PEL_WEB_XML "  <url type=\"homepage\">${PEL_HOMEPAGE}</url>\n  <screenshots>\n")
    set(kind " type=\"default\"")
    foreach(shot ${shots})
      string(REPLACE "|" ";" shot "${shot}")
      list(GET shot 0 file)
      list(GET shot 1 caption)
      string(APPEND PEL_WEB_XML "    <screenshot${kind}>\n      <caption>${caption}</caption>\n"
             "      <image>${PEL_HOMEPAGE}/screenshots/${file}</image>\n    </screenshot>\n")
      set(kind "")
    endforeach()
    string(APPEND PEL_WEB_XML "  </screenshots>\n")
  endif()
  set(PEL_APP_ID_OF_PROGRAM ${id})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${program}.metainfo.xml ${folder}/${id}.metainfo.xml @ONLY)
  set(${out} ${folder}/${id}.metainfo.xml PARENT_SCOPE)
endfunction()

# Texts made at configure time: desktop entries, AppStream data, manual
# pages, copyright and changelog (the last three compressed as Debian wants).
include(${PROJECT_SOURCE_DIR}/cmake/Desktop.cmake)
foreach(program pellory fieldsmith)
  pel_desktop_entry_text(text ${program} "${CPACK_PACKAGING_INSTALL_PREFIX}/games/${program}" ${program})
  file(WRITE ${pkg}/${program}.desktop "${text}")
  pel_metainfo(${program} ${pkg} metainfo)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${program}.6 ${pkg}/${program}.6 @ONLY)
  install(FILES ${pkg}/${program}.desktop DESTINATION share/applications COMPONENT system EXCLUDE_FROM_ALL)
  install(FILES ${metainfo} DESTINATION share/metainfo COMPONENT system EXCLUDE_FROM_ALL)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright ${pkg}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog ${pkg}/changelog @ONLY)

# gzip -9n: no name or time stamp inside, so the bytes are the same each build.
set(compressed)
foreach(f pellory.6 fieldsmith.6 changelog)
  add_custom_command(OUTPUT ${pkg}/${f}.gz
    COMMAND gzip -9nc ${pkg}/${f} > ${pkg}/${f}.gz
    DEPENDS ${pkg}/${f})
  list(APPEND compressed ${pkg}/${f}.gz)
endforeach()
add_custom_target(package_texts ALL DEPENDS ${compressed})
install(FILES ${pkg}/pellory.6.gz ${pkg}/fieldsmith.6.gz DESTINATION share/man/man6 COMPONENT system EXCLUDE_FROM_ALL)
install(FILES ${pkg}/copyright DESTINATION ${doc} COMPONENT system EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides DESTINATION share/lintian/overrides
        RENAME pellory COMPONENT system EXCLUDE_FROM_ALL)
install(FILES ${pkg}/changelog.gz DESTINATION ${doc} RENAME changelog.gz COMPONENT system EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellory)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${PEL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "clay-target shooting game and its field editor")
# Lines of at most 80 characters, as Debian's tools want them.
set(CPACK_PACKAGE_DESCRIPTION "\
Pellory is a sporting-clays game for the desktop: stand in a wooden shooting
stand, swing the view across a painted field with the mouse, call for the
targets and break them. Practise on any field, or shoot a tournament of up to
four players over five fields; score sheets keep each player's lifetime
totals and class.
Fieldsmith, the field editor, places the traps of each field, sets their
flights and previews them. The fields a user edits are kept in their own
folder, ~/.local/share/pellory.")
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};pellory;system;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PEL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PEL_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, fonts-dejavu-core, fonts-dejavu-extra")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
