/*
 * Gives a test a temporary folder as its working directory, and reads and writes whole files. The
 * constructor notes the current directory, makes the folder, fills it if asked and enters it last;
 * the destructor goes back first and then deletes. The working directory belongs to the whole
 * process, so objects whose lives overlap must end in the reverse order of their making.
 */
#include "WorkDir.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace {

// create_directory fails on a name another test process took meanwhile, and
// the next name is tried.
std::filesystem::path MakeFreshFolder()
{
    std::random_device seed;
    std::mt19937 names(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto candidate
            = std::filesystem::temp_directory_path() / ("zunk-test-" + std::to_string(names()));
        if (std::filesystem::create_directory(candidate))
            return candidate;
    }
    throw std::runtime_error("cannot make a temporary folder");
}

}  // namespace

ScopedWorkDir::ScopedWorkDir(Frames frames)
    : previous_(std::filesystem::current_path()),
      dir_(MakeFreshFolder())
{
    if (frames == Frames::Copied) {
        // The copying comes before the change of directory, so a relative ZUNK_FRAMES_DIR is still
        // looked up from the old one.
        for (const auto& entry : std::filesystem::directory_iterator(ZUNK_FRAMES_DIR))
            std::filesystem::copy_file(entry.path(), dir_ / entry.path().filename());
    }
    std::filesystem::current_path(dir_);
}

ScopedWorkDir::~ScopedWorkDir()
{
    // The overloads that take an error code do not throw file system errors, which must not leave
    // a destructor. Going back comes before deleting, because some systems refuse to remove a
    // directory that is in use as the current one.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(dir_, ignored);
}

void ScopedWorkDir::Write(const std::string& name, const std::string& bytes) const
{
    WriteFile(dir_ / name, bytes);
}

void ScopedWorkDir::Remove(const std::string& name) const { std::filesystem::remove(dir_ / name); }

std::vector<unsigned char> ReadBytes(const std::filesystem::path& name)
{
    std::ifstream in(name, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + name.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& name, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + name.string());
}

void WriteFile(const std::filesystem::path& name, const std::string& text)
{
    WriteFile(name, std::vector<unsigned char>(text.begin(), text.end()));
}
