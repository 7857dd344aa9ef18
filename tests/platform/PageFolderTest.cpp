// The page's file reading, with the page's side played here: the folder it
// hands over is an archive made by the test.
#include "Exceptions.h"
#include "FileReading.h"
#include "TarArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Holds a file with contents, an empty file and a folder (type '5'). The blocks come to 3072
// bytes: 1024 for b1.jpg, 512 each for the other two and 1024 for the end.
std::vector<unsigned char> PageArchive()
{
    TarArchive archive;
    archive.Add("b1.jpg", "flight").Add("empty.jpg", "").Add("frames", "", '5').End();
    return archive.Bytes();
}

int copies = 0;

}  // namespace

extern "C" {
// The copy gets no length, so into must have room for page_folder_size() bytes; both calls build
// the same archive, so they agree.
int page_folder_size() { return static_cast<int>(PageArchive().size()); }
void page_folder_copy(unsigned char* into)
{
    ++copies;
    const std::vector<unsigned char> bytes = PageArchive();
    std::copy(bytes.begin(), bytes.end(), into);
}
}

namespace {

std::string Read(const std::string& name)
{
    const std::vector<unsigned char> bytes = ReadWholeFile(name);
    return {bytes.begin(), bytes.end()};
}

TEST(PageFolder, ReadsTheFilesOfTheFolderThePageHandedOverOnce)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Read("b1.jpg"), "flight");
        EXPECT_EQ(Read("empty.jpg"), "");
    }
    // The count is not reset between tests, so all reads in the process must share one copy.
    EXPECT_EQ(copies, 1);
}

TEST(PageFolder, ANameThatIsNoFileOfItCannotBeOpened)
{
    for (const char* name : {"b2.jpg", "frames", "/b1.jpg", ""}) {
        try {
            ReadWholeFile(name);
            ADD_FAILURE() << name << " was read";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(e.what(), "Cannot open file " + std::string(name));
        }
    }
}

}  // namespace
