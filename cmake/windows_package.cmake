# The Windows package: both programs in bin/ with the guide beside them (the help menu opens it
# from the program's folder), the Qt and mingw run-time DLLs and the Qt plugins they load, the
# picture plugin in lib/zelmar, the sample workbook and the example project; `cpack -G "ZIP;NSIS"` makes a zip and an x64
# Unicode installer with start-menu entries, an uninstaller and the command line optionally on
# PATH.
install(FILES examples/sample-hole.xls examples/project.xlsx DESTINATION examples)
install(DIRECTORY examples/project DESTINATION examples)

if(ZELMAR_QT)
  get_target_property(zelmar_qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
  get_filename_component(zelmar_qt_bin ${zelmar_qt_core} DIRECTORY)
  get_filename_component(zelmar_qt_plugins ${zelmar_qt_bin}/../plugins ABSOLUTE)
  install(FILES ${zelmar_qt_bin}/Qt6Core.dll ${zelmar_qt_bin}/Qt6Gui.dll ${zelmar_qt_bin}/Qt6Widgets.dll
          DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${zelmar_qt_plugins}/platforms/qwindows.dll ${zelmar_qt_plugins}/platforms/qoffscreen.dll
          DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
  install(FILES ${zelmar_qt_plugins}/styles/qwindowsvistastyle.dll DESTINATION ${CMAKE_INSTALL_BINDIR}/styles)
  install(FILES ${zelmar_qt_plugins}/imageformats/qico.dll DESTINATION ${CMAKE_INSTALL_BINDIR}/imageformats)
  # the standard buttons in Chinese (scripts/windows/build-qt.sh puts them beside Qt)
  install(FILES ${zelmar_qt_bin}/../translations/qtbase_zh_CN.qm DESTINATION ${CMAKE_INSTALL_BINDIR}/translations)
endif()
if(ZELMAR_SHARED_RUNTIME)
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE path
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    install(FILES ${path} DESTINATION ${CMAKE_INSTALL_BINDIR})
  endforeach()
endif()

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME zelmar-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Zelmar)
set(CPACK_NSIS_EXECUTABLE ${PROJECT_SOURCE_DIR}/scripts/windows/makensis-x64.sh)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME "钻孔柱状图 Zelmar ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "钻孔柱状图 Zelmar")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/cmake/windows/zelmar.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/cmake/windows/zelmar.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME ${CMAKE_INSTALL_BINDIR}/zelmar.exe)
set(CPACK_NSIS_MENU_LINKS ${CMAKE_INSTALL_BINDIR}/zelmar.exe "钻孔柱状图" ${CMAKE_INSTALL_BINDIR}/guide.html "钻孔柱状图使用说明")
set(CPACK_NSIS_MODIFY_PATH ON)
# The desktop program writes into the folder it starts in until the user picks another one:
# from the start menu that is the documents folder (the public one when installed for all
# users), not the program's folder, where a user may not write. The entry is made again after
# CPack's, with that folder to start in.
set(CPACK_NSIS_CREATE_ICONS_EXTRA [=[
  SetOutPath '$DOCUMENTS'
  CreateShortCut '$SMPROGRAMS\$STARTMENU_FOLDER\钻孔柱状图.lnk' '$INSTDIR\bin\zelmar.exe'
  SetOutPath '$INSTDIR'
]=])
# A silent install (/S) leaves PATH as it is; /PATH=all or /PATH=user puts the command line on it
# for all users or the current one, as the options page would (an uninstall takes it off again).
# (CPack writes the value into its configuration as a quoted CMake string: "${" is escaped, and
# NSIS's own quotes are single ones.)
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS [=[
  \${GetParameters} $R0
  ClearErrors
  \${GetOptions} $R0 '/PATH=' $R1
  StrCmp $R1 'all' zelmar_path_all
  StrCmp $R1 'user' zelmar_path_user zelmar_path_done
  zelmar_path_all:
    !insertmacro MUI_INSTALLOPTIONS_WRITE 'NSIS.InstallOptions.ini' 'Field 2' 'State' '0'
    !insertmacro MUI_INSTALLOPTIONS_WRITE 'NSIS.InstallOptions.ini' 'Field 3' 'State' '1'
    Goto zelmar_path_done
  zelmar_path_user:
    !insertmacro MUI_INSTALLOPTIONS_WRITE 'NSIS.InstallOptions.ini' 'Field 2' 'State' '0'
    !insertmacro MUI_INSTALLOPTIONS_WRITE 'NSIS.InstallOptions.ini' 'Field 4' 'State' '1'
  zelmar_path_done:
]=])
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# CPack's uninstaller removes the key of the installed folder but leaves its parent; these run
# first, so the key goes here already.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [=[
  DeleteRegKey SHCTX 'Software\Zelmar\Zelmar'
  DeleteRegKey /ifempty SHCTX 'Software\Zelmar'
]=])
