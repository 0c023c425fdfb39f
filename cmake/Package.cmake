# The Debian package of both programs (cpack -G DEB in a build configured
# with CMAKE_INSTALL_PREFIX=/usr; ./build.sh package does it all).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VENDOR Quorvel)
set(CPACK_PACKAGE_CONTACT "Quorvel <packages@quorvel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "network diagnostics window and tray host monitor")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvane gathers the everyday network tools in one window: Local Info, Ping,\n"
    "Trace, Lookup, Finger, Whois, Daytime, Time, Scanner and Services.\n"
    "Vantry watches up to 100 hosts by ICMP echo from the notification area.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quorvel.invalid/orvane")
# Library dependencies come from the binaries; Qt's plugins (the display
# connection and the SVG pictures) are loaded at run time, so they are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
# The Scanner names the makers of hardware addresses from the IEEE registries.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcanberra0, ieee-data")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
