set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# No contraction: the rules must round alike on every processor.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -ffp-contract=off)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 raises these falsely, inside its own std::string and std::optional and on weak handles.
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-use-after-free -fpch-preprocess)
endif()

option(GRAVELO_WERROR "Treat warnings as errors" OFF)
if(GRAVELO_WERROR OR DEFINED ENV{CI})
  add_compile_options(-Werror)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  # These settings let checkouts in different folders share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

function(precompile_standard_headers first)
  target_precompile_headers(${first} PRIVATE <algorithm> <any> <array> <cmath> <coroutine> <filesystem> <functional>
                            <map> <memory> <optional> <span> <string> <unordered_map> <variant> <vector>)
  foreach(target ${ARGN})
    target_precompile_headers(${target} REUSE_FROM ${first})
  endforeach()
endfunction()
