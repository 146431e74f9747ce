set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
# An object library needs only the headers of the others, so all of them compile side by side.
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# Peers must compute the same numbers, so no fused multiply-add.
add_compile_options(-ffp-contract=off -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers
                    -ferror-limit=8 "SHELL:-Xclang -fno-pch-timestamp")
add_link_options(-fuse-ld=mold LINKER:--as-needed)
include_directories(src tools)

# Every checkout shares one compiler cache. A precompiled header holds absolute paths, so it is never cached itself,
# and the cache knows it by the checksum file that Targets.cmake writes beside it.
set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_PCH_EXTSUM=1
  CCACHE_DEPEND=1 CCACHE_MAXSIZE=20G CCACHE_SLOPPINESS=pch_defines,time_macros ccache)
# A cached object may come from another checkout, so __FILE__ and debug information name files relative to the root.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -fdebug-compilation-dir=.)
set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)
