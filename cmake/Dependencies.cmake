# Every library is a system package; scripts/packages.txt lists them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SYSTEM_LIBRARIES REQUIRED IMPORTED_TARGET
  luajit yaml-cpp pugixml zlib minizip libcrypto fmt bullet sdl2 glesv2 egl freetype2 stb imgui openal libcurl cpp-httplib)

add_library(dependencies INTERFACE)
target_include_directories(dependencies SYSTEM INTERFACE /usr/include/recastnavigation)
target_link_libraries(dependencies INTERFACE PkgConfig::SYSTEM_LIBRARIES Threads::Threads
  lua5.1-cjson lua5.1-socket lua5.1-mime lua5.1-lpeg Recast Detour DetourCrowd tinygltf)

# Scripts get the protocol-buffer module only where it is installed.
find_library(LUA_PB_LIBRARY NAMES lua5.1-pb lua5.1-protobuf)
if(LUA_PB_LIBRARY)
  target_link_libraries(dependencies INTERFACE ${LUA_PB_LIBRARY})
  set_source_files_properties(src/framework/lua_manager.cpp PROPERTIES COMPILE_DEFINITIONS QUILLMOOR_HAS_LUA_PB)
endif()
