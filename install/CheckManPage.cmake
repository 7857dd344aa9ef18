# The manual page tells what a shell user needs: the options and what they
# print, the exit status, the full path of the command for those whose PATH
# lacks its folder (root's, sudo's), and the licence (PART text); and man
# reads it without a warning, as lintian does (PART reading). Without man
# the reading is not checked, and says so: its test counts as skipped.
if(PART STREQUAL "reading")
  find_program(MAN man)
  if(NOT MAN)
    message("man is not installed: the manual page's reading is not checked")
    return()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80
                          ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z "${MAN_PAGE}"
    OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE failed)
  if(failed OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man warns about the manual page:\n${warnings}")
  endif()
  return()
endif()

file(READ "${MAN_PAGE}" page)
cmake_path(GET LAUNCHER PARENT_PATH launcher_dir)
foreach(wanted IN ITEMS
    ".SH OPTIONS" ".BR \\-h" "\\-\\-help" ".BR \\-v" "\\-\\-version" "zunk ${VERSION}" "\\-platform"
    ".SH EXIT STATUS" "cannot open display"
    ".SH NOTES" ".IR ${LAUNCHER} ." "${launcher_dir}" "root"
    ".SH COPYRIGHT" "The ZUNK!!! developers" "MIT")
  string(FIND "${page}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the manual page lacks \"${wanted}\"")
  endif()
endforeach()
