#pragma once

#include <array>

// The keys of a game's section in the catalogue: what the menu reads and the
// collection checker checks, written once.
namespace GameKey {
inline constexpr const char* Size = "size";           // shown as written
inline constexpr const char* Type = "type";           // shown as written
inline constexpr const char* Path = "path";           // the game's folder
inline constexpr const char* Info = "info";           // its description's file
inline constexpr const char* Pic = "pic";             // its screenshot's file
inline constexpr const char* Installer = "installer"; // its installer's file
} // namespace GameKey

inline constexpr std::array<const char*, 6> GameKeys = {GameKey::Size, GameKey::Type, GameKey::Path,
                                                        GameKey::Info, GameKey::Pic,  GameKey::Installer};
