#include "cataloguecheck.h"

#include "composepath.h"
#include "datafolder.h"
#include "exception.h"
#include "filechecks.h"
#include "gamekeys.h"
#include "inifilecheck.h"
#include "listorder.h"
#include "menulayout.h"
#include "picturequeue.h"
#include "programcheck.h"
#include "sectionchecks.h"
#include "stringlist.h"
#include "titlechecks.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

struct KeyEffect {
    const char* key;
    const char* whenMissing; // what the menu then does
};

// Every key the menu reads from a game's section, and what it does without it.
constexpr KeyEffect KeyEffects[] = {
    {GameKey::Size, "the space label is blank"},
    {GameKey::Type, "the type label is blank"},
    {GameKey::Path, "the game's files are looked for in the root folder"},
    {GameKey::Info, "no description can load"},
    {GameKey::Pic, "no screenshot can load"},
    {GameKey::Installer, "Install Game starts nothing"},
};
static_assert(std::size(KeyEffects) == GameKeys.size(), "every key the menu reads has its effect");

std::vector<std::string> GameKeyNames()
{
    return std::vector<std::string>(GameKeys.begin(), GameKeys.end());
}

int KeyLine(const SectionGroup* group, const std::string& key)
{
    if (group) {
        for (const IniKeyLine& line : group->First().keys) {
            if (SameTextIgnoringCase(line.key, key))
                return line.line;
        }
    }
    return 0;
}

// One game's checks, in three parts so that its screenshot can be decoded
// on another thread: everything before the screenshot, the screenshot's
// path, and the installer.
class GameCheck {
public:
    GameCheck(const std::string& title, const SectionGroup* group)
        : title_(title), group_(group), record_(group ? SectionLines(*group) : std::vector<std::string>{})
    {
    }

    const std::string& Title() const { return title_; }

    void CheckBeforePicture(CheckContext& context) const
    {
        const int line = group_ ? group_->First().line : 0;
        CheckTitle(context, Catalogue, title_, line);
        if (group_)
            CheckSectionStructure(context, Catalogue, title_, *group_, GameKeyNames());
        CheckKeys(context, line);
        if (const auto info = Compose(context, GameKey::Info))
            CheckTextFile(context, *info, title_);
    }

    std::optional<std::string> PicturePath(CheckContext& context) const { return Compose(context, GameKey::Pic); }

    void CheckAfterPicture(CheckContext& context) const
    {
        if (const auto installer = Compose(context, GameKey::Installer))
            CheckProgram(context, *installer, title_);
    }

private:
    inline static const std::string Catalogue = DataFolder::Catalogue;

    bool Written(const char* key) const
    {
        for (int i = 0; i < record_.Count(); ++i) {
            const std::string entry = record_.Get(i);
            if (SameTextIgnoringCase(std::string_view(entry).substr(0, entry.find('=')), key))
                return true;
        }
        return false;
    }

    void CheckKeys(CheckContext& context, int line) const
    {
        for (const auto& [key, whenMissing] : KeyEffects) {
            if (!Written(key)) {
                context.Report(Severity::Warning, "missing-key", Catalogue, title_,
                               "No \"" + std::string(key) + "\" key: " + whenMissing, line);
            } else if ((std::string_view(key) == GameKey::Size || std::string_view(key) == GameKey::Type)
                       && record_.Values(key).empty()) {
                context.Report(Severity::Warning, "empty-value", Catalogue, title_,
                               "Key \"" + std::string(key) + "\" is empty: " + whenMissing, KeyLine(group_, key));
            }
        }
    }

    // The game's folder and the file named by key, as the menu composes
    // them; an error and nothing when ComposePath refuses them.
    std::optional<std::string> Compose(CheckContext& context, const char* key) const
    {
        const std::string folder = record_.Values(GameKey::Path);
        const std::string file = record_.Values(key);
        try {
            ComposePath(folder, file);
            return PathBufferText();
        } catch (const Exception& error) {
            const bool nulInFolder = folder.find('\0') != std::string::npos;
            const bool nul = nulInFolder || file.find('\0') != std::string::npos;
            context.Report(Severity::Error, nul ? "path-nul" : "path-too-long", Catalogue, title_,
                           error.Message() + " (keys \"path\" and \"" + key + "\")",
                           KeyLine(group_, nulInFolder ? GameKey::Path : key));
            return std::nullopt;
        }
    }

    const std::string& title_;
    const SectionGroup* group_;
    TStringList record_;
};

// A game's findings, kept apart until all games are checked.
struct GameFindings {
    CheckResult beforePicture;
    CheckResult picture;
    CheckResult afterPicture;
};

