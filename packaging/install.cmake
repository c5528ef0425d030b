# Installing the game (cmake --install) and packaging it as a .deb (cpack), included from the top
# CMakeLists.txt. The layout follows GNUInstallDirs and the XDG places:
#   bin/doubloon-bay                         the program; it finds its content at ../share/doubloon-bay
#   share/doubloon-bay/                      the content folder
#   share/applications/<id>.desktop          the menu entry
#   share/icons/hicolor/scalable/apps/<id>.svg
#   share/metainfo/<id>.metainfo.xml         the software-centre listing
#   share/doc/doubloon-bay/                  the README and the player's documents

# The application's reverse-DNS identity names the desktop entry, the icon and the listing. The
# project has no domain of its own yet: set the real one when it is published.
set(BAY_APP_ID "org.example.doubloonbay" CACHE STRING "Reverse-DNS application id (desktop entry, icon, AppStream)")
# AppStream wants screenshots as web addresses: docs/screenshots/*.png, published under this one.
set(BAY_SCREENSHOT_BASE_URL "https://doubloon-bay.example.org/screenshots" CACHE STRING
  "Web folder where docs/screenshots/*.png are published, for the AppStream listing")
set(BAY_PROJECT_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX licence expression of the game, for the AppStream listing")
set(BAY_PACKAGE_MAINTAINER "Doubloon Bay crew <crew@doubloon-bay.example.org>" CACHE STRING
  "Maintainer field of the .deb")
set(BAY_RELEASE_DATE "2026-12-23")  # the date of PROJECT_VERSION, for the listing's release entry

set(BAY_PACKAGING_DIR "${CMAKE_CURRENT_SOURCE_DIR}/packaging")
set(BAY_DATA_DESTINATION "${CMAKE_INSTALL_DATADIR}/doubloon-bay")
set(BAY_DOC_DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/doubloon-bay")

configure_file("${BAY_PACKAGING_DIR}/doubloon-bay.desktop.in" "${CMAKE_CURRENT_BINARY_DIR}/${BAY_APP_ID}.desktop" @ONLY)
configure_file("${BAY_PACKAGING_DIR}/metainfo.xml.in" "${CMAKE_CURRENT_BINARY_DIR}/${BAY_APP_ID}.metainfo.xml" @ONLY)

if(TARGET doubloon-bay)
  install(TARGETS doubloon-bay RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
# The content as the game reads it; the designers' notes stay in the source tree.
install(DIRECTORY "${BAY_CONTENT_DIR}/" DESTINATION "${BAY_DATA_DESTINATION}" PATTERN "README.md" EXCLUDE)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${BAY_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/content/Sprites/UI/app_icon.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
  RENAME "${BAY_APP_ID}.svg")
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${BAY_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES README.md docs/scenarios.md docs/save-format.md DESTINATION "${BAY_DOC_DESTINATION}")
# Pages the game opens itself as file URLs (the credits' artwork page) live under content/docs/:
# they ship with the content and are found wherever the content is.

# cpack -G DEB: a Debian package for /usr, its library dependencies worked out by dpkg-shlibdeps.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "doubloon-bay")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Doubloon Bay crew")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pirate puzzle game of differences, sums and riddles")
set(CPACK_PACKAGE_DESCRIPTION "Spot the differences, solve sums, crack picture riddles and match memory cards to win back
a wrecked pirate ship. Stars and doubloons reward every level. Spend them on hints and hearts,
rebuild the ship, hire its crew and send it on raids and adventures. In English and Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BAY_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found at run time rather than linked: the font through fontconfig, the web browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
