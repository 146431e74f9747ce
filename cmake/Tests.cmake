enable_testing()
include(GoogleTest)
include_directories(tests)

quillmoor_precompiled_header(test-pch ${standard_headers} <gmock/gmock.h> <gtest/gtest.h>)
quillmoor_library(test-support tests/support PCH test-pch)
set(test_libraries test-support ${QUILLMOOR_TOOLS} gmock gtest X11)

# Unit tests: a program, a CTest label and a target "tests-LABEL" for each folder. Each test runs in its own process.
function(quillmoor_tests label)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS tests/${label}/*.cpp)
  string(REPLACE "/" "-" name tests-${label})
  quillmoor_program(${name} ${sources} PCH test-pch LIBRARIES ${test_libraries} gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES PROPERTIES LABELS ${label})
endfunction()

quillmoor_subfolders(folders tests)
list(REMOVE_ITEM folders engine fuzz scenarios support)
foreach(folder IN LISTS folders)
  quillmoor_tests(${folder})
endforeach()

add_custom_target(tests-engine)
quillmoor_subfolders(folders tests/engine)
foreach(folder IN LISTS folders)
  quillmoor_tests(engine/${folder})
  add_dependencies(tests-engine tests-engine-${folder})
endforeach()

# Scenarios: each Lua file of tests/scenarios is played by the real client against the development server.
add_custom_target(tests-scenario)
add_dependencies(tests-scenario quillmoor quillmoor-devserver pack-sample)
file(GLOB scenarios CONFIGURE_DEPENDS tests/scenarios/*.lua)
foreach(scenario IN LISTS scenarios)
  cmake_path(GET scenario STEM name)
  add_test(NAME scenario.${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/scenario ${PROJECT_BINARY_DIR} ${scenario})
  # Drawing in software, or playing with several clients, keeps more than one core busy.
  file(STRINGS ${scenario} demanding REGEX "^-- scenario:.*(drawn|--players)")
  if(demanding)
    set_tests_properties(scenario.${name} PROPERTIES PROCESSORS 4)
  endif()
  set_tests_properties(scenario.${name} PROPERTIES LABELS scenario TIMEOUT 600)
endforeach()

# These start the whole game on the sample.
foreach(name IN ITEMS tests-app tests-update)
  if(TARGET ${name})
    add_dependencies(${name} quillmoor pack-sample)
  endif()
endforeach()

# These run the development server's program.
if(TARGET tests-net)
  add_dependencies(tests-net quillmoor-devserver)
endif()

# Benchmarks mean something only when optimised, so no build makes them unasked.
quillmoor_program(quillmoor-bench benchmarks/*.cpp PCH test-pch LIBRARIES ${test_libraries} benchmark_main benchmark)
if(TARGET quillmoor-bench)
  set_target_properties(quillmoor-bench PROPERTIES EXCLUDE_FROM_ALL ON)
  add_dependencies(quillmoor-bench pack-sample)
endif()

if(QUILLMOOR_FUZZ)
  # Coverage feedback slows code down, so only the folders that parse outside input give it.
  foreach(library IN ITEMS engine foundation content net update)
    if(TARGET ${library})
      # Spelled out, because -fsanitize=fuzzer-no-link would need a precompiled header of its own.
      target_compile_options(${library} PRIVATE -fsanitize-coverage=inline-8bit-counters,pc-table,trace-cmp)
    endif()
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS tests/fuzz/*_fuzz.cpp)
  foreach(source IN LISTS sources)
    string(REGEX REPLACE ".*/(.*)_fuzz\\.cpp" "fuzz-\\1" name ${source})
    quillmoor_program(${name} ${source} PCH test-pch LIBRARIES ${test_libraries})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()