void CheckScreenshot(const PictureQueue::Job& job)
{
    EncodingTally none; // pictures have no encoding
    CheckContext context{*job.findings, none};
    static const std::string area = "the menu stretches it to its " + std::to_string(MenuLayout::ScreenshotWidth)
        + " x " + std::to_string(MenuLayout::ScreenshotHeight) + " area";
    CheckPictureFile(context, job.path, job.game, MenuLayout::ScreenshotWidth, MenuLayout::ScreenshotHeight, area);
}

void CheckGames(CheckContext& context, const std::vector<GameCheck>& games, const CheckProgress& progress)
{
    const int total = static_cast<int>(games.size());
    std::vector<GameFindings> findings(games.size());

    // The paths first: composing them takes the menu's one PathBuffer, so
    // only this thread composes.
    PictureQueue pictures(CheckScreenshot);
    for (std::size_t i = 0; i < games.size(); ++i) {
        CheckContext slot{findings[i].picture, context.encodings};
        if (const auto path = games[i].PicturePath(slot))
            pictures.Add({*path, games[i].Title(), &findings[i].picture});
    }
    pictures.Start();

    // A game counts as done when its other checks are, and as many
    // pictures are.
    int checked = 0;
    auto report = [&] {
        if (progress)
            progress(std::min(checked, static_cast<int>(pictures.Done() + (total - pictures.Count()))), total);
    };
    for (std::size_t i = 0; i < games.size(); ++i) {
        CheckContext before{findings[i].beforePicture, context.encodings};
        games[i].CheckBeforePicture(before);
        CheckContext after{findings[i].afterPicture, context.encodings};
        games[i].CheckAfterPicture(after);
        ++checked;
        report();
    }
    pictures.Finish(report);

    for (GameFindings& game : findings) {
        for (const CheckResult* part : {&game.beforePicture, &game.picture, &game.afterPicture}) {
            for (const Finding& finding : part->Findings())
                context.result.Add(finding);
        }
    }
}

void ReportUnlisted(CheckContext& context, const IniOutline& outline)
{
    for (const IniSectionOutline& section : outline.sections) {
        if (section.listed)
            continue;
        context.Report(Severity::Warning, "unlisted-section", DataFolder::Catalogue, {},
                       "A section without a name (line " + std::to_string(section.line)
                           + ") is not listed; its " + std::to_string(section.keys.size())
                           + " key(s) belong to no game",
                       section.line);
    }
}

} // namespace

void CheckCatalogue(CheckContext& context, const CheckProgress& progress)
{
    const std::string file = DataFolder::Catalogue;
    const std::optional<IniOutline> outline = ReadIniOutline(context, file, "so the menu lists no games");

    // The titles as the menu lists them: every listed section, each time it
    // is written (the INI reader's ReadSections is this outline's), sorted
    // as the list box sorts.
    std::vector<std::string> titles;
    if (outline) {
        for (const IniSectionOutline& section : outline->sections) {
            if (section.listed)
                titles.push_back(section.name);
        }
    }
    SortInListOrder(titles);
    context.result.titles = titles;

    if (outline)
        ReportUnlisted(context, *outline);

    std::vector<SectionGroup> groups;
    std::unordered_map<std::string, const SectionGroup*> byName;
    if (outline) {
        groups = GroupSections(*outline);
        for (const SectionGroup& group : groups)
            byName.emplace(FoldedName(group.First().name), &group);
    }

    // Each game once, however often it is listed.
    std::vector<std::string> games;
    std::unordered_set<std::string> seen;
    for (const std::string& title : titles) {
        if (seen.insert(FoldedName(title)).second)
            games.push_back(title);
    }

    std::vector<GameCheck> checks;
    checks.reserve(games.size());
    for (const std::string& title : games) {
        const auto it = byName.find(FoldedName(title));
        checks.emplace_back(title, it == byName.end() ? nullptr : it->second);
    }
    CheckGames(context, checks, progress);

    if (outline && titles.empty())
        context.Report(Severity::Warning, "no-games", file, {}, "The catalogue lists no games");
    std::string count = std::to_string(titles.size()) + (titles.size() == 1 ? " title" : " titles") + " listed";
    if (games.size() != titles.size())
        count += " (" + std::to_string(games.size()) + " different games)";
    context.Report(Severity::Note, "games", file, {}, count);
    for (std::size_t i = 0; i < titles.size(); ++i)
        context.Report(Severity::Note, "title", file, titles[i], "Entry " + std::to_string(i + 1) + " of the list");
}
