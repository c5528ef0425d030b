# Installing the game (cmake --install) and packaging it as a .deb (cpack), included from the top
# CMakeLists.txt. The layout follows GNUInstallDirs and the XDG places:
#   bin/doubloon-bay                         the program (games/ in the Debian package, -DCMAKE_INSTALL_BINDIR=games);
#                                            it finds its content at ../share/doubloon-bay
#   share/doubloon-bay/                      the content folder
#   share/applications/<id>.desktop          the menu entry
#   share/icons/hicolor/scalable/apps/<id>.svg
#   share/metainfo/<id>.metainfo.xml         the software-centre listing
#   share/doc/doubloon-bay/                  the README, the changelog, the licences and the player's documents
#   share/man/man6/doubloon-bay.6            the manual page

# The project's home is the GitHub organisation "doubloonbay" (repository doubloon-bay); its
# reverse-DNS name, io.github.doubloonbay, names the desktop entry, the icon and the listing.
set(BAY_HOMEPAGE "https://github.com/doubloonbay/doubloon-bay" CACHE STRING "The project's web page")
set(BAY_APP_ID "io.github.doubloonbay.doubloonbay" CACHE STRING "Reverse-DNS application id (desktop entry, icon, AppStream)")
# AppStream wants screenshots as web addresses: docs/screenshots/*.png as the release's tag has them.
set(BAY_SCREENSHOT_BASE_URL
  "https://raw.githubusercontent.com/doubloonbay/doubloon-bay/v${PROJECT_VERSION}/docs/screenshots" CACHE STRING
  "Web folder where docs/screenshots/*.png are published, for the AppStream listing")
# The code is MIT, the content (pictures, sounds, texts) CC BY 4.0: see LICENSE.
set(BAY_PROJECT_LICENSE "MIT AND CC-BY-4.0" CACHE STRING "SPDX licence expression of the game, for the AppStream listing")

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
# The documents the program's messages name, uncompressed where they point (see DocumentPath in
# src/app/launch.cpp).
install(FILES README.md CHANGELOG.md docs/scenarios.md docs/save-format.md DESTINATION "${BAY_DOC_DESTINATION}")
option(BAY_INSTALL_LICENSES "Install LICENSE and LICENSES/ with the documents (a Debian package has its copyright file instead)" ON)
if(BAY_INSTALL_LICENSES)
  install(FILES LICENSE DESTINATION "${BAY_DOC_DESTINATION}")
  install(DIRECTORY LICENSES DESTINATION "${BAY_DOC_DESTINATION}")
endif()
install(FILES docs/doubloon-bay.6 DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
# Pages the game opens itself as file URLs (the credits' artwork page) live under content/docs/:
# they ship with the content and are found wherever the content is.
