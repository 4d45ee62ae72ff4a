# What `cmake --install` puts under the prefix, and the Debian package that CPack makes of it
# (scripts/package): the three programs, their manual pages, the menu entry with its icon, and
# the package's copyright and changelog. The screenshot tool and the tests stay in the build.

# --version names the commit: only the programs link it (host/CMakeLists.txt).
target_link_libraries(norv-ensino PRIVATE ensino_commit)
target_link_libraries(norv-ensino-cli PRIVATE ensino_commit)
target_link_libraries(norv-ensino-demo PRIVATE ensino_host ensino_commit)

install(TARGETS norv-ensino norv-ensino-cli norv-ensino-demo
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Debian keeps manual pages and changelogs compressed, without names or dates in the gzip
# header (the package's files are then the same at every build).
set(ensino_pacote_dir ${CMAKE_BINARY_DIR}/pacote)
set(ensino_pacote_compactados)
function(ensino_compacta origem destino)
    add_custom_command(OUTPUT ${destino}
        COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" ${origem} ${destino}
        DEPENDS ${origem}
        VERBATIM)
    set(ensino_pacote_compactados ${ensino_pacote_compactados} ${destino} PARENT_SCOPE)
endfunction()

set(ensino_programas norv-ensino norv-ensino-cli norv-ensino-demo)
foreach(programa IN LISTS ensino_programas)
    ensino_compacta(${CMAKE_SOURCE_DIR}/docs/man/${programa}.1
                    ${ensino_pacote_dir}/man/${programa}.1.gz)
    install(FILES ${ensino_pacote_dir}/man/${programa}.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The changelog carries the package's version; its date is the commit's when scripts/package
# sets SOURCE_DATE_EPOCH (string(TIMESTAMP) follows it), else the configure time.
string(TIMESTAMP ENSINO_DATA_CHANGELOG "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENSINO_MANTENEDOR "Equipe do Módulo Ensino <modulo-ensino@norv.example>" CACHE STRING
    "Maintainer of the Debian package, as Name <address>")
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${ensino_pacote_dir}/changelog @ONLY)
ensino_compacta(${ensino_pacote_dir}/changelog ${ensino_pacote_dir}/changelog.gz)
add_custom_target(ensino_arquivos_pacote ALL DEPENDS ${ensino_pacote_compactados})

set(ensino_doc ${CMAKE_INSTALL_DATADIR}/doc/norv-ensino)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${ensino_pacote_dir}/changelog.gz
        DESTINATION ${ensino_doc})

install(FILES ${CMAKE_SOURCE_DIR}/packaging/norv-ensino.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(ensino_icones ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/icones/norv-ensino.svg
        DESTINATION ${ensino_icones}/scalable/apps)
foreach(lado 16 24 32 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/icones/norv-ensino-${lado}.png
            DESTINATION ${ensino_icones}/${lado}x${lado}/apps RENAME norv-ensino.png)
endforeach()

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME norv-ensino)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ENSINO_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ENSINO_MANTENEDOR}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The libraries the programs link (Qt, libxlsxwriter, the C++ runtime), with their versions, as
# dpkg-shlibdeps reads them from the binaries; then what they load by name at run time: the
# Firebird client that the settings file names and its embedded engine for local databases,
# Qt's pt_BR catalogue for its dialogs, the narrow font of the reports and the windows' font
# (with Liberation alone, fontconfig gives the windows Liberation Mono). Qt's platform plugins
# (xcb, offscreen) and print support come with libqt6gui6 and libqt6printsupport6.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libfbclient2, firebird3.0-server-core, qt6-translations-l10n, fonts-liberation, fonts-dejavu-core")
# On a Wayland desktop the program then opens its windows natively instead of through X.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
file(READ ${CMAKE_SOURCE_DIR}/packaging/descricao.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
include(CPack)
