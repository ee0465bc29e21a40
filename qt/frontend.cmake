# The Qt 6 Widgets front-end, for Linux: the window, the desktop files and
# the Debian package.
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)
qt_standard_project_setup()
set(FLAGWRIGHT_PROGRAM flagwright-qt)
add_subdirectory(${CMAKE_CURRENT_LIST_DIR})
add_subdirectory(data)
include(${CMAKE_CURRENT_LIST_DIR}/packaging.cmake)
