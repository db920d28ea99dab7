#include "autoruncheck.h"

#include "installerdocument.h"

#include "bytes.h"
#include "collectionfolder.h"
#include "filechecks.h"
#include "inifilecheck.h"
#include "process.h"
#include "sectionchecks.h"
#include "stringlist.h"
#include "unicode.h"
#include "windowsname.h"
#include "windowsprogram.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace {

const std::string kFile = "./autorun.inf";

// The keys Windows reads in [autorun]; "shell\VERB" and "shell\VERB\command"
// name verbs of the disc's menu.
const std::vector<std::string> kAutorunKeys = {"open", "shellexecute", "icon", "label", "action", "shell",
                                               "useautoplay"};

// Joliet, the part of a disc that Windows reads, holds names of up to 64
// UTF-16 units and none of these characters.
constexpr std::size_t kLongestDiscName = 64;
constexpr const char* kCharactersNoDiscHolds = "*/:;?\\";

// The program a command line of open= names: up to its first blank, or
// within its quotes; then found from the root.
std::string CommandProgram(const std::string& line)
{
    if (line.starts_with('"')) {
        const std::size_t close = line.find('"', 1);
        return line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    return line.substr(0, line.find_first_of(" \t"));
}

std::string RootName(const std::string& name)
{
    std::string trimmed = name;
    while (trimmed.starts_with('\\') || trimmed.starts_with('/'))
        trimmed.erase(0, 1);
    return "./" + trimmed;
}

void CheckOpen(CheckContext& context, const std::string& key, const std::string& value)
{
    const std::string program = CommandProgram(value);
    if (program.empty()) {
        context.Report(Severity::Error, "autorun-open", kFile, {},
                       "Key \"" + key + "\" names no program: the disc starts nothing");
        return;
    }
    const std::string name = RootName(program);
    if (!ProgramFileExists(name)) {
        context.Report(Severity::Error, "autorun-open", kFile, {},
                       "Key \"" + key + "\" names " + Quoted(program)
                           + ", which the collection does not hold: the disc starts nothing");
        return;
    }
    // Only Windows reads this file: "\" and any letter case are its own.
    const std::string file = ResolveWindowsName(name);
    if (!SameTextIgnoringCase(key, "open") || ReadWindowsProgramFile(file))
        return;
    // A package or a shortcut is named for what it is, as a game's
    // installer is: Windows opens it only through shellexecute=.
    if (const std::optional<InstallerDocument> document = ReadInstallerDocumentFile(file)) {
        context.Report(Severity::Error, "autorun-open", kFile, {},
                       "Key \"open\" names " + Quoted(program) + ", which is " + DocumentKindName(document->kind)
                           + ", not a program: the disc starts nothing (Windows opens it through the program "
                             "registered for it only when shellexecute= names it)",
                       0, "shellexecute=" + value);
        return;
    }
    context.Report(Severity::Error, "autorun-open", kFile, {},
                   "Key \"open\" names " + Quoted(program) + ", which is not a Windows program: the disc starts "
                                                             "nothing (shellexecute= opens other files)");
}

// "file" or "file,index": an icon file (index 0), or a program whose icon
// at that index (counted from 0; a negative one is a resource id) exists.
void CheckIcon(CheckContext& context, const std::string& value)
{
    std::string name = value;
    long index = 0;
    const std::size_t comma = value.rfind(',');
    if (comma != std::string::npos) {
        const std::string number = value.substr(comma + 1);
        char* end = nullptr;
        index = std::strtol(number.c_str(), &end, 10);
        if (number.empty() || *end != '\0') {
            context.Report(Severity::Error, "autorun-icon", kFile, {},
                           "Key \"icon\": " + Quoted(number) + " is no icon index: Windows shows no icon");
            return;
        }
        name = value.substr(0, comma);
    }
    const std::string root = RootName(CommandProgram(name));
    if (!ProgramFileExists(root)) {
        context.Report(Severity::Error, "autorun-icon", kFile, {},
                       "Key \"icon\" names " + Quoted(name) + ", which is not in the collection: Windows shows no "
                                                              "icon");
        return;
    }
    const std::string file = ResolveWindowsName(root);
    if (const std::optional<WindowsProgramFacts> program = ReadWindowsProgramFile(file)) {
        const std::vector<std::uint32_t>& ids = program->iconIds;
        // Resource ids are 16-bit.
        const bool found = index >= 0 ? static_cast<std::size_t>(index) < ids.size()
                                      : index >= -0xFFFF
                                            && std::find(ids.begin(), ids.end(), static_cast<std::uint32_t>(-index))
                                                   != ids.end();
        if (!found)
            context.Report(Severity::Error, "autorun-icon", kFile, {},
                           "Key \"icon\": " + Quoted(name) + " has " + std::to_string(ids.size())
                               + " icons, none at " + std::to_string(index) + ": Windows shows no icon");
        return;
    }
    std::ifstream stream(Utf8Path(InCollectionFolder(file)), std::ios::binary);
    std::string head(6, '\0');
    stream.read(head.data(), 6);
    const bool isIcon = stream.gcount() == 6 && head.compare(0, 4, std::string("\0\0\1\0", 4)) == 0
                        && LittleEndian16(head, 4) > 0;
    if (!isIcon)
        context.Report(Severity::Error, "autorun-icon", kFile, {},
                       "Key \"icon\" names " + Quoted(name) + ", which is neither an icon file nor a Windows program: "
                                                              "Windows shows no icon");
    else if (index != 0)
        context.Report(Severity::Error, "autorun-icon", kFile, {},
                       "Key \"icon\": an icon file holds one icon, at 0, not at " + std::to_string(index)
                           + ": Windows shows no icon");
}

// Names that the disc's Joliet part would shorten or change: the menu would
// not find the files so named.
void CheckDiscNames(CheckContext& context)
{
    std::error_code error;
    const std::filesystem::path root = Utf8Path(InCollectionFolder("."));
    std::filesystem::recursive_directory_iterator entries(root, error);
    for (; !error && entries != std::filesystem::recursive_directory_iterator(); entries.increment(error)) {
        const std::u8string utf8 = entries->path().filename().u8string();
        const std::string name(utf8.begin(), utf8.end());
        // Named as the collection names its files: from its root.
        const std::u8string whole = ("." / entries->path().lexically_relative(root)).generic_u8string();
        const std::string path(whole.begin(), whole.end());
        std::size_t units = 0;
        for (std::size_t at = 0; at < name.size();) {
            const Utf8Step step = DecodeUtf8At(name, at);
            units += step.valid && step.codePoint > 0xFFFF ? 2 : 1;
            at += step.length;
        }
        std::string problem;
        if (units > kLongestDiscName)
            problem = "is " + std::to_string(units) + " characters long, and a disc holds at most "
                      + std::to_string(kLongestDiscName);
        for (const char c : name) {
            if (static_cast<unsigned char>(c) < 0x20 || std::string_view(kCharactersNoDiscHolds).find(c) != std::string_view::npos) {
                problem = "holds a character a disc cannot hold (a control character or one of "
                          + std::string(kCharactersNoDiscHolds) + ")";
                break;
            }
        }
        if (!problem.empty())
            context.Report(Severity::Error, "disc-name", path, {},
                           "The name " + Quoted(name) + " " + problem
                               + ": on the disc it is changed, and the menu does not find it");
    }
}

} // namespace

