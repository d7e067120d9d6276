# GoogleTest, and how a test program is registered with CTest.
if(CMAKE_CROSSCOMPILING AND WIN32)
  # Debian ships no GoogleTest built for mingw-w64, but libgtest-dev installs
  # its sources: they are built here with the cross compiler.
  set(TARNWICK_GTEST_SOURCE /usr/src/googletest/googletest CACHE PATH "GoogleTest sources for the Windows build")
  if(NOT EXISTS ${TARNWICK_GTEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest sources in ${TARNWICK_GTEST_SOURCE} (Debian package libgtest-dev)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${TARNWICK_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  if(NOT TARGET GTest::gtest_main)  # GoogleTest 1.12 names them itself
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()

  # The test programs run under Wine, in a prefix of their own in this build
  # folder (made by the first test that runs).
  set(TARNWICK_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh ${TARNWICK_WINEPREFIX})
else()
  # `make run` installs only what the programs need: without GoogleTest the
  # programs are built and the tests are not.
  find_package(GTest)
  if(NOT GTest_FOUND)
    message(STATUS "No GoogleTest (Debian package libgtest-dev): the tests are not built")
    set(BUILD_TESTING OFF)
    return()
  endif()
  include(GoogleTest)
endif()

# tarnwick_gtests(TARGET [gtest_discover_tests options...]) registers a test
# program. Natively each test case is a CTest test of its own. Under Wine the
# program is one CTest test: Wine takes about a second to start, which would
# be paid once per test case, and once more at build time to list them.
function(tarnwick_gtests target)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
  else()
    gtest_discover_tests(${target} ${ARGN})
  endif()
endfunction()
