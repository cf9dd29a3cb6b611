# Cross-compiling for Windows with mingw-w64 (Debian's posix-thread
# compilers). VT_WIN_ARCH picks the machine: x86_64 (default) or i686.
#
#   cmake -S . -B build-win64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
#   cmake -S . -B build-win32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DVT_WIN_ARCH=i686
set(CMAKE_SYSTEM_NAME Windows)
if(NOT VT_WIN_ARCH)
  set(VT_WIN_ARCH x86_64)
endif()
set(VT_WIN_ARCH ${VT_WIN_ARCH} CACHE STRING "Windows machine: x86_64 or i686")
set(CMAKE_SYSTEM_PROCESSOR ${VT_WIN_ARCH})
set(_triple ${VT_WIN_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
