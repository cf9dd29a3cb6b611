# Source lists are taken from the folders, so that adding a file by topic
# needs no edit of a shared build file.
# A folder's sources are every .cpp and .c under it, at any depth.
function(vt_sources out)
  set(all)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# One test executable per folder of tests/ (its sources at any depth),
# registered with CTest. The test main of tests/support checks after every
# test that no failure was absorbed unexpectedly.
function(vt_test_dir name)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT found)
    return()
  endif()
  add_executable(test_${name} ${found})
  set_property(GLOBAL APPEND PROPERTY VT_TEST_TARGETS test_${name})
  target_link_libraries(test_${name} PRIVATE ${ARGN} vt_testsupport vt_testmain GTest::gtest)
  target_compile_definitions(test_${name} PRIVATE
    VT_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VT_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    VT_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS test_${name}
               ENVIRONMENT "SDL_VIDEODRIVER=offscreen;VT_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
endfunction()

# A static library from the sources of some folders; while a folder is still
# empty the target is an interface library, so that dependants build.
function(vt_library name)
  cmake_parse_arguments(A "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  vt_sources(src ${A_DIRS})
  foreach(x ${A_EXCLUDE})
    list(FILTER src EXCLUDE REGEX "${x}")
  endforeach()
  if(src)
    add_library(${name} STATIC ${src})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# vt_include_root(out DIRS...): a folder of the build tree that shows only
# the named folders of the source tree (each a link to the real one, e.g.
# "platform" or "app/core"), for a library whose includes must not reach
# the folders of the layers above it: an #include of any other folder is a
# build error.
function(vt_include_root out name)
  set(root ${CMAKE_BINARY_DIR}/include_roots/${name})
  file(REMOVE_RECURSE ${root})
  foreach(dir ${ARGN})
    get_filename_component(parent ${root}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()
