# Runs inside `cmake --install`: writes share/applications/brine-dart.desktop from
# BRINE_DESKTOP_TEMPLATE with the absolute paths of the installed launcher and icon. Under DESTDIR
# the file lands below DESTDIR but names the paths the game will have once the tree is moved into place.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(launcher "${prefix}/bin/brine-dart")
set(icon "${prefix}/share/icons/hicolor/96x96/apps/brine-dart.png")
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

set(entry "$ENV{DESTDIR}${prefix}/share/applications/brine-dart.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${BRINE_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
