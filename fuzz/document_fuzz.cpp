// What a file offered as an installer is when it is no program (a Windows
// Installer package, a shortcut), read from arbitrary bytes: the reader
// stays within the bytes whatever the structures claim, and what it gives
// is UTF-8 text.

#include "fuzzcore.h"
#include "installerdocument.h"
#include "unicode.h"

#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const FileReader read = [&bytes](std::uint64_t offset, std::size_t length) {
        return offset >= bytes.size() ? std::string() : bytes.substr(static_cast<std::size_t>(offset), length);
    };
    const std::optional<InstallerDocument> document = ReadInstallerDocument(read);
    if (!document)
        return 0;
    FUZZ_CHECK(IsValidUtf8(document->target));
    FUZZ_CHECK(IsValidUtf8(document->relativeTarget));
    FUZZ_CHECK(IsValidUtf8(document->arguments));
    const bool compound = std::string_view(bytes).starts_with(std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    const bool compoundKind = document->kind == DocumentKind::InstallerPackage
                              || document->kind == DocumentKind::InstallerPatch
                              || document->kind == DocumentKind::CompoundFile;
    FUZZ_CHECK(compound == compoundKind);
    if (compound)
        FUZZ_CHECK(document->target.empty() && document->arguments.empty());
    return 0;
}
