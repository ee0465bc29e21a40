# Builds for the browser with the Emscripten that is installed (Debian's
# emscripten package), whose own toolchain file does the work. Everything is
# compiled and linked with WebAssembly's own exceptions: without them a throw
# leaves the module as a bare number and no handler of the program's runs.
find_program(FLAGWRIGHT_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND ${FLAGWRIGHT_EM_CONFIG} EMSCRIPTEN_ROOT
    OUTPUT_VARIABLE emscripten_root OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# Programs of the build (the tests, the page's generator) run under Node.
# Node 18 and later fetch the .wasm with their own fetch(), which takes no
# file path; without it they read the file.
find_program(FLAGWRIGHT_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${FLAGWRIGHT_NODE} --no-experimental-fetch)

include(${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)

set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions")

# Emscripten's linker runs its JavaScript optimiser under Node with the
# acorn parser, which Debian keeps among its own Node modules: a Node that is
# not Debian's (one from another vendor's package) looks there only when
# told.
find_path(FLAGWRIGHT_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
    NO_CMAKE_FIND_ROOT_PATH)
if(FLAGWRIGHT_NODE_MODULES)
    set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${FLAGWRIGHT_NODE_MODULES})
endif()
