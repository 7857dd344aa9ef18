#include "FileReading.h"

#include "Exceptions.h"
#include "PackedFolder.h"

// The page's side, in FileReadingWeb.js: the bytes of the folder the page
// fetched beside the program (zunk.data), none when it has none.
extern "C" {
int page_folder_size();
void page_folder_copy(unsigned char* into);
}

namespace {

// In a page the working folder is the one packed with it, read once into
// the program: no file system of the browser's is asked at every step.
const PackedFolder& PageFolder()
{
    static const PackedFolder folder([] {
        std::vector<unsigned char> bytes(static_cast<std::size_t>(page_folder_size()));
        page_folder_copy(bytes.data());
        return bytes;
    }());
    return folder;
}

}  // namespace

std::vector<unsigned char> ReadWholeFile(const std::string& fileName)
{
    const auto file = PageFolder().Find(fileName);
    if (!file)
        throw EFOpenError(fileName);
    return {file->begin(), file->end()};
}
