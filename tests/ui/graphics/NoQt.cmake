# Fails when a file of ${DIR} names Qt: an include, a class, a helper or a
# target. The pictures are drawn by whichever screen side runs them.
file(GLOB files LIST_DIRECTORIES false "${DIR}/*")
set(found "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines REGEX "(^|[^A-Za-z0-9_])(Q[A-Z][A-Za-z]*|q[A-Z][a-z]+|Qt[0-9]*::|QT_)")
  foreach(line IN LISTS lines)
    string(APPEND found "\n${file}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Qt in ${DIR}:${found}")
endif()
