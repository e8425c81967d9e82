# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix thread model: the win32
# one has no std::thread). The libraries come from ZELMAR_WINDOWS_DEPS, the folder that
# scripts/windows/build-deps.sh fills from Debian's source packages; tests and the programs run
# under wine in a prefix of the build folder's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZELMAR_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELMAR_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELMAR_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELMAR_MINGW}-windres)

if(NOT ZELMAR_WINDOWS_DEPS)
  if(DEFINED ENV{ZELMAR_WINDOWS_DEPS})
    set(ZELMAR_WINDOWS_DEPS $ENV{ZELMAR_WINDOWS_DEPS})
  else()
    get_filename_component(ZELMAR_WINDOWS_DEPS ${CMAKE_CURRENT_LIST_DIR}/../build/windows-deps/prefix ABSOLUTE)
  endif()
endif()
set(ZELMAR_WINDOWS_DEPS ${ZELMAR_WINDOWS_DEPS} CACHE PATH "Prefix of the Windows builds of the dependencies")
# Qt (scripts/windows/build-qt.sh) lies beside them, for the desktop program.
get_filename_component(zelmar_windows_qt ${ZELMAR_WINDOWS_DEPS}/../qt6 ABSOLUTE)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZELMAR_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH ${ZELMAR_WINDOWS_DEPS} ${zelmar_windows_qt} /usr/${ZELMAR_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config looks only at the dependencies' prefix, never at the machine's own libraries.
set(ENV{PKG_CONFIG_LIBDIR} ${ZELMAR_WINDOWS_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The command line and the tests link the C and C++ run-time statically: they need only system
# DLLs. Qt and the programs on it share the mingw run-time DLLs instead (ZELMAR_SHARED_RUNTIME).
if(NOT ZELMAR_SHARED_RUNTIME)
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZELMAR_SHARED_RUNTIME)

get_filename_component(zelmar_wine_run ${CMAKE_CURRENT_LIST_DIR}/../scripts/windows/wine-run.sh ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${zelmar_wine_run} ${CMAKE_BINARY_DIR}/wine)
# Programs on the run-time DLLs find them, and Qt's, where they lie (Qt its plugins beside its
# DLLs).
if(ZELMAR_SHARED_RUNTIME)
  set(zelmar_winepath ${zelmar_windows_qt}/bin)
  foreach(dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE dll_path
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(dll_dir ${dll_path} DIRECTORY)
    get_filename_component(dll_dir ${dll_dir} REALPATH)
    string(APPEND zelmar_winepath :${dll_dir})
  endforeach()
  set(CMAKE_CROSSCOMPILING_EMULATOR env ZELMAR_WINEPATH=${zelmar_winepath} ${CMAKE_CROSSCOMPILING_EMULATOR})
endif()
