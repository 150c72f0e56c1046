# Runs inside `cmake --install`: makes BRINE_FONT_LINK (below the prefix) a symbolic link to
# BRINE_FONT_SOURCE, the system's font file, instead of a copy. The link is relative, as Debian
# wants links within /usr, and under DESTDIR it names the place the font has on the installed system.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(link "${prefix}/${BRINE_FONT_LINK}")
get_filename_component(directory "${link}" DIRECTORY)
file(RELATIVE_PATH target "${directory}" "${BRINE_FONT_SOURCE}")

set(staged "$ENV{DESTDIR}${link}")
message(STATUS "Installing: ${staged} -> ${target}")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${directory}")
file(CREATE_LINK "${target}" "${staged}" SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${staged}")
