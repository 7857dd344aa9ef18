# Writes OUTPUT, a C++ file holding the icon's PNG files of ICON_DIR at the SIZES given as byte
# arrays behind IconPictures.h. Run by the build with cmake -P whenever one changes.

include("${CMAKE_CURRENT_LIST_DIR}/ByteArray.cmake")

set(_text "// Generated from assets/icon by EmbedIcon.cmake; do not edit.\n\n")
string(APPEND _text "#include \"IconPictures.h\"\n\nnamespace zunk::assets {\nnamespace {\n\n")
set(_spans "")
foreach(_size IN LISTS SIZES)
  zunk_byte_array("${ICON_DIR}/zunk-${_size}.png" kIcon${_size} _text)
  string(APPEND _spans "    std::span<const unsigned char>(kIcon${_size}),\n")
endforeach()
string(APPEND _text "constexpr std::span<const unsigned char> kIcons[] = {\n${_spans}};\n\n")
string(APPEND _text [=[} // namespace

std::span<const std::span<const unsigned char>> IconPictures() { return kIcons; }

} // namespace zunk::assets
]=])

file(WRITE "${OUTPUT}" "${_text}")
