find_file(SOUND_FONT TimGM6mb.sf2 PATHS /usr/share/sounds/sf2 /usr/share/soundfonts REQUIRED)
add_custom_target(sounds COMMAND gravelo-bake sounds ${CMAKE_SOURCE_DIR}/content ${BAKED} ${SOUND_FONT}
                  COMMENT "Baking sounds")
add_dependencies(content sounds)
