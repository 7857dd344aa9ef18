/*
 * Builds small tar archives in memory, reads them back through PackedFolder and checks which names
 * Find returns and with what bytes. The damage cases share one parameterized test: each spoils the
 * second of three files in place before the folder is built, so the first must survive and the
 * other two must be gone.
 */
#include "PackedFolder.h"
#include "TarArchive.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A missing file gives "(none)", which keeps it apart from an empty one, whose text is "".
std::string Contents(const PackedFolder& folder, const std::string& name)
{
    const auto file = folder.Find(name);
    return file ? std::string(file->begin(), file->end()) : "(none)";
}

TEST(PackedFolder, FindsEachRegularFileByItsNameInTheArchive)
{
    TarArchive archive;
    archive.Add("b1.jpg", "first")
        .Add("empty.jpg", "")
        .Add("frames", "", '5')
        .Add("link.jpg", "", '2')
        .Add("./dotted.jpg", "dot")
        .Add("b2.jpg", std::string(700, 'x'))  // longer than a block
        .Add("deep.jpg", "deep", '0', "some/folder")
        .Add("b1.jpg", "replaced")
        .End();
    const PackedFolder folder(archive.Bytes());
    EXPECT_EQ(Contents(folder, "b1.jpg"), "replaced");  // the later entry, as unpacking gives
    EXPECT_EQ(Contents(folder, "empty.jpg"), "");
    EXPECT_EQ(Contents(folder, "b2.jpg"), std::string(700, 'x'));
    EXPECT_EQ(Contents(folder, "dotted.jpg"), "dot");
    EXPECT_EQ(Contents(folder, "some/folder/deep.jpg"), "deep");
    // Type '5' is a directory and '2' a symbolic link, so neither counts as a file; names are
    // case-sensitive, and deep.jpg is found only with its folder in front.
    for (const char* absent : {"frames", "link.jpg", "B1.JPG", "b3.jpg", "", "deep.jpg"})
        EXPECT_FALSE(folder.Find(absent)) << absent;
}

// A damaged archive keeps the files before the damage and none after it.
struct Damage {
    const char* what;
    // Spoils the bytes of an archive of three files; at is where the
    // second one's header starts.
    std::function<void(std::vector<unsigned char>& bytes, std::size_t at)> spoil;
};

// GoogleTest prints a failing parameter with this, in place of its raw bytes.
std::ostream& operator<<(std::ostream& out, const Damage& damage) { return out << damage.what; }

class DamagedArchive : public testing::TestWithParam<Damage> {};

TEST_P(DamagedArchive, KeepsTheFilesBeforeTheDamage)
{
    TarArchive archive;
    archive.Add("before.jpg", "kept").Add("spoilt.jpg", "contents");
    // Taken before after.jpg is added, while the last header is still that of spoilt.jpg.
    const std::size_t at = archive.LastHeader();
    archive.Add("after.jpg", "lost").End();
    GetParam().spoil(archive.Bytes(), at);
    const PackedFolder folder(archive.Bytes());
    EXPECT_EQ(Contents(folder, "before.jpg"), "kept");
    EXPECT_FALSE(folder.Find("spoilt.jpg"));
    EXPECT_FALSE(folder.Find("after.jpg"));
}

INSTANTIATE_TEST_SUITE_P(PackedFolder, DamagedArchive,
    testing::Values(Damage {"a wrong checksum", [](auto& bytes, std::size_t at) { bytes[at + 1] ^= 1; }},
        Damage {"another format",
            [](auto& bytes, std::size_t at) {
                bytes[at + 257] = 'x';
                // Sealed again after the change, so that the format and not the checksum is what
                // fails.
                TarArchive::Seal(bytes, at);
            }},
        // Base-256, which no file of a page needs.
        Damage {"a size that is no octal number",
            [](auto& bytes, std::size_t at) {
                bytes[at + 124] = 0x80;
                TarArchive::Seal(bytes, at);
            }},
        Damage {"contents past the end", [](auto& bytes, std::size_t at) { bytes.resize(at + 512 + 3); }},
        Damage {"a cut header", [](auto& bytes, std::size_t at) { bytes.resize(at + 100); }}));

TEST(PackedFolder, TakesALastFileWhosePaddingIsCutOff)
{
    TarArchive archive;
    archive.Add("b1.jpg", "first");
    // One header block and the 5 bytes of "first": neither padding nor end blocks follow.
    archive.Bytes().resize(PackedFolder::BlockSize + 5);
    EXPECT_EQ(Contents(PackedFolder(archive.Bytes()), "b1.jpg"), "first");
}

TEST(PackedFolder, NothingIsNoFiles)
{
    // No bytes, two zero blocks (tar's end mark), and 300 bytes, too few for a header.
    for (const std::vector<unsigned char>& bytes : {std::vector<unsigned char> {},
             std::vector<unsigned char>(1024, 0), std::vector<unsigned char>(300, 'x')})
        EXPECT_FALSE(PackedFolder(bytes).Find("b1.jpg"));
}

}  // namespace
