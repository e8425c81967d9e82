if(WIN32)
  enable_language(RC)
endif()

# zelmar_windows_resources(TARGET DESCRIPTION): on Windows, gives a program its icon, the version
# resource and the manifest (the UTF-8 code page, long paths, the common controls of the
# system). The description is UTF-8, which windres reads as code page 65001.
function(zelmar_windows_resources target description)
  if(NOT WIN32)
    return()
  endif()
  set(ZELMAR_RC_DIR ${PROJECT_SOURCE_DIR}/cmake/windows)
  set(ZELMAR_RC_NAME ${target})
  set(ZELMAR_RC_DESCRIPTION ${description})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES COMPILE_FLAGS "-c 65001"
    OBJECT_DEPENDS "${ZELMAR_RC_DIR}/zelmar.ico;${ZELMAR_RC_DIR}/zelmar.manifest")
endfunction()
