# Runs inside `cmake --install`: writes share/applications/BRINE_DESKTOP_NAME.desktop from
# BRINE_DESKTOP_TEMPLATE with the absolute path of the installed launcher, the icon (its absolute
# path, or with BRINE_ICON_BY_NAME its name in the icon theme) and the window class the game sets.
# Under DESTDIR the file lands below DESTDIR but names the paths the game will have once the tree is
# moved into place.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(launcher "${prefix}/${BRINE_LAUNCHER_DIR}/brine-dart")
if(BRINE_ICON_BY_NAME)
  set(icon "${BRINE_DESKTOP_NAME}")
else()
  set(icon "${prefix}/${BRINE_ICON_DIR}/${BRINE_DESKTOP_NAME}.png")
endif()
if(prefix MATCHES "[\r\n]")
  message(FATAL_ERROR "A desktop entry cannot name a path with a line break: ${prefix}")
endif()

# Exec: the launcher as one quoted argument, with ", `, $ and \ escaped inside the quotes; then the
# backslashes escaped again as in every string value, and % doubled (field codes start with it).
set(exec "${launcher}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\"" "\\\"" exec "${exec}")
string(REPLACE "`" "\\`" exec "${exec}")
string(REPLACE "$" "\\$" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(BRINE_DESKTOP_EXEC "\"${exec}\"")
# Icon: a plain string value.
string(REPLACE "\\" "\\\\" BRINE_DESKTOP_ICON "${icon}")

set(entry "$ENV{DESTDIR}${prefix}/share/applications/${BRINE_DESKTOP_NAME}.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${BRINE_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
