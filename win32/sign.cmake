# Run by CPack before it packs the zip or the installer: flagwright.exe, as
# both carry it, is signed when the signing certificate and key are given
# (scripts/lib/sign-exe says how).
execute_process(
    COMMAND ${CPACK_FLAGWRIGHT_SIGN} ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/flagwright.exe
        ${CPACK_PACKAGE_NAME} ${CPACK_PACKAGE_HOMEPAGE_URL}
    COMMAND_ERROR_IS_FATAL ANY)
