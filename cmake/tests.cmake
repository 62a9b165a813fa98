enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

glob_sources(test_sources tests)
add_executable(gravelo-tests tests/support/main.cpp ${test_sources})
target_include_directories(gravelo-tests PRIVATE tests)
target_link_libraries(gravelo-tests PRIVATE core game dev GTest::gmock)
target_precompile_headers(gravelo-tests PRIVATE <gmock/gmock.h> <filesystem> <coroutine>)
add_dependencies(gravelo-tests gravelo-dev)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/tests/fixtures ${CMAKE_BINARY_DIR}/fixtures SYMBOLIC)
gtest_discover_tests(gravelo-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)

add_test(NAME Content.Check COMMAND gravelo-dev check)

file(CREATE_LINK ${CMAKE_SOURCE_DIR}/tests/play ${CMAKE_BINARY_DIR}/play SYMBOLIC)

# Scripts under tests/play/long/ are left out of the sanitizer runs.
file(GLOB_RECURSE scripts CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/tests/play tests/play/*.play)
foreach(script ${scripts})
  string(REGEX REPLACE "\\.play$" "" name ${script})
  add_test(NAME Play.${name} COMMAND gravelo-dev play ${CMAKE_SOURCE_DIR}/tests/play/${script} --no-shots)
  if(name MATCHES "^long/")
    set_tests_properties(Play.${name} PROPERTIES LABELS long)
  endif()
endforeach()

# Every frame of a few scripts painted both in part and whole, pixel for pixel; `gravelo-dev shots --check-repaint`
# and `gravelo-dev monkey --check-repaint` check all of them.
foreach(script home/level_up garage/paint_shop)
  string(REPLACE "/" "." name ${script})
  add_test(NAME Repaint.${name} COMMAND gravelo-dev play ${CMAKE_SOURCE_DIR}/tests/play/${script}.play --no-shots
                                        --check-repaint)
endforeach()

# A recording must be readable without the game's own code.
add_test(NAME Tools.GhostFileDecodes COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/tools/ghost_file.py
         $<TARGET_FILE:gravelo-dev> ${CMAKE_SOURCE_DIR}/tests/play/adventure/finish.play)

# A short form of random play; `gravelo-dev monkey` plays longer ones.
foreach(seed 1 2)
  add_test(NAME Monkey.New${seed} COMMAND gravelo-dev monkey --seed ${seed} --minutes 15 --script monkey-new-${seed}.play)
  add_test(NAME Monkey.Advanced${seed} COMMAND gravelo-dev monkey --seed ${seed} --minutes 15 --advanced
                                              --script monkey-advanced-${seed}.play)
endforeach()
add_test(NAME Faults.Short COMMAND gravelo-dev faults --kills 20 --quick)

# cmake --install gives a game that plays with no source or build folder beside it.
add_test(NAME Install.Plays COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/install/installed_game.py ${CMAKE_BINARY_DIR}
         ${CMAKE_SOURCE_DIR})
