# What decides how a run goes. The tool hashes these and does nothing while they stay the same, however often it is
# linked anew.
set(rival_inputs
  content/design/cars content/design/maps content/design/layers.yaml content/design/props.yaml
  content/design/zones.yaml content/cars/race.each.yaml content/track/props
  src/track/terrain/course.cpp src/vehicle/car_driving.cpp tools/dev/driving/pilot.cpp)
list(JOIN rival_inputs ":" rival_inputs)

add_custom_target(rivals COMMAND gravelo-dev rivals ${BAKED}/rivals ${rival_inputs}
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} COMMENT "Baking rivals")
add_dependencies(rivals pictures sounds)
add_dependencies(content rivals)
