# Installation rules and the Debian package (tools/package.sh builds it):
# the program and the data tool in bin/, the media in share/kopfwerk/ (where
# an installed program finds them without settings), the desktop entry, icon,
# AppStream metadata, manual pages, copyright and changelog. CPack's DEB
# generator makes the package; dpkg-shlibdeps computes the libraries it
# depends on from the binaries.
include(GNUInstallDirs)
set(kw_pkg ${CMAKE_SOURCE_DIR}/packaging)
set(kw_app_id de.haselob.KopfWerk)
set(kw_docdir ${CMAKE_INSTALL_DATADIR}/doc/kopfwerk)

# Only system libraries are linked: an installed binary needs no search path
# of its own (Qt's project setup would write one).
set_target_properties(kopfwerk kopfwerk-data PROPERTIES INSTALL_RPATH "")
install(TARGETS kopfwerk kopfwerk-data RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/media/BMP ${CMAKE_SOURCE_DIR}/media/WAV ${CMAKE_SOURCE_DIR}/media/HLP
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kopfwerk)
install(FILES ${CMAKE_SOURCE_DIR}/media/std.cfg ${CMAKE_SOURCE_DIR}/media/bmp.cfg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kopfwerk)
install(FILES ${kw_pkg}/${kw_app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${kw_pkg}/${kw_app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${kw_pkg}/icons/${kw_app_id}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 64 128 256)
  install(FILES ${kw_pkg}/icons/${kw_app_id}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${kw_app_id}.png)
endforeach()
install(FILES ${kw_pkg}/copyright DESTINATION ${kw_docdir})

# Manual pages and the changelog go in compressed, without a time stamp in
# the gzip header (reproducible).
find_program(KW_GZIP gzip)
set(kw_compressed "")
foreach(item "man/kopfwerk.1|man1|kopfwerk.1" "man/kopfwerk-data.1|man1|kopfwerk-data.1"
             "man/kopfwerk.de.1|de/man1|kopfwerk.1" "man/kopfwerk-data.de.1|de/man1|kopfwerk-data.1"
             "changelog|doc|changelog")
  string(REPLACE "|" ";" parts "${item}")
  list(GET parts 0 source)
  list(GET parts 1 place)
  list(GET parts 2 name)
  set(out ${CMAKE_BINARY_DIR}/packaging/${place}/${name}.gz)
  add_custom_command(OUTPUT ${out}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/${place}
                     COMMAND ${KW_GZIP} -9nc ${kw_pkg}/${source} > ${out}
                     DEPENDS ${kw_pkg}/${source} VERBATIM)
  list(APPEND kw_compressed ${out})
  if(place STREQUAL "doc")
    install(FILES ${out} DESTINATION ${kw_docdir})
  else()
    install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/${place})
  endif()
endforeach()
add_custom_target(kw_packaging_files ALL DEPENDS ${kw_compressed})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kopfwerk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Haselob")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "memory training for rehabilitation")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Kopf-Werk trains working memory and memory span, for example after a\nbrain injury: a trainee signs in as a detective and works through word\nsearch, picture search, a telephone switchboard and a memo protocol.\nResults are kept per trainee, charted, compared with earlier days and\nwritten as a report. The program speaks German.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kopf-Werk-Team <kopfwerk@haselob.de>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kopfwerk.haselob.de/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the binaries do not name: the fonts the screens are drawn with (DejaVu
# is the sans-serif the program measures its font scale against) and
# Qt's German texts for its own dialogs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, fonts-liberation2, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
