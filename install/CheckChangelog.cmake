# debian/changelog must carry a version of its own; it has to be the project's.
file(STRINGS "${CHANGELOG}" first LIMIT_COUNT 1)
if(NOT first MATCHES "^zunk \\(([^)]+)\\) ")
  message(FATAL_ERROR "cannot read the version from ${CHANGELOG}: ${first}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "debian/changelog says ${CMAKE_MATCH_1}, the project version is ${VERSION}: "
                      "add a changelog entry (dch -v ${VERSION})")
endif()
