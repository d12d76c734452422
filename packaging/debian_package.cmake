# The Debian package that `make package` builds with CPack: taxapp_<version>_<arch>.deb
# of what `cmake --install` installs under /usr. The MIME, desktop and icon caches are
# updated by the triggers of shared-mime-info, desktop-file-utils and the icon theme, so
# the package has no maintainer scripts.
include(${CMAKE_CURRENT_LIST_DIR}/identity.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TAXAPP_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR TaxApp)
set(CPACK_PACKAGE_CONTACT "${TAXAPP_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${TAXAPP_SUMMARY_EN}")
# Debian's extended description: lines of at most 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "\
TaxApp works out the transfer tax of a sale of business-use property in
Japan under the short-term and the long-term rule, from five amounts in
thousands of yen, and searches for the sale proceeds that leave a wished-for
net amount. It shows the results as a table and a bar graph and saves
scenarios as .jjy files. Its user interface is Japanese. taxapp-cli computes
the same on the command line.")
# Stripped of symbols and debugging sections; the build id note stays.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TAXAPP_HOMEPAGE}")
# Libraries come from dpkg-shlibdeps. Loaded at run time: the fonts, and Qt's own
# translations of its dialogs. Qt's X11 platform comes with its GUI library; the
# Wayland one is a separate package, for a Wayland session without XWayland.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-unifont, fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

# Time stamps from the last commit (package_time.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_time.cmake)
set(CPACK_TAXAPP_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_TAXAPP_RELEASE_TIME "${TAXAPP_RELEASE_TIME}")

include(CPack)
