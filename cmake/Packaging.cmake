# `cpack -G DEB` in the build folder makes a Debian package of the installed files.
set(CPACK_PACKAGE_NAME "tavix-dice")
set(CPACK_PACKAGE_VENDOR "The Tavix Dice authors")
set(CPACK_PACKAGE_CONTACT "The Tavix Dice authors <tavix-dice@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Dice roller for tabletop role-playing games")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TAVIX_HOMEPAGE_URL}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A small window of eight roll buttons with nineteen die types, pages of settings,\n a rolls log, sound and export to a text file; and tavix-roll, which rolls dice\n notation or the window's buttons from the command line.")
# The shared libraries are found by dpkg-shlibdeps; Qt's platform plugins are loaded at run time
# and so are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")

include(CPack)
