// open-collection [FOLDER]: how the desktop opens a game collection. The menu
// takes no arguments and reads the folder it starts in, so the desktop entry,
// a disc's action and a folder's menu start this instead. Given a folder (a
// path or a file: URI), it opens the collection there; without one, the one
// mounted disc or removable volume that holds a collection, a short choice
// where several do, and a folder chooser where none does. It changes into
// the folder and becomes the menu. A desktop start has no terminal, so every
// problem is shown in a window, where the user may choose again or give up.
//
// For tests, GAMEMENU_MOUNT_TABLE names the mount table to read instead of
// /proc/self/mounts.
#include <QApplication>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

#include "collectionplace.h"
#include "openerwindows.h"

namespace {

std::string MountTable()
{
    const char* named = std::getenv("GAMEMENU_MOUNT_TABLE");
    std::ifstream file(named && *named ? named : "/proc/self/mounts");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The menu lies in the installation's program folder, found from this
// program's own place so that the installed tree works under any prefix.
std::string MenuProgram()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path() / GAMEMENU_OPENER_TO_MENU).lexically_normal().string();
}

// The windows belong to the desktop entry, whose name the desktop shows
// with them.
void NameApplication()
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Game Collection Menu"));
    QGuiApplication::setDesktopFileName(QStringLiteral(GAMEMENU_APP_ID));
}

// A problem, also on standard error for whoever started the opener from a
// terminal or reads the session's log.
Choice Problem(const std::string& problem)
{
    std::cerr << "open-collection: " << problem << '\n';
    return ShowProblem(problem);
}

// Runs the windows (with an application of their own, gone before the menu
// starts) until the user has chosen a collection's folder or given up.
std::optional<std::string> AskForCollection(int& argc, char** argv, const std::vector<std::string>& media,
                                            std::string problem)
{
    QApplication application(argc, argv);
    NameApplication();
    Choice choice;
    if (!problem.empty())
        choice = Problem(problem);
    else if (media.size() > 1)
        choice = ChooseMedium(media);
    else
        choice.kind = Choice::ChooseAnother;
    for (;;) {
        if (choice.kind == Choice::GiveUp)
            return std::nullopt;
        if (choice.kind == Choice::ChooseAnother) {
            const std::optional<std::string> folder = ChooseFolder();
            if (!folder)
                return std::nullopt;
            choice = {Choice::Folder, *folder};
        }
        const std::string lack = WhatFolderLacks(choice.folder);
        if (lack.empty())
            return choice.folder;
        choice = Problem(NotACollection(choice.folder, lack));
    }
}

void ShowErrorWindow(int& argc, char** argv, const std::string& message)
{
    std::cerr << "open-collection: " << message << '\n';
    QApplication application(argc, argv);
    NameApplication();
    ShowError(message);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2) {
        ShowErrorWindow(argc, argv, "open-collection opens one folder at most; it was given " + std::to_string(argc - 1) + ".");
        return 2;
    }
    std::optional<std::string> folder;
    std::string problem;
    std::vector<std::string> media;
    if (argc == 2) {
        ArgumentFolder argument = FolderOfArgument(argv[1]);
        if (!argument.folder) {
            problem = argument.problem;
        } else if (const std::string lack = WhatFolderLacks(*argument.folder); !lack.empty()) {
            problem = NotACollection(argv[1], lack);
        } else {
            folder = argument.folder;
        }
    } else {
        for (const std::string& point : MediaMountPoints(MountTable())) {
            if (WhatFolderLacks(point).empty())
                media.push_back(point);
        }
        if (media.size() == 1)
            folder = media.front();
    }
    if (!folder) {
        folder = AskForCollection(argc, argv, media, problem);
        if (!folder)
            return 1;
    }

    const std::string menu = MenuProgram();
    if (::chdir(folder->c_str()) != 0) {
        ShowErrorWindow(argc, argv, "Cannot open the folder \"" + *folder + "\": " + std::strerror(errno) + ".");
        return 1;
    }
    char* const menuArguments[] = {const_cast<char*>(menu.c_str()), nullptr};
    ::execv(menu.c_str(), menuArguments);
    ShowErrorWindow(argc, argv, "Cannot start the menu \"" + menu + "\": " + std::strerror(errno) + ".");
    return 1;
}
