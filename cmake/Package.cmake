# The Debian package: `cpack -G DEB` in a build tree (scripts/package.sh makes
# a Release one) packs everything `cmake --install` puts under /usr, stripped,
# plus what Debian asks of every package and a plain install does without:
# the copyright file, the changelog and the manual page (the "debian"
# install component, left out of plain installs).
if(NOT POKORIN_GUI)
  return()
endif()

set(POKORIN_PACKAGE_MAINTAINER "pokorin developers <pokorin@users.noreply.github.com>"
    CACHE STRING "The Maintainer field of the Debian package")
set(pokorin_package_dir ${PROJECT_BINARY_DIR}/package)
file(MAKE_DIRECTORY ${pokorin_package_dir})

# Debian's machine-readable copyright file, made from LICENSE so that the two
# cannot drift apart: its first line names the licence, its copyright line
# the holders, and the rest is the licence text (an empty line becomes " .").
function(pokorin_write_copyright output)
  file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_lines ENCODING UTF-8)
  list(POP_FRONT license_lines)
  set(holders "")
  set(text "")
  foreach(line IN LISTS license_lines)
    if(holders STREQUAL "" AND line MATCHES "^Copyright \\(c\\) (.+)$")
      set(holders ${CMAKE_MATCH_1})
    elseif(NOT holders STREQUAL "")
      if(line STREQUAL "")
        string(APPEND text " .\n")
      else()
        string(APPEND text " ${line}\n")
      endif()
    endif()
  endforeach()
  if(holders STREQUAL "")
    message(FATAL_ERROR "LICENSE has no \"Copyright (c) ...\" line")
  endif()
  string(REGEX REPLACE "^ \\.\n" "" text "${text}")
  file(WRITE ${output}
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: ${PROJECT_NAME}\n"
    "Source: ${PROJECT_HOMEPAGE_URL}\n"
    "\n"
    "Files: *\n"
    "Copyright: ${holders}\n"
    "License: Expat\n"
    "${text}")
endfunction()
pokorin_write_copyright(${pokorin_package_dir}/copyright)

# The changelog and the manual page go in gzip-compressed as Debian wants
# them: at the highest level and without a time stamp, the same bytes at
# every build.
find_program(POKORIN_GZIP gzip REQUIRED)
configure_file(${PROJECT_SOURCE_DIR}/data/package/changelog ${pokorin_package_dir}/changelog @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/package/pokorin.6 ${pokorin_package_dir}/pokorin.6 @ONLY)
set(pokorin_compressed)
foreach(name changelog pokorin.6)
  add_custom_command(
    OUTPUT ${pokorin_package_dir}/${name}.gz
    COMMAND ${POKORIN_GZIP} -9nkf ${pokorin_package_dir}/${name}
    DEPENDS ${pokorin_package_dir}/${name}
    COMMENT "Compressing ${name} for the package")
  list(APPEND pokorin_compressed ${pokorin_package_dir}/${name}.gz)
endforeach()
add_custom_target(pokorin_package_files ALL DEPENDS ${pokorin_compressed})

install(FILES ${pokorin_package_dir}/copyright ${pokorin_package_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${pokorin_package_dir}/pokorin.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "the pokorin developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game of pushing blocks and keys into a door")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "In an elliptic window of its own, walk a board of 12 by 10 cells, push\n"
  "blocks and keys, and get a key into the door. Blocks turn a quarter turn\n"
  "at every push and cannot be pushed from their marked sides; a block pushed\n"
  "into a pest or into another block removes both; yellow switches swap every\n"
  "tree with the open ground, and blue switches turn the cells two steps away\n"
  "into pests.\n"
  "\n"
  "Thirty-five stages are played in order, with short hints in Japanese and\n"
  "looping background music; any step can be taken back. Played with the\n"
  "keyboard and the mouse.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
# The whole install, and the Debian files beside it.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/"
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")

set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${POKORIN_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
# Every ELF file in the package is scanned, the program folder's modules
# included; modules that link each other are found in the program folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# (dpkg-shlibdeps runs in the staged root, hence the relative folder.)
string(REGEX REPLACE "^/" "" pokorin_staged_prefix ${CPACK_PACKAGING_INSTALL_PREFIX})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${pokorin_staged_prefix}/${POKORIN_PROGRAM_DIR})
# What no library names. Without a Japanese font the hints are empty boxes,
# and without Qt's translations the quit box's buttons are not in the
# player's language: both are needed. The music's soundfont is only
# recommended: without it the game plays the same, in silence (and says
# which package to install), and any other General MIDI soundfont package
# serves as well through /usr/share/sounds/sf2/default-GM.sf2.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-motoya-l-maruberi | fonts-vlgothic, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "timgm6mb-soundfont | fluid-soundfont-gm")

include(CPack)
