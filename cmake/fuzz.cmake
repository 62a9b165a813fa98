# libFuzzer targets for the readers of bytes that come from outside: save files, recordings and the replies of the
# game, configuration and mediation servers.
# clang builds only what they need.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "The fuzz targets need clang: cmake --preset fuzz")
endif()

set(fuzz_sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)

glob_sources(fuzz_core_sources src/engine/core)
add_library(fuzz_readers OBJECT
  ${fuzz_core_sources}
  src/engine/storage/bytes.cpp
  src/engine/storage/bzip2.cpp
  src/engine/storage/crypto.cpp
  src/engine/storage/files.cpp
  src/engine/storage/json.cpp
  src/engine/storage/nrbf_reader.cpp
  src/engine/storage/nrbf_writer.cpp
  src/engine/storage/record.cpp
  src/platform/remote_config.cpp
  src/race/ghost/ghost_data.cpp
  src/server/difficulty_data.cpp
  src/server/wire_records.cpp
  src/shell/persistence/binary_serializer.cpp
  src/shell/persistence/generic_save_data.cpp
  src/store/sku_descriptor.cpp)
target_link_libraries(fuzz_readers PUBLIC libraries)
# The few functions of these files that reach into the rest of the game go with their sections; lld, unlike mold,
# does not ask for the symbols of sections that it drops.
target_compile_options(fuzz_readers PUBLIC ${fuzz_sanitizers} -ffunction-sections -fdata-sections
                       PRIVATE -fsanitize=fuzzer-no-link)
target_link_options(fuzz_readers PUBLIC ${fuzz_sanitizers} -fuse-ld=lld -Wl,--gc-sections)
precompile_standard_headers(fuzz_readers)

foreach(reader save recording reply remote_config mediation)
  add_executable(fuzz-${reader} tools/fuzz/${reader}_fuzzer.cpp)
  target_include_directories(fuzz-${reader} PRIVATE tools)
  target_compile_options(fuzz-${reader} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz-${reader} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz-${reader} PRIVATE fuzz_readers)
endforeach()
