pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
file(GLOB baker_sources CONFIGURE_DEPENDS tools/baker/*.cpp)
add_executable(gravelo-bake ${baker_sources})
target_include_directories(gravelo-bake PRIVATE tools)
target_link_libraries(gravelo-bake PRIVATE core PkgConfig::STB)

# The baker finds out by itself what has changed.
add_custom_target(pictures COMMAND gravelo-bake pictures ${CMAKE_SOURCE_DIR}/content ${BAKED} COMMENT "Baking pictures")
add_dependencies(content pictures)

function(copy_font name file)
  find_file(FONT_${name} ${file} PATHS /usr/share/fonts PATH_SUFFIXES truetype/lato lato lato-fonts TTF REQUIRED)
  configure_file(${FONT_${name}} ${BAKED}/fonts/${name}.ttf COPYONLY)
endfunction()
copy_font(display Lato-BlackItalic.ttf)
copy_font(body Lato-Bold.ttf)
