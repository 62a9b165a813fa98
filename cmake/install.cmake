# cmake --install: the player's game alone. It finds ../share/gravelo beside its bin/ folder, so any prefix works.
set(APP_ID org.gravelo.Gravelo)
set(APP_ICON ${CMAKE_SOURCE_DIR}/content/art/app-icon.svg)
set(ICON_SIZES 16 24 32 48 64 128 256 512)

install(TARGETS gravelo RUNTIME DESTINATION bin)
# The game reads only the YAML and text of content/; its pictures, sounds and tunes are read baked.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION share/gravelo/content FILES_MATCHING PATTERN "*.yaml"
        PATTERN "*.txt")
# baked/ may be a link to another build's, which would be copied as a link.
file(REAL_PATH ${CMAKE_BINARY_DIR}/baked baked)
install(DIRECTORY ${baked}/ DESTINATION share/gravelo/baked)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icons)
foreach(size ${ICON_SIZES})
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}.png)
  add_custom_command(OUTPUT ${icon} COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${icon} ${APP_ICON}
                     DEPENDS ${APP_ICON})
  list(APPEND icons ${icon})
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${APP_ID}.png)
endforeach()
add_custom_target(icons ALL DEPENDS ${icons})
install(FILES ${APP_ICON} DESTINATION share/icons/hicolor/scalable/apps RENAME ${APP_ID}.svg)

install(FILES dist/${APP_ID}.metainfo.xml DESTINATION share/metainfo)

# The menu entry names the binary by its full path, which is known only once the prefix is.
install(CODE "
  set(GRAVELO_BINARY \${CMAKE_INSTALL_PREFIX}/bin/gravelo)
  configure_file(${CMAKE_SOURCE_DIR}/dist/${APP_ID}.desktop.in ${CMAKE_BINARY_DIR}/${APP_ID}.desktop @ONLY)
")
install(FILES ${CMAKE_BINARY_DIR}/${APP_ID}.desktop DESTINATION share/applications)
