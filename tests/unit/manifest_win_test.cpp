// The manifest every program we build for Windows carries, as the system
// finds it in the program: this test program's own.
#include "windowsprogram.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <string_view>

namespace {

std::string OwnManifest()
{
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)); // RT_MANIFEST
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return std::string();
    return std::string(static_cast<const char*>(bytes), SizeofResource(nullptr, found));
}

TEST(Manifest, AsksForNoElevationAndNamesTheSupportedSystems)
{
    const std::string manifest = OwnManifest();
    ASSERT_FALSE(manifest.empty()) << "the program carries no manifest";
    EXPECT_EQ(ExecutionLevel(manifest), "asInvoker");

    // The identifiers Microsoft gives each system; without them a system runs
    // the program in the compatibility context of the oldest it knows.
    const std::size_t compatibility = manifest.find("<compatibility xmlns=\"urn:schemas-microsoft-com:compatibility.v1\">");
    ASSERT_NE(compatibility, std::string::npos) << manifest;
    const std::size_t end = manifest.find("</compatibility>", compatibility);
    ASSERT_NE(end, std::string::npos) << manifest;
    const std::string_view declared = std::string_view(manifest).substr(compatibility, end - compatibility);
    struct System {
        const char* name;
        const char* id;
    };
    for (const System& system : {System{"Windows 7", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"},
                                 System{"Windows 8", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"},
                                 System{"Windows 8.1", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}"},
                                 System{"Windows 10 and 11", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}}) {
        EXPECT_NE(declared.find(std::string("<supportedOS Id=\"") + system.id + "\"/>"), std::string_view::npos)
            << system.name;
    }
    // Nothing that would change the controls' look: no common controls 6.
    EXPECT_EQ(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
}

} // namespace
