# The Win32 front-end, for Windows: the window on the system's own controls,
# the portable zip and the installer.
set(FLAGWRIGHT_PROGRAM flagwright-win32)

# The oldest Windows the program starts on: it calls the per-monitor DPI
# functions of Windows 10, version 1607 (build 14393). The manifest, the
# installer's check and the README say so.
set(FLAGWRIGHT_WINDOWS_MIN_BUILD 14393)
set(FLAGWRIGHT_WINDOWS_MIN_NAME "Windows 10, version 1607")
# 64-bit (x64) or 32-bit (x86) Windows, as the toolchain builds for.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(FLAGWRIGHT_WINDOWS_BITS 64)
    set(FLAGWRIGHT_WINDOWS_ARCH x64)
    set(FLAGWRIGHT_MANIFEST_ARCH amd64)
else()
    set(FLAGWRIGHT_WINDOWS_BITS 32)
    set(FLAGWRIGHT_WINDOWS_ARCH x86)
    set(FLAGWRIGHT_MANIFEST_ARCH x86)
endif()

add_subdirectory(${CMAKE_CURRENT_LIST_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/packaging.cmake)