void CheckAutorun(CheckContext& context)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(Utf8Path(InCollectionFolder(ResolveWindowsName(kFile))), error))
        return;
    const std::optional<IniOutline> outline =
        ReadIniOutline(context, kFile, "so Windows starts nothing when the disc is inserted");
    if (!outline)
        return;

    const SectionGroup* autorun = nullptr;
    const std::vector<SectionGroup> groups = GroupSections(*outline);
    for (const SectionGroup& group : groups) {
        if (FoldedName(group.First().name) == FoldedName("autorun"))
            autorun = &group;
    }
    if (!autorun) {
        context.Report(Severity::Error, "autorun-section", kFile, {},
                       "No [autorun] section: Windows starts nothing when the disc is inserted");
        return;
    }

    // Verbs of the disc's menu ("shell\install\command") are keys too.
    std::vector<std::string> known = kAutorunKeys;
    for (const IniKeyLine& line : autorun->First().keys) {
        const std::string folded = FoldedName(line.key);
        if (folded.starts_with("shell\\"))
            known.push_back(line.key);
    }
    CheckSectionStructure(context, kFile, {}, *autorun, known);

    const TStringList values(SectionLines(*autorun));
    const std::string open = values.Values("open");
    const std::string shellExecute = values.Values("shellexecute");
    if (!open.empty())
        CheckOpen(context, "open", open);
    else if (!shellExecute.empty())
        CheckOpen(context, "shellexecute", shellExecute);
    else
        context.Report(Severity::Error, "autorun-open", kFile, {},
                       "No \"open\" key in [autorun]: the disc starts nothing; write open=gamemenu.exe", 0,
                       "open=gamemenu.exe");
    if (const std::string icon = values.Values("icon"); !icon.empty())
        CheckIcon(context, icon);
    if (values.Values("label").empty())
        context.Report(Severity::Warning, "autorun-label", kFile, {},
                       "No \"label\" key in [autorun]: Windows shows the disc by its volume name");
    CheckDiscNames(context);
}
