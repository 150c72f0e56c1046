# `cmake --install build --prefix P` lays the game out as a desktop program, in the layout that
# BRINE_INSTALL_LAYOUT names:
#   default  P/bin/brine-dart                    the launcher: starts the game from the user's own directory
#            P/libexec/brine-dart/brine-dart     the game itself
#            P/share/brine-dart/assets/          run-time data; its settings.ini is each new player's defaults
#            P/share/applications/brine-dart.desktop and P/share/icons/hicolor/96x96/apps/brine-dart.png,
#            the entry naming the launcher and the icon by absolute path
#   debian   as Debian's games are laid out: P/games/brine-dart, P/lib/games/brine-dart/brine-dart,
#            P/share/games/brine-dart/assets/ (the font a link to fonts-liberation's file), and named
#            by the application id the desktop entry, the icon (by its name in the icon theme) and
#            P/share/metainfo/ID.metainfo.xml; the manual page P/share/man/man6/brine-dart.6
# The game reads assets/ relative to its working directory, which the launcher sets: a directory of
# the user's whose assets/ links to the installed files and to the user's own settings.
set(BRINE_INSTALL_LAYOUT default CACHE STRING "Where `cmake --install` puts the game: default or debian")
set_property(CACHE BRINE_INSTALL_LAYOUT PROPERTY STRINGS default debian)

# Where LAYOUT puts the launcher, the game, its data and the desktop entry's name: sets
# BRINE_LAUNCHER_DIR, BRINE_GAME_DIR and BRINE_DATA_DIR (below the prefix) and BRINE_DESKTOP_NAME.
# The launcher sits one directory below the prefix in both, and finds the rest from there.
macro(brine_install_layout layout)
  if("${layout}" STREQUAL "default")
    set(BRINE_LAUNCHER_DIR bin)
    set(BRINE_GAME_DIR libexec/brine-dart)
    set(BRINE_DATA_DIR share/brine-dart)
    set(BRINE_DESKTOP_NAME brine-dart)
  elseif("${layout}" STREQUAL "debian")
    set(BRINE_LAUNCHER_DIR games)
    set(BRINE_GAME_DIR lib/games/brine-dart)
    set(BRINE_DATA_DIR share/games/brine-dart)
    set(BRINE_DESKTOP_NAME ${BRINE_APPLICATION_ID})
  else()
    message(FATAL_ERROR "BRINE_INSTALL_LAYOUT is default or debian, not '${layout}'")
  endif()
endmacro()

# Writes the launcher to FILE with LAYOUT's paths below the prefix and the version filled in.
function(brine_configure_launcher layout file)
  brine_install_layout(${layout})
  configure_file(${CMAKE_SOURCE_DIR}/tools/install/brine-dart.in ${file} @ONLY)
endfunction()

brine_install_layout(${BRINE_INSTALL_LAYOUT})
set(BRINE_ICON_DIR share/icons/hicolor/96x96/apps)
set(BRINE_CONFIGURED_LAUNCHER ${CMAKE_BINARY_DIR}/install/brine-dart)
brine_configure_launcher(${BRINE_INSTALL_LAYOUT} ${BRINE_CONFIGURED_LAUNCHER})

# The generated assets are not made by the install; a tree that never ran the generator has none.
install(CODE "
  foreach(generated \"${BRINE_ASSETS}/fonts/arial.ttf\" \"${BRINE_ASSETS}/models/fishtank/fishtank.obj\")
    if(NOT EXISTS \"\${generated}\")
      message(FATAL_ERROR \"Missing \${generated}: build the game (scripts/build) before installing it\")
    endif()
  endforeach()")

install(TARGETS brine-dart RUNTIME DESTINATION ${BRINE_GAME_DIR})
install(PROGRAMS ${BRINE_CONFIGURED_LAUNCHER} DESTINATION ${BRINE_LAUNCHER_DIR})
# The starfish of the head-up display, made by the asset generator, stands for the game.
install(FILES ${BRINE_ASSETS}/textures/gui/starfish2_min.png
  DESTINATION ${BRINE_ICON_DIR} RENAME ${BRINE_DESKTOP_NAME}.png)

if(BRINE_INSTALL_LAYOUT STREQUAL "debian")
  # Debian has the font in fonts-liberation: the package links to it instead of carrying a copy.
  # The catalogues go where Debian keeps every program's, which the game looks in when its assets
  # have none.
  install(DIRECTORY ${BRINE_ASSETS}/ DESTINATION ${BRINE_DATA_DIR}/assets PATTERN arial.ttf EXCLUDE
    PATTERN locale EXCLUDE)
  install(DIRECTORY ${BRINE_ASSETS}/locale/ DESTINATION ${CMAKE_INSTALL_LOCALEDIR})
  install(CODE "
    set(BRINE_FONT_SOURCE \"${BRINE_FONT_SOURCE}\")
    set(BRINE_FONT_LINK \"${BRINE_DATA_DIR}/assets/fonts/arial.ttf\")")
  install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/LinkSystemFont.cmake)
  install(FILES ${CMAKE_SOURCE_DIR}/tools/install/${BRINE_APPLICATION_ID}.metainfo.xml DESTINATION share/metainfo)
  install(FILES ${CMAKE_SOURCE_DIR}/tools/install/brine-dart.6 DESTINATION share/man/man6)
  set(BRINE_ICON_BY_NAME ON)
else()
  install(DIRECTORY ${BRINE_ASSETS}/ DESTINATION ${BRINE_DATA_DIR}/assets)
  set(BRINE_ICON_BY_NAME OFF)
endif()

# The desktop entry names the launcher (and, outside Debian's icon theme, the icon) by absolute
# path, known only when installing.
install(CODE "
  set(BRINE_DESKTOP_TEMPLATE \"${CMAKE_SOURCE_DIR}/tools/install/brine-dart.desktop.in\")
  set(BRINE_DESKTOP_NAME \"${BRINE_DESKTOP_NAME}\")
  set(BRINE_LAUNCHER_DIR \"${BRINE_LAUNCHER_DIR}\")
  set(BRINE_ICON_DIR \"${BRINE_ICON_DIR}\")
  set(BRINE_ICON_BY_NAME ${BRINE_ICON_BY_NAME})
  set(BRINE_APPLICATION_ID \"${BRINE_APPLICATION_ID}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/WriteDesktopEntry.cmake)
