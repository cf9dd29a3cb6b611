# The Windows test programs, run under the compatibility layer by
# scripts/windows_tests.sh: the link's end-to-end tests as they are written
# for Linux (those that need no Linux-only probe), and the Windows-only tests
# of tests/win32 (the transport's own objects, two processes, the program).
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

add_library(vt_win_testsupport STATIC
  ${CMAKE_SOURCE_DIR}/tests/support/standin_fixture.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/temp_folder.cpp)
target_include_directories(vt_win_testsupport PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(vt_win_testsupport PUBLIC vt_standin gtest)

# The link's tests that speak only through the exports and the stand-in.
file(GLOB VT_WIN_LINK_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/link/*_test.cpp)
# Linux-only: the ELF export table, the socket transport's own tests, and the
# fork-based peer checks; tests/win32 has their Windows counterparts.
list(FILTER VT_WIN_LINK_TESTS EXCLUDE REGEX "/(export_table|ipc_client|link_failure)_test\\.cpp$")
add_executable(test_link ${VT_WIN_LINK_TESTS})
target_link_libraries(test_link PRIVATE vt_win_testsupport gtest_main)
target_compile_definitions(test_link PRIVATE VT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  VT_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")
add_dependencies(test_link zq)

file(GLOB VT_WIN_OWN_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win32/*_test.cpp)
if(VT_WIN_OWN_TESTS)
  add_executable(test_win32 ${VT_WIN_OWN_TESTS})
  target_link_libraries(test_win32 PRIVATE vt_win_testsupport gtest_main)
  target_compile_definitions(test_win32 PRIVATE VT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(test_win32 zq veltrane-standin)
endif()
