#pragma once

#include <optional>
#include <string>
#include <vector>

// The opener's windows. Each names itself and its parts for screen readers
// and is used with the keyboard alone (Enter, Escape, arrows, Tab).

// What the user chose in a window.
struct Choice {
    enum Kind { Folder, ChooseAnother, GiveUp } kind = GiveUp;
    std::string folder; // with Folder
};

// The short choice where several media hold a collection: one of them,
// another folder, or none.
Choice ChooseMedium(const std::vector<std::string>& mountPoints);

// The desktop's folder chooser; nothing when the user cancels.
std::optional<std::string> ChooseFolder();

// A problem with the folder to open: choose another one, or give up.
Choice ShowProblem(const std::string& problem);

// An error after which nothing can be chosen, such as a menu that cannot be
// started.
void ShowError(const std::string& message);
