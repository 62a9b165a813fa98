find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(BZip2 REQUIRED)
find_package(box2d REQUIRED)
pkg_check_modules(PACKAGES REQUIRED IMPORTED_TARGET
  sdl2 libpng glesv2 freetype2 openal sndfile yaml-cpp libcurl libcrypto cpp-httplib sqlite3 fmt spdlog libzstd)

add_library(libraries INTERFACE)
target_link_libraries(libraries INTERFACE PkgConfig::PACKAGES box2d::box2d BZip2::BZip2 Threads::Threads)
