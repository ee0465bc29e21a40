# The web front-end: the window as a page, with core/ and form/ compiled to
# WebAssembly. It builds a static site folder and a one-file page.
if(NOT EMSCRIPTEN)
    message(FATAL_ERROR "The web front-end is built with Emscripten: cmake --preset web")
endif()
set(FLAGWRIGHT_PROGRAM flagwright-web)
add_subdirectory(${CMAKE_CURRENT_LIST_DIR})
