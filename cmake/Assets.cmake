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

# Models, textures, lightmaps, particle and HUD images and the sounds come from the generator. It
# runs again when its own sources or the scene layout (which places the lightmaps) change, not
# whenever the game library relinks; the stamp records the last run.
file(GLOB BRINE_ASSETGEN_INPUTS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/tools/assetgen/*.cpp ${CMAKE_SOURCE_DIR}/tools/assetgen/*.h)
set(BRINE_ASSETGEN_STAMP ${CMAKE_BINARY_DIR}/assetgen.stamp)
add_custom_command(
  OUTPUT ${BRINE_ASSETGEN_STAMP} ${BRINE_ASSETS}/models/fishtank/fishtank.obj
         ${BRINE_ASSETS}/textures/gui/starfish2_min.png ${BRINE_ASSETS}/sounds/ambience.wav
  COMMAND brine-assetgen ${CMAKE_SOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${BRINE_ASSETGEN_STAMP}
  DEPENDS ${BRINE_ASSETGEN_INPUTS} ${CMAKE_SOURCE_DIR}/src/app/SceneLayout.cpp
          ${CMAKE_SOURCE_DIR}/src/app/SceneLayout.h
  COMMENT "Generating models, textures, lightmaps, images and sounds")

# A second build tree (the sanitizer run) uses the files the main tree made instead of writing them again.
option(BRINE_GENERATE_ASSETS "Generate the run-time assets in this build tree" ON)
if(BRINE_GENERATE_ASSETS)
  add_custom_target(assets ALL DEPENDS ${BRINE_ASSETS}/fonts/arial.ttf ${BRINE_ASSETGEN_STAMP})
else()
  add_custom_target(assets)
endif()
