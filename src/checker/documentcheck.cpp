/*
 * Builds the error reported when a game's installer is a document rather than a program. The
 * advice depends on the document's kind and on whether a game is named. Packages get an msiexec
 * line for a batch file, and shortcuts get their target quoted. The helpers only compose text;
 * ReportInstallerDocument sends one finding per call for the kinds its switch lists.
 */
#include "documentcheck.h"

namespace {

std::string LastComponent(const std::string& file)
{
    // Either separator counts, so "setup\\pkg.msi" and "setup/pkg.msi" both give "pkg.msi"; a name
    // without one is returned whole.
    const std::size_t separator = file.find_last_of("/\\");
    return separator == std::string::npos ? file : file.substr(separator + 1);
}

// cmd expands "%" in a batch file's lines: "%%" is one.
std::string ForBatchLine(const std::string& text)
{
    std::string escaped;
    for (const char c : text)
        escaped += c == '%' ? std::string("%%") : std::string(1, c);
    return escaped;
}

// How to have the menu start the package: a batch installer, which the menu
// runs through cmd, beside it ("%~dp0" is the batch file's own folder).
std::string PackageAdvice(const std::string& file, const char* option, const std::string& game)
{
    // For example, file "disk1\\a%b.msi" with option "/i" gives msiexec /i "%~dp0a%%b.msi". Only
    // the last component is used, so the line works only when the batch file lies in the package's
    // own folder.
    const std::string line = std::string("msiexec ") + option + " \"%~dp0" + ForBatchLine(LastComponent(file)) + '"';
    // An empty game means one of the menu's own files, which has no "installer=" to rename, so the
    // advice asks for a program in its place.
    if (game.empty())
        return "Put a program there that starts it, or run it with: " + line;
    return "Start it with a batch installer beside it, e.g. \"install.bat\" holding the line " + line
           + ", named in the game's \"installer=\" instead";
}

std::string ShortcutTarget(const InstallerDocument& link)
{
    // With neither target form known, the message says so rather than quoting an empty name.
    if (link.target.empty() && link.relativeTarget.empty())
        return "It names its target only in a form this check does not read";
    // The absolute target is preferred when both are known; the relative one is then added in
    // parentheses.
    std::string text = "It points to " + Quoted(link.target.empty() ? link.relativeTarget : link.target);
    if (!link.target.empty() && !link.relativeTarget.empty())
        text += " (from the shortcut's folder: " + Quoted(link.relativeTarget) + ")";
    if (!link.arguments.empty())
        text += " with the arguments " + Quoted(link.arguments);
    return text;
}

std::string ShortcutAdvice(const std::string& game)
{
    if (game.empty())
        return "put the program itself there, or a program that starts it";
    return "name the program itself in the game's \"installer=\" (relative to its \"path=\"), or a batch installer "
           "that starts it";
}

} // namespace

void ReportInstallerDocument(CheckContext& context, const std::string& name, const std::string& game,
                             const std::string& file, const InstallerDocument& document)
{
    const std::string what = Quoted(file) + " is " + DocumentKindName(document.kind) + ", not a program: ";
    switch (document.kind) {
    case DocumentKind::InstallerPackage:
    case DocumentKind::InstallerPatch:
        // A patch is suggested with "/p" and a package with "/i". Both are errors, because the
        // menu would start nothing.
        context.Report(Severity::Error, "installer-package", name, game,
                       what + "Windows installs it through msiexec, and the menu starts programs only, so nothing "
                              "starts. "
                           + PackageAdvice(file, document.kind == DocumentKind::InstallerPatch ? "/p" : "/i", game));
        return;
    case DocumentKind::CompoundFile:
        context.Report(Severity::Error, "installer-package", name, game,
                       what + "nothing starts. Name the installer's program itself");
        return;
    case DocumentKind::ShellLink:
    case DocumentKind::InternetShortcut:
        context.Report(Severity::Error, "shortcut", name, game,
                       what + "Windows follows shortcuts only when Explorer opens them, and the menu starts "
                              "programs, so nothing starts. "
                           + ShortcutTarget(document) + "; " + ShortcutAdvice(game));
        return;
    }
}
