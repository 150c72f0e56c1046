# Run-time data under assets/: hand-written files are committed, everything else is made here
# at build time and ignored by git.
set(BRINE_ASSETS ${CMAKE_SOURCE_DIR}/assets)

# The text font: Liberation Sans (SIL Open Font License) has Arial's metrics.
set(BRINE_FONT_SOURCE /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf)
add_custom_command(
  OUTPUT ${BRINE_ASSETS}/fonts/arial.ttf
  COMMAND ${CMAKE_COMMAND} -E copy ${BRINE_FONT_SOURCE} ${BRINE_ASSETS}/fonts/arial.ttf
  DEPENDS ${BRINE_FONT_SOURCE}
  COMMENT "Placing the text font")

add_custom_target(assets ALL DEPENDS ${BRINE_ASSETS}/fonts/arial.ttf)
