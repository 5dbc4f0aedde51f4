# What `cmake --install` lays out under the prefix. The program finds its resources in
# <prefix>/share/zel from <prefix>/bin/zel (LGetBundleResourcesFolder), as it does in the build
# tree, so the two folders are fixed here rather than taken from GNUInstallDirs.
set(desktop ${PROJECT_SOURCE_DIR}/resources/desktop)

install(TARGETS zel RUNTIME DESTINATION bin)
install(FILES ${CMAKE_BINARY_DIR}/share/zel/resources/zip/template.zip
        DESTINATION share/zel/resources/zip)
# The window's icons, for where the desktop's icon theme has none.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/icons/ DESTINATION share/zel/icons
        FILES_MATCHING PATTERN "*.svg")

# The desktop's menu entry, the file type it opens and their icons.
install(FILES ${desktop}/zel.desktop DESTINATION share/applications)
install(FILES ${desktop}/zel.xml DESTINATION share/mime/packages)
install(FILES ${desktop}/zel.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${desktop}/application-x-zel.svg DESTINATION share/icons/hicolor/scalable/mimetypes)
install(FILES ${desktop}/io.github.zel.Zel.metainfo.xml DESTINATION share/metainfo)

# The changelog compressed, as Debian's policy wants it (-n: the same bytes from every build).
set(changelog ${CMAKE_BINARY_DIR}/resources/changelog.gz)
add_custom_command(OUTPUT ${changelog}
                   COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/resources/debian/changelog >
                           ${changelog}
                   DEPENDS ${PROJECT_SOURCE_DIR}/resources/debian/changelog)
add_custom_target(zel_changelog ALL DEPENDS ${changelog})
install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/copyright ${changelog}
        DESTINATION share/doc/zel)

# The build tree holds the icons where the install tree does, for what draws them from there.
foreach(icon apps/zel.svg mimetypes/application-x-zel.svg)
    get_filename_component(file ${icon} NAME)
    configure_file(${desktop}/${file} ${CMAKE_BINARY_DIR}/share/icons/hicolor/scalable/${icon}
                   COPYONLY)
endforeach()

# Everything the install rules copy, without the tests and benchmarks: make package builds this
# alone (its tree skips the install's usual dependency on every target).
add_custom_target(zel_installed_files)
add_dependencies(zel_installed_files zel zel_template zel_changelog zel_help zel_manual_page
                 zel_icons)
