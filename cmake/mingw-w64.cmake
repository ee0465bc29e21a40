# Cross-builds for Windows with Debian's MinGW-w64 (the posix thread model,
# which std::thread and GoogleTest need), for the target that the including
# toolchain file names in CMAKE_SYSTEM_PROCESSOR and mingw_triplet.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One file that runs anywhere: libstdc++, libgcc and winpthread linked in, so
# that the program needs no DLL that Windows itself does not have.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
