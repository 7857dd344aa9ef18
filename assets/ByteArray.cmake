# zunk_byte_array(FILE NAME OUT): appends to OUT a C++ array NAME holding the
# bytes of FILE, sixteen a line; stops when FILE is missing or empty.
function(zunk_byte_array _file _name _out)
  file(READ "${_file}" _hex HEX)
  if(_hex STREQUAL "")
    message(FATAL_ERROR "${_file} is missing or empty")
  endif()
  string(REGEX REPLACE "(..)" "0x\\1," _bytes "${_hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n" _bytes "${_bytes}")
  set(${_out} "${${_out}}constexpr unsigned char ${_name}[] = {\n${_bytes}\n};\n\n" PARENT_SCOPE)
endfunction()
