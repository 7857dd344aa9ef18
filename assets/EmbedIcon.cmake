# Writes OUTPUT, a C++ file holding the icon's PNG files of ICON_DIR at the SIZES given as byte
# arrays behind IconPictures.h. Run by the build with cmake -P whenever one changes.

set(_text "// Generated from assets/icon by EmbedIcon.cmake; do not edit.\n\n")
string(APPEND _text "#include \"IconPictures.h\"\n\nnamespace zunk::assets {\nnamespace {\n\n")
set(_spans "")
foreach(_size IN LISTS SIZES)
  set(_file "${ICON_DIR}/zunk-${_size}.png")
  file(READ "${_file}" _hex HEX)
  if(_hex STREQUAL "")
    message(FATAL_ERROR "${_file} is missing or empty")
  endif()
  string(REGEX REPLACE "(..)" "0x\\1," _bytes "${_hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n" _bytes "${_bytes}")
  string(APPEND _text "constexpr unsigned char kIcon${_size}[] = {\n${_bytes}\n};\n\n")
  string(APPEND _spans "    std::span<const unsigned char>(kIcon${_size}),\n")
endforeach()
string(APPEND _text "constexpr std::span<const unsigned char> kIcons[] = {\n${_spans}};\n\n")
string(APPEND _text [=[} // namespace

std::span<const std::span<const unsigned char>> IconPictures() { return kIcons; }

} // namespace zunk::assets
]=])

file(WRITE "${OUTPUT}" "${_text}")
