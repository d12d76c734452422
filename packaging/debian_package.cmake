# The Debian package that `make package` builds with CPack: taxapp_<version>_<arch>.deb
# of what `cmake --install` installs under /usr. The MIME, desktop and icon caches are
# updated by the triggers of shared-mime-info, desktop-file-utils and the icon theme, so
# the package has no maintainer scripts.
include(${CMAKE_CURRENT_LIST_DIR}/identity.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TAXAPP_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR TaxApp)
set(CPACK_PACKAGE_CONTACT "TaxApp <taxapp@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${TAXAPP_SUMMARY_EN}")
set(CPACK_PACKAGE_DESCRIPTION "\
TaxApp works out the transfer tax of a sale of business-use property in Japan under
the short-term and the long-term rule, from five amounts in thousands of yen, and
searches for the sale proceeds that leave a wished-for net amount. It shows the
results as a table and a bar graph and saves scenarios as .jjy files. Its user
interface is Japanese. taxapp-cli computes the same on the command line.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TAXAPP_HOMEPAGE}")
# Libraries come from dpkg-shlibdeps; the fonts and Qt's platform plugins are loaded at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-unifont, fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-qpa-plugins")

include(CPack)
