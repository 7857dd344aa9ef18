# Writes OUTPUT, a C++ file holding the stored JPEGs of STORED_DIR as byte arrays behind the
# accessors of StoredPictures.h. Run by the build with cmake -P whenever a picture changes.

include("${CMAKE_CURRENT_LIST_DIR}/ByteArray.cmake")

set(_names background bird1 bird2 bird3)
set(_arrays kBackground kBird1 kBird2 kBird3)

set(_text "// Generated from assets/stored by EmbedPictures.cmake; do not edit.\n\n")
string(APPEND _text "#include \"StoredPictures.h\"\n\nnamespace zunk::assets {\nnamespace {\n\n")
foreach(_name _array IN ZIP_LISTS _names _arrays)
  zunk_byte_array("${STORED_DIR}/${_name}.jpg" ${_array} _text)
endforeach()
string(APPEND _text [=[} // namespace

std::span<const unsigned char> Background() { return kBackground; }

std::span<const unsigned char> Bird(int n)
{
    switch (n) {
    case 1:
        return kBird1;
    case 2:
        return kBird2;
    case 3:
        return kBird3;
    default:
        return {};
    }
}

} // namespace zunk::assets
]=])

file(WRITE "${OUTPUT}" "${_text}")
