# cpack in the Windows build makes the portable zip and, with NSIS, an
# installer with a Start-menu entry and an uninstaller.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)

set(CPACK_PACKAGE_NAME flagwright)
set(CPACK_PACKAGE_VENDOR "${FLAGWRIGHT_DEVELOPERS}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${FLAGWRIGHT_HOMEPAGE}")
set(CPACK_PACKAGE_FILE_NAME "flagwright-${PROJECT_VERSION}-windows-${FLAGWRIGHT_WINDOWS_ARCH}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Flagwright)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Flagwright)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR ZIP NSIS)

# The Start-menu entry: "Flagwright", starting flagwright.exe.
set(CPACK_PACKAGE_EXECUTABLES flagwright Flagwright)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_DISPLAY_NAME Flagwright)
set(CPACK_NSIS_PACKAGE_NAME Flagwright)
set(CPACK_NSIS_INSTALLED_ICON_NAME flagwright.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/data/icons/flagwright.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/data/icons/flagwright.ico)
set(CPACK_NSIS_URL_INFO_ABOUT "${FLAGWRIGHT_HOMEPAGE}")
set(CPACK_NSIS_CONTACT "${FLAGWRIGHT_MAINTAINER}")
# The installer is made from win32/NSIS.template.in, which these reach too.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_FLAGWRIGHT_BITS ${FLAGWRIGHT_WINDOWS_BITS})
set(CPACK_FLAGWRIGHT_MIN_BUILD ${FLAGWRIGHT_WINDOWS_MIN_BUILD})
set(CPACK_FLAGWRIGHT_MIN_WINDOWS "${FLAGWRIGHT_WINDOWS_MIN_NAME}")
# The program files of the program's own architecture, though the installer
# itself is a 32-bit program.
if(FLAGWRIGHT_WINDOWS_BITS EQUAL 64)
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
else()
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES32")
endif()

# Signed when the signing certificate and key are given: the program before
# it is packed, the installer and its uninstaller as NSIS makes them.
set(CPACK_FLAGWRIGHT_SIGN ${PROJECT_SOURCE_DIR}/scripts/lib/sign-exe)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/sign.cmake)

include(CPack)
