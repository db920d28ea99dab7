#pragma once

#include <array>

// The keys of the menu's texts (section [settings] of ./menudata/menu.ini):
// what the window applies and the collection checker checks, written once.
namespace MenuTextKey {
inline constexpr const char* Title = "title";
inline constexpr const char* GameListHint = "hint_lists_the_games_you_can_install";
inline constexpr const char* DescriptionHint = "hint_description_of_the_game";
inline constexpr const char* AboutHint = "hint_about";
inline constexpr const char* InstallGameHint = "hint_install_game";
inline constexpr const char* ExitHint = "hint_exit";
inline constexpr const char* HelpHint = "hint_help";
inline constexpr const char* InstallDirectXHint = "hint_install_directx";
inline constexpr const char* QuestionYes = "question_yes";
inline constexpr const char* QuestionNo = "question_no";
inline constexpr const char* AreYouSure = "are_you_sure_you_want_to_exit";
inline constexpr const char* About = "about";
inline constexpr const char* InstallGame = "install_game";
inline constexpr const char* Exit = "exit";
inline constexpr const char* Help = "help";
inline constexpr const char* InstallDirectX = "install_directx";
inline constexpr const char* SpaceRequired = "space_required";
inline constexpr const char* Desc = "desc";
inline constexpr const char* GameList = "game_list";
} // namespace MenuTextKey

// Every key, in the order the window applies them.
inline constexpr std::array<const char*, 19> MenuTextKeys = {
    MenuTextKey::Title,         MenuTextKey::GameListHint,       MenuTextKey::DescriptionHint,
    MenuTextKey::AboutHint,     MenuTextKey::InstallGameHint,    MenuTextKey::ExitHint,
    MenuTextKey::HelpHint,      MenuTextKey::InstallDirectXHint, MenuTextKey::QuestionYes,
    MenuTextKey::QuestionNo,    MenuTextKey::AreYouSure,         MenuTextKey::About,
    MenuTextKey::InstallGame,   MenuTextKey::Exit,               MenuTextKey::Help,
    MenuTextKey::InstallDirectX, MenuTextKey::SpaceRequired,     MenuTextKey::Desc,
    MenuTextKey::GameList,
};
