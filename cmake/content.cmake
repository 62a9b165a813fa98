# The programs find content/ and baked/ beside themselves.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/content SYMBOLIC)
add_custom_target(content ALL)

if(GRAVELO_BAKED_FROM)
  file(CREATE_LINK ${GRAVELO_BAKED_FROM} ${CMAKE_BINARY_DIR}/baked SYMBOLIC)
  return()
endif()

set(BAKED ${CMAKE_BINARY_DIR}/baked)
file(MAKE_DIRECTORY ${BAKED})

# Each file in cmake/bake/ adds its targets to `content`.
file(GLOB bake_steps CONFIGURE_DEPENDS cmake/bake/*.cmake)
foreach(step ${bake_steps})
  include(${step})
endforeach()
