#pragma once

// What every fuzz target shares, free of any toolkit: the invariant check,
// and for the targets of the portable core a temporary folder.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

// Stops the run when an invariant does not hold, so that libFuzzer keeps the
// input that broke it.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

// A folder of the fuzz target's own, under the temporary folder, removed
// when the target ends normally.
inline const std::string& CoreFuzzFolder()
{
    struct Folder {
        std::filesystem::path path;
        Folder()
        {
            std::random_device seed;
            std::mt19937_64 random(seed());
            std::error_code error;
            for (int attempt = 0; attempt < 100 && path.empty(); ++attempt) {
                const auto candidate = std::filesystem::temp_directory_path(error)
                                       / ("gamemenu-fuzz-" + std::to_string(random() % 1000000000000ULL));
                if (std::filesystem::create_directory(candidate, error))
                    path = candidate;
            }
            if (path.empty()) {
                std::fprintf(stderr, "cannot create a temporary folder\n");
                std::abort();
            }
        }
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    static const std::string name = folder.path.string();
    return name;
}

// Writes the input to a file of that folder and returns its full name.
inline std::string WriteCoreFuzzFile(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = CoreFuzzFolder() + "/" + name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
    return path;
}
