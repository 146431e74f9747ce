# Every library is a system package; scripts/packages.txt lists them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SYSTEM_LIBRARIES REQUIRED IMPORTED_TARGET
  luajit yaml-cpp pugixml zlib minizip libcrypto fmt bullet sdl2 glesv2 egl freetype2 stb imgui openal libcurl cpp-httplib)

add_library(dependencies INTERFACE)
target_include_directories(dependencies SYSTEM INTERFACE /usr/include/recastnavigation)
target_link_libraries(dependencies INTERFACE PkgConfig::SYSTEM_LIBRARIES Threads::Threads
  lua5.1-cjson lua5.1-socket lua5.1-mime lua5.1-lpeg Recast Detour DetourCrowd tinygltf)
