# Installs into a scratch root and checks that everything a desktop start
# needs landed where the launcher, the menu entry and the metadata look for it.
set(root "${BUILD_DIR}/install-check")
file(REMOVE_RECURSE "${root}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${root} ${CMAKE_COMMAND} --install "${BUILD_DIR}"
  RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "install failed")
endif()
foreach(file IN ITEMS "${PROGRAM}" "${LAUNCHER}" "${DATA_DIR}/b1.jpg" "${DATA_DIR}/b5.jpg" "${DATA_DIR}/d4.jpg"
                      "${DESKTOP_FILE}" "${METAINFO_FILE}" "${MAN_PAGE}")
  if(NOT EXISTS "${root}${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
# The error boxes take their title from the program's file name.
cmake_path(GET PROGRAM FILENAME program_name)
if(NOT program_name STREQUAL "zunk")
  message(FATAL_ERROR "the program is installed as ${program_name}, not zunk")
endif()
file(READ "${root}${LAUNCHER}" launcher)
if(NOT launcher MATCHES "cd \"${DATA_DIR}\"" OR NOT launcher MATCHES "exec \"${PROGRAM}\"")
  message(FATAL_ERROR "the launcher does not start the program in its frames' folder:\n${launcher}")
endif()
file(READ "${root}${DESKTOP_FILE}" entry)
if(NOT entry MATCHES "Exec=${LAUNCHER}\n" OR NOT entry MATCHES "Path=${DATA_DIR}\n")
  message(FATAL_ERROR "the menu entry does not use the launcher:\n${entry}")
endif()
file(READ "${root}${METAINFO_FILE}" metainfo)
if(NOT metainfo MATCHES "<id>${APP_ID}</id>" OR NOT metainfo MATCHES "desktop-id\">${APP_ID}.desktop<"
   OR NOT metainfo MATCHES "<release version=\"${VERSION}\"")
  message(FATAL_ERROR "the metadata does not name the id, the menu entry and the version:\n${metainfo}")
endif()
file(REMOVE_RECURSE "${root}")
