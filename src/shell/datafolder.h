#pragma once

// The menu's own files. They are named relative to the current folder, never
// to the folder of the program's file.
namespace DataFolder {
inline constexpr const char* Catalogue = "./menudata/gamelistdb.ini";
inline constexpr const char* MenuTexts = "./menudata/menu.ini";
inline constexpr const char* MenuTextsSection = "settings";
inline constexpr const char* HelpText = "./menudata/menuhelp.txt";
inline constexpr const char* AboutText = "./menudata/menuabout.txt";
inline constexpr const char* SplashLogo = "./menudata/tarmislogo640480.bmp";
inline constexpr const char* Banner = "./menudata/tarmislogobanner.bmp";
inline constexpr const char* IntroCue = "./menudata/introsplash.wav";
inline constexpr const char* RevealCue = "./menudata/database1.wav";
inline constexpr const char* ClickCue = "./menudata/menuitem.wav";
inline constexpr const char* DirectXInstaller = "./menudata/dxinstall.exe";
} // namespace DataFolder
