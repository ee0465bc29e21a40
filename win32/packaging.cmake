# cpack in the Windows build makes the portable zip and, with NSIS, an
# installer with a Start-menu entry and an uninstaller.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)

set(CPACK_PACKAGE_NAME flagwright)
set(CPACK_PACKAGE_VENDOR "${FLAGWRIGHT_DEVELOPERS}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${FLAGWRIGHT_HOMEPAGE}")
set(CPACK_PACKAGE_FILE_NAME "flagwright-${PROJECT_VERSION}-windows-x64")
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
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# 64-bit program files, though the installer itself is a 32-bit program.
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")

# The icons as CPack would give them, and no file times stored with the files:
# an installer built twice from one commit is then the same file.
set(CPACK_NSIS_INSTALLER_MUI_ICON_CODE
    "!define MUI_ICON '${CPACK_NSIS_MUI_ICON}'\n!define MUI_UNICON '${CPACK_NSIS_MUI_UNIICON}'\nSetDateSave off")

include(CPack)
