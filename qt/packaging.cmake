# cpack -G DEB in the release build makes the Debian package.
set(CPACK_PACKAGE_NAME flagwright)
set(CPACK_PACKAGE_VENDOR "${FLAGWRIGHT_DEVELOPERS}")
set(CPACK_PACKAGE_CONTACT "${FLAGWRIGHT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Flagwright shows an object's two flag words, ATTR (what the object is) and\n\
BHVR (which creature actions it accepts), as groups of labelled check boxes:\n\
tick the properties, press the group's button and read the word as a decimal\n\
number.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${FLAGWRIGHT_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

include(CPack)
