# The browser build's settings, taken in before any target is made.
#
# Qt for the browser hands every program it links two link settings that do
# not suit this game's programs: it switches exception catching off, since Qt
# itself is built without exceptions, while the pictures and controls throw
# and catch their own (never through Qt's frames); and it wraps each program
# in a module factory, which the page wants (and asks for itself) but the
# unit tests, run by Node as plain programs, do not.
find_package(Qt6 REQUIRED COMPONENTS Core)
get_target_property(_qt_link_options Qt6::Platform INTERFACE_LINK_OPTIONS)
list(FILTER _qt_link_options EXCLUDE REGEX "DISABLE_EXCEPTION_CATCHING|MODULARIZE|EXPORT_NAME")
set_target_properties(Qt6::Platform PROPERTIES INTERFACE_LINK_OPTIONS "${_qt_link_options}")
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(ZUNK_WEB_PREFIX "" CACHE PATH "Qt and libjpeg-turbo for the browser (scripts/web-toolchain --print-prefix)")
