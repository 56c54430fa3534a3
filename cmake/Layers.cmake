# Each layer sees only its own headers and those of the layers below it: a layer's include root holds a
# link to its own folder alone, so `#include "game/..."` does not resolve from inside the engine.
function(vorlane_layer target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  foreach(pattern IN LISTS ARGN)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(${target} STATIC ${sources} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# One test program a folder of tests/; CTest runs every test case in a process of its own.
function(vorlane_tests target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARGN} vorlane_test_support GTest::gtest GTest::gmock)
  # The test programs set their own environment (tests/support/Main.cpp).
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
endfunction()
