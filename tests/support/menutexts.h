#pragma once

#include <array>

// The 19 keys of the menu's texts in the [settings] section of
// menudata/menu.ini, in the order collections list them.
inline constexpr std::array<const char*, 19> MenuTextKeys = {
    "title", "hint_lists_the_games_you_can_install", "hint_description_of_the_game", "hint_about",
    "hint_install_game", "hint_exit", "hint_help", "hint_install_directx", "question_yes", "question_no",
    "are_you_sure_you_want_to_exit", "about", "install_game", "exit", "help", "install_directx",
    "space_required", "desc", "game_list",
};
