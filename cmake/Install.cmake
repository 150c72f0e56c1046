# `cmake --install build --prefix P` lays the game out as a desktop program:
#   P/bin/brine-dart                    the launcher: starts the game from the user's own directory
#   P/libexec/brine-dart/brine-dart     the game itself
#   P/share/brine-dart/assets/          run-time data; its settings.ini is each new player's defaults
#   P/share/applications/brine-dart.desktop and P/share/icons/hicolor/96x96/apps/brine-dart.png
# The game reads assets/ relative to its working directory, which the launcher sets: a directory of
# the user's whose assets/ links to the installed files and to the user's own settings.

# The generated assets are not made by the install; a tree that never ran the generator has none.
install(CODE "
  foreach(generated \"${BRINE_ASSETS}/fonts/arial.ttf\" \"${BRINE_ASSETS}/models/fishtank/fishtank.obj\")
    if(NOT EXISTS \"\${generated}\")
      message(FATAL_ERROR \"Missing \${generated}: build the game (scripts/build) before installing it\")
    endif()
  endforeach()")

install(TARGETS brine-dart RUNTIME DESTINATION libexec/brine-dart)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/tools/install/brine-dart DESTINATION bin)
install(DIRECTORY ${BRINE_ASSETS}/ DESTINATION share/brine-dart/assets)
# The starfish of the head-up display, made by the asset generator, stands for the game.
install(FILES ${BRINE_ASSETS}/textures/gui/starfish2_min.png
  DESTINATION share/icons/hicolor/96x96/apps RENAME brine-dart.png)

# The desktop entry names the launcher and the icon by absolute path, known only when installing.
install(CODE "set(BRINE_DESKTOP_TEMPLATE \"${CMAKE_SOURCE_DIR}/tools/install/brine-dart.desktop.in\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/WriteDesktopEntry.cmake)
