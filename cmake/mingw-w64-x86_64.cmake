# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix thread model, which
# std::thread and std::mutex need):
#   cmake -S . -B build-windows/karven -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# KARVEN_WINDOWS_PREFIX names a folder of libraries built for Windows (scripts/windows builds SDL2,
# libpng and giflib there); it is searched before the compiler's own folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(karven_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${karven_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${karven_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${karven_mingw}-windres)
set(CMAKE_AR ${karven_mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${karven_mingw}-gcc-ranlib-posix CACHE FILEPATH "")

# The prefix travels to the try_compile projects CMake makes while configuring.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KARVEN_WINDOWS_PREFIX)
if(NOT KARVEN_WINDOWS_PREFIX AND DEFINED ENV{KARVEN_WINDOWS_PREFIX})
  set(KARVEN_WINDOWS_PREFIX $ENV{KARVEN_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH ${KARVEN_WINDOWS_PREFIX} /usr/${karven_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every library is linked in, so the programs need no DLL besides Windows' own: zlib's static
# archive rather than its import library, and the compiler's runtime (libstdc++, libgcc,
# winpthread) static too.
set(ZLIB_LIBRARY /usr/${karven_mingw}/lib/libz.a CACHE FILEPATH "zlib, linked in")
set(ZLIB_INCLUDE_DIR /usr/${karven_mingw}/include CACHE PATH "zlib's headers")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
