#include "tempdir.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

TempDir::TempDir()
    : previous_(fs::current_path())
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = base / ("gamemenu-test-" + std::to_string(random() % 1000000000000ULL));
        if (fs::create_directory(candidate)) {
            root_ = candidate;
            break;
        }
    }
    if (root_.empty())
        throw std::runtime_error("cannot create a temporary folder");
    path_ = PathUtf8(root_);
    fs::current_path(root_);
}

TempDir::~TempDir()
{
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(root_, ignored);
}

std::string TempDir::Absolute(const std::string& relative) const
{
    return path_ + "/" + relative;
}

void TempDir::Write(const std::string& relative, std::string_view bytes) const
{
    const fs::path path = root_ / Utf8Path(relative);
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush())
        throw std::runtime_error("cannot write " + PathUtf8(path));
}

void TempDir::MakeFolder(const std::string& relative) const
{
    fs::create_directories(root_ / Utf8Path(relative));
}

void TempDir::WriteSparse(const std::string& relative, std::uintmax_t size) const
{
    Write(relative, "");
    fs::resize_file(root_ / Utf8Path(relative), size);
}

std::string TempDir::Read(const std::string& relative) const
{
    std::ifstream file(root_ / Utf8Path(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
