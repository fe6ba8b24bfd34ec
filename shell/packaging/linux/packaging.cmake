# What `cmake --install` puts where, and the .deb that CPack makes of it.
include(GNUInstallDirs)

set(linux_dir "${CMAKE_CURRENT_LIST_DIR}")
set(application_id com.nandellabs.corvane)

install(TARGETS corvane corvane-server RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${linux_dir}/${application_id}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
# The metainfo's release and the manual page's header carry the project version.
set(metainfo "${CMAKE_CURRENT_BINARY_DIR}/${application_id}.metainfo.xml")
configure_file("${linux_dir}/${application_id}.metainfo.xml.in" "${metainfo}" @ONLY)
set(man_source "${CMAKE_CURRENT_BINARY_DIR}/corvane-server.1")
configure_file("${linux_dir}/corvane-server.1.in" "${man_source}" @ONLY)

install(FILES "${metainfo}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${linux_dir}/${application_id}.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
foreach(size 16 32 48 64 128 256)
  install(FILES "${linux_dir}/icons/${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME "${application_id}.png")
endforeach()

# Debian keeps manual pages compressed.
set(man_page "${CMAKE_CURRENT_BINARY_DIR}/corvane-server.1.gz")
add_custom_command(
  OUTPUT "${man_page}"
  COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" "${man_source}" "${man_page}"
  DEPENDS "${man_source}"
  VERBATIM)
add_custom_target(corvane-man-page ALL DEPENDS "${man_page}")
install(FILES "${man_page}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VENDOR "Nandel Labs")
set(CPACK_PACKAGE_CONTACT "Nandel Labs <support@nandellabs.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Offline invoicing for a small business")
set(CPACK_PACKAGE_DESCRIPTION
    "Corvane Enterprise writes quotations, invoices, delivery notes and receipts, keeps the\n"
    "business's clients and products, prints or shares each document as a PDF, and shows\n"
    "what was invoiced, collected and is still owed. It works fully offline: all data stays\n"
    "in a database on the machine.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://nandellabs.com/corvane")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
