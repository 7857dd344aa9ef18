# The browser build's settings, taken in before any target is made.
#
# The pictures and controls report failures as exceptions, caught inside;
# emscripten switches catching off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sDISABLE_EXCEPTION_CATCHING=0)

set(ZUNK_WEB_PREFIX "" CACHE PATH "libjpeg-turbo for the browser (scripts/web-toolchain --print-prefix)")
# Emscripten's toolchain finds libraries only under its roots.
if(ZUNK_WEB_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH "${ZUNK_WEB_PREFIX}")
endif()
include(cmake/ToolchainPrefix.cmake)
zunk_forget_old_prefix(ZUNK_WEB_PREFIX)
