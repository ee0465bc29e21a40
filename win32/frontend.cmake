# The Win32 front-end, for Windows: the window on the system's own controls,
# the portable zip and the installer.
set(FLAGWRIGHT_PROGRAM flagwright-win32)
add_subdirectory(win32)
include(${CMAKE_CURRENT_LIST_DIR}/packaging.cmake)
