# Veltrane.exe for Windows (x86-64): the program's subsystems from app/ over
# the Win32 platform backend (window and WGL context, message pump, input,
# fonts by outline, files, shell, message box). Included by
# cmake/windows_build.cmake after vt_platform exists. SDL, FreeType and
# fontconfig are not used here.

# The window, its OpenGL context and the outline fonts need the system's
# graphics libraries (the program's drawing calls GLU as well).
target_link_libraries(vt_platform PUBLIC opengl32 glu32 gdi32 user32)

set(VT_WIN_APP_SRC)
foreach(sub core gfx navdata map ui instructor program)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/${sub}/*.cpp
       ${CMAKE_SOURCE_DIR}/app/${sub}/*.c)
  list(APPEND VT_WIN_APP_SRC ${found})
endforeach()
add_library(vt_app STATIC ${VT_WIN_APP_SRC})
target_include_directories(vt_app PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(vt_app PUBLIC vt_platform)

# A window program (no console window of its own); the run log is its
# output. Every object of vt_app goes in, referred to or not, as in the
# Linux build (app/CMakeLists.txt): parts of the program fill their tables
# from static objects of their own files. scripts/windows_tests.sh checks
# the executable with scripts/link_check.sh.
add_executable(Veltrane WIN32 ${CMAKE_SOURCE_DIR}/app/main.cpp)
target_link_libraries(Veltrane PRIVATE vt_app)
target_link_options(Veltrane PRIVATE "LINKER:--whole-archive" $<TARGET_FILE:vt_app>
  "LINKER:--no-whole-archive")
