# The on-screen texts' catalogues: each po/LANG.po that po/LINGUAS names is compiled into
# assets/locale/LANG/LC_MESSAGES/brine-dart.mo, where the game finds a build's (GameLanguage).
# scripts/translations makes the template and checks the catalogues.
find_program(BRINE_MSGFMT msgfmt REQUIRED)
file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS BRINE_LANGUAGES)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/LINGUAS)
set(BRINE_CATALOGUES)
foreach(language ${BRINE_LANGUAGES})
  set(catalogue ${BRINE_ASSETS}/locale/${language}/LC_MESSAGES/brine-dart.mo)
  add_custom_command(
    OUTPUT ${catalogue}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BRINE_ASSETS}/locale/${language}/LC_MESSAGES
    COMMAND ${BRINE_MSGFMT} --check --output-file=${catalogue} ${CMAKE_SOURCE_DIR}/po/${language}.po
    DEPENDS ${CMAKE_SOURCE_DIR}/po/${language}.po
    COMMENT "Compiling the ${language} catalogue")
  list(APPEND BRINE_CATALOGUES ${catalogue})
endforeach()
# Shared with a second build tree, as the other assets are.
if(BRINE_GENERATE_ASSETS)
  add_custom_target(translations ALL DEPENDS ${BRINE_CATALOGUES})
endif()
