# Cross-building the Windows programs with MinGW-w64 (Debian's posix-thread compilers):
# 64-bit Windows, statically linked, so that nothing but Windows' own DLLs is needed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TAXAPP_MINGW_PREFIX x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${TAXAPP_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAXAPP_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TAXAPP_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TAXAPP_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and winpthreads linked into each program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# The tests run under Wine (the test script gives each run its own prefix and display).
find_program(TAXAPP_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TAXAPP_WINE})
