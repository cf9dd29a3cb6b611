# The Windows build (cross-compiled with mingw-w64, cmake/mingw-w64.cmake):
# the link library zq.dll, the stand-in veltrane-standin.exe, the program
# Veltrane.exe (64-bit only) and the Windows test programs. Included from the
# top-level CMakeLists.txt in place of the Linux build.
#
#   VT_WIN_PROGRAM  build Veltrane.exe (64-bit; needs the win32 platform)
#   VT_BUILD_TESTS  build the Windows test programs (GoogleTest from
#                   /usr/src/googletest, built with the cross compiler)

option(VT_WIN_PROGRAM "Build Veltrane.exe" ON)
option(VT_BUILD_TESTS "Build the Windows test programs" ON)
option(VT_BUILD_BENCH "Build the Windows benchmark" OFF)

# No compiler runtime DLLs to ship: everything is linked in.
add_link_options(-static -static-libgcc -static-libstdc++)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

# ---- platform layer: portable parts and the Win32 backend -------------------
file(GLOB VT_WIN_PLATFORM_SRC CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/platform/*.cpp
  ${CMAKE_SOURCE_DIR}/platform/win32/*.cpp)
list(APPEND VT_WIN_PLATFORM_SRC
  ${CMAKE_SOURCE_DIR}/platform/ipc/protocol.cpp
  ${CMAKE_SOURCE_DIR}/platform/ipc/client_common.cpp)
add_library(vt_platform STATIC ${VT_WIN_PLATFORM_SRC})
target_include_directories(vt_platform PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(vt_platform PUBLIC user32 kernel32 gdi32 shell32 ole32 opengl32)

# ---- zq.dll -------------------------------------------------------------------
# Exports by plain name and ordinal, from the one list exports.txt; the
# export directory names the library as the interface's original file name.
set(ZQ_EXPORT_LIST ${CMAKE_SOURCE_DIR}/link/exports.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZQ_EXPORT_LIST})
file(STRINGS ${ZQ_EXPORT_LIST} ZQ_LINES REGEX "^[A-Za-z_]")
set(ZQ_DEF "LIBRARY \"TARVIK.dll\"\nEXPORTS\n")
foreach(line ${ZQ_LINES})
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)[ \t]+([0-9]+)")
    string(APPEND ZQ_DEF "  ${CMAKE_MATCH_1} @${CMAKE_MATCH_2}\n")
  endif()
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/zq.def.in "${ZQ_DEF}")
configure_file(${CMAKE_BINARY_DIR}/zq.def.in ${CMAKE_BINARY_DIR}/zq.def COPYONLY)
file(GLOB ZQ_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/link/*.cpp)
add_library(zq SHARED ${ZQ_SRC} ${CMAKE_BINARY_DIR}/zq.def)
set_target_properties(zq PROPERTIES PREFIX "" OUTPUT_NAME zq)
target_include_directories(zq PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zq PRIVATE vt_platform)
# Undecorated names (no "@size" of the standard call) and the names of the
# definition matched to their decorated symbols.
target_link_options(zq PRIVATE "LINKER:--kill-at" "LINKER:--enable-stdcall-fixup"
  "LINKER:--no-undefined")

# ---- the stand-in -------------------------------------------------------------
file(GLOB VT_STANDIN_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/standin/*.cpp)
list(FILTER VT_STANDIN_SRC EXCLUDE REGEX "standin_main\\.cpp$")
add_library(vt_standin STATIC ${VT_STANDIN_SRC})
target_include_directories(vt_standin PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(vt_standin PUBLIC vt_platform)
add_executable(veltrane-standin ${CMAKE_SOURCE_DIR}/standin/standin_main.cpp)
target_link_libraries(veltrane-standin PRIVATE vt_standin)

if(VT_WIN_PROGRAM AND EXISTS ${CMAKE_SOURCE_DIR}/cmake/windows_program.cmake)
  include(${CMAKE_SOURCE_DIR}/cmake/windows_program.cmake)
endif()

if(VT_BUILD_TESTS)
  include(${CMAKE_SOURCE_DIR}/tests/win32/windows_tests.cmake)
endif()

# The exchange round trip against a bare window-message round trip (a timing
# program, run by hand under the 64-bit loader: wine64
# bench_exchange_roundtrip.exe, /usr/lib/wine/wine64 on Debian).
if(VT_BUILD_TESTS)
  add_executable(bench_exchange_roundtrip ${CMAKE_SOURCE_DIR}/bench/win32/exchange_roundtrip.cpp)
  target_link_libraries(bench_exchange_roundtrip PRIVATE vt_win_testsupport)
  add_dependencies(bench_exchange_roundtrip zq)
endif()

# The 32-bit client of x86\zq.dll (tests/win32/client32), run by
# scripts/windows_tests.sh under 32-bit wine against the 64-bit stand-in.
if(VT_WIN_ARCH STREQUAL "i686")
  add_executable(link32_client ${CMAKE_SOURCE_DIR}/tests/win32/client32/link32_client.cpp)
  add_dependencies(link32_client zq)
endif()
