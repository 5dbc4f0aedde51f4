# The Debian package (make package): the install tree under /usr, stripped, with the run-time
# dependencies the shared-library scan cannot see (plug-ins and tools loaded or started at run
# time). The desktop, MIME and icon caches are refreshed by the triggers of the packages that
# own them, so there are no maintainer scripts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT
    "Zel maintainers <maintainers@users.noreply.c-seed-9e800431.example>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's platform and SVG plug-ins are loaded at run time, OpenSSL is opened for TLS when mail
# needs it, and zip and unzip are started as tools.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, zip, unzip, libssl3")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "default-mta | mail-transport-agent")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "protect files and folders with a password
Zel packs files, folders and symbolic links into one encrypted container
(.zel, also reads .cry) and restores them with the password. It makes
self-decrypting bundles that the recipient opens without Zel, sends
encrypted email through sendmail or its own SMTP client, and creates and
checks MD5, SHA-1 and Tiger hashes of files. It has a window interface and
a command language for the terminal.")
include(CPack)
