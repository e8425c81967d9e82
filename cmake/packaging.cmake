# Installing and packaging. The desktop program lives in a folder of its own with readme.txt
# and the user guide beside it, since its help menu opens them from the program's folder; a
# link in the binary folder starts it by name. Then the icon, the menu entry, and a Debian
# package through CPack: `cpack -G DEB` in the build folder.
if(WIN32)
  set(zelmar_program_dir ${CMAKE_INSTALL_BINDIR})  # the two programs side by side
else()
  set(zelmar_program_dir ${CMAKE_INSTALL_LIBEXECDIR}/zelmar)
endif()
set(ZELMAR_PROGRAM_DIR ${zelmar_program_dir} CACHE STRING
    "Folder of the desktop program, its readme.txt and guide.html")

install(FILES docs/readme.txt docs/guide.html DESTINATION ${ZELMAR_PROGRAM_DIR})
install(DIRECTORY docs/images DESTINATION ${ZELMAR_PROGRAM_DIR} FILES_MATCHING PATTERN "*.png")
if(NOT WIN32)
  install(FILES src/gui/resources/zelmar.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES src/gui/resources/zelmar.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()

if(UNIX)
  file(RELATIVE_PATH zelmar_link_target /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${ZELMAR_PROGRAM_DIR}/zelmar)
  file(CREATE_LINK ${zelmar_link_target} ${CMAKE_BINARY_DIR}/zelmar-link SYMBOLIC)
  install(FILES ${CMAKE_BINARY_DIR}/zelmar-link DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME zelmar)
endif()

set(CPACK_PACKAGE_NAME zelmar)
set(CPACK_PACKAGE_VENDOR Zelmar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "composite column chart of a borehole as GIS exchange files")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Zelmar writes the composite column chart (1:200) of one borehole from a drilling workbook\n"
    "(.xls) and dialog fields as point (.wat) and line (.wal) exchange files for a desktop GIS.\n"
    "It brings the desktop program zelmar and the command line zelmar-cli.")
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows_package.cmake)
else()
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zelmar developers <zelmar@example.org>")
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # the libraries come from SHLIBDEPS; Qt's Chinese texts for the standard buttons are no library
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
endif()
include(CPack)
