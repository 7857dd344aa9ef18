# Cross-building for Windows on Debian: the mingw-w64 compilers (posix thread
# model), the static Qt and libjpeg-turbo that scripts/windows-toolchain
# builds (ZUNK_WINDOWS_PREFIX), and Wine to run the tests. Qt's host tools
# (moc, rcc, uic) come from the Debian Qt of the same version. The program's
# build and scripts/windows-toolchain's builds of libjpeg-turbo and Qt (into
# that prefix) all take this file, so they find the same things.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${_triplet}-g++)
set(CMAKE_RC_COMPILER ${_triplet}-windres)

if(NOT ZUNK_WINDOWS_PREFIX)
  set(ZUNK_WINDOWS_PREFIX "$ENV{ZUNK_WINDOWS_PREFIX}")
endif()
if(NOT ZUNK_WINDOWS_PREFIX)
  message(FATAL_ERROR "ZUNK_WINDOWS_PREFIX: the folder scripts/windows-toolchain installed Qt into")
endif()
# Passed on to the compiler checks, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZUNK_WINDOWS_PREFIX)

# Without these the host's headers and libraries leak into the build.
set(CMAKE_FIND_ROOT_PATH "${ZUNK_WINDOWS_PREFIX};/usr/${_triplet}")
set(CMAKE_PREFIX_PATH "${ZUNK_WINDOWS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH OUTPUT_VARIABLE _multiarch
  OUTPUT_STRIP_TRAILING_WHITESPACE)
set(QT_HOST_PATH "/usr" CACHE PATH "Qt's host tools")
set(QT_HOST_PATH_CMAKE_DIR "/usr/lib/${_multiarch}/cmake" CACHE PATH "Qt's host tools' CMake packages")

# The tests run under Wine, through a wrapper that keeps its own prefix.
get_filename_component(_zunk_source "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${_zunk_source}/scripts/wine-run")
