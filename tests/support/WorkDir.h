#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A fresh folder of its own, the working directory while the object lives,
// then removed with all it holds. It starts empty or with copies of the
// game's frame files, which a test may then remove or spoil.
class ScopedWorkDir {
public:
    enum class Frames { Copied, None };
    explicit ScopedWorkDir(Frames frames = Frames::Copied);
    ~ScopedWorkDir();
    ScopedWorkDir(const ScopedWorkDir&) = delete;
    ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

    const std::filesystem::path& Path() const { return dir_; }
    void Write(const std::string& name, const std::string& bytes) const;
    void Remove(const std::string& name) const;

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

// Whole files, relative to the working directory; a failure throws.
std::vector<unsigned char> ReadBytes(const std::filesystem::path& name);
void WriteFile(const std::filesystem::path& name, const std::vector<unsigned char>& bytes);
void WriteFile(const std::filesystem::path& name, const std::string& text);
