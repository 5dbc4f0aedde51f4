# Run by CPack on its staging tree before the package is made: compresses the manual pages and
# the changelog as Debian's policy asks (gzip -9, no name or time stamp inside).
file(GLOB_RECURSE documents ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/*.[1-9]
     ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/zel/changelog)
foreach(document ${documents})
    execute_process(COMMAND gzip -9nf ${document} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
