# A toolchain prefix is named for its versions and options, so a new one
# comes under a new name. What find_package() and find_library() cached
# under the last one would keep the old libraries linked: forget it.
function(zunk_forget_old_prefix var)
  set(seen "_${var}_SEEN")
  set(old "$CACHE{${seen}}")
  if(old AND NOT old STREQUAL "${${var}}")
    get_property(names DIRECTORY PROPERTY CACHE_VARIABLES)
    foreach(name IN LISTS names)
      string(FIND "$CACHE{${name}}" "${old}/" at)
      if(at EQUAL 0)
        unset(${name} CACHE)
      endif()
    endforeach()
    message(STATUS "${var} changed: looking for its libraries again")
  endif()
  set(${seen} "${${var}}" CACHE INTERNAL "")
endfunction()
