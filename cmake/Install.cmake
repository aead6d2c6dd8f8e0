# What `cmake --install` puts where. The game looks for its sounds in its own
# folder, so the executable and its cue sounds and music share a private
# program folder under libexec, and bin holds a relative link to it; Qt finds
# the real folder through the link (/proc/self/exe). Beside them: the desktop
# entry, the AppStream metadata and the icon at every size of the hicolor theme.
if(NOT POKORIN_GUI)
  return()
endif()

set(POKORIN_APP_ID io.github.pokorin.pokorin)
set(POKORIN_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/pokorin)

# The program folder.
install(TARGETS pokorin RUNTIME DESTINATION ${POKORIN_PROGRAM_DIR})
install(TARGETS pokorin-cues pokorin-music LIBRARY DESTINATION ${POKORIN_PROGRAM_DIR})
set(pokorin_sound_names se1.wav se2.wav se3.wav se4.wav se5.wav bgm.mid)
list(TRANSFORM pokorin_sound_names PREPEND ${PROJECT_BINARY_DIR}/ OUTPUT_VARIABLE pokorin_sound_paths)
install(FILES ${pokorin_sound_paths} DESTINATION ${POKORIN_PROGRAM_DIR})

# bin/pokorin -> ../libexec/pokorin/pokorin, relative so that the tree can be
# staged with DESTDIR or installed under another prefix and still work.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_LIBEXECDIR}")
  file(RELATIVE_PATH pokorin_link_target ${CMAKE_INSTALL_FULL_BINDIR}
       ${CMAKE_INSTALL_FULL_LIBEXECDIR}/pokorin/pokorin)
else()
  file(RELATIVE_PATH pokorin_link_target /${CMAKE_INSTALL_BINDIR} /${POKORIN_PROGRAM_DIR}/pokorin)
endif()
set(pokorin_link ${PROJECT_BINARY_DIR}/install-link/pokorin)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/install-link)
file(CREATE_LINK ${pokorin_link_target} ${pokorin_link} SYMBOLIC)
install(FILES ${pokorin_link} DESTINATION ${CMAKE_INSTALL_BINDIR})

# The icons, drawn from the game's own pictures at build time.
add_executable(pokorin-icons ${PROJECT_SOURCE_DIR}/data/make_icons.cpp)
target_link_libraries(pokorin-icons PRIVATE pokorin_pictures)
set(pokorin_icon_dir ${PROJECT_BINARY_DIR}/icons)
set(pokorin_icon_files)
foreach(size 32 48 64 128 256)
  list(APPEND pokorin_icon_files ${pokorin_icon_dir}/${size}x${size}/${POKORIN_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${pokorin_icon_files}
  COMMAND pokorin-icons ${pokorin_icon_dir}
  DEPENDS pokorin-icons
  COMMENT "Drawing the icons")
add_custom_target(pokorin_icon_files ALL DEPENDS ${pokorin_icon_files})
foreach(icon ${pokorin_icon_files})
  cmake_path(GET icon PARENT_PATH size_dir)
  cmake_path(GET size_dir FILENAME size)
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/data/${POKORIN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${POKORIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
