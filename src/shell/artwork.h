#pragma once

#include <string_view>
#include <vector>

// The menu's own pictures, so that the program carries no picture files of its
// own. They are drawn at build time by the artwork tool and embedded in the
// program as PNG files; each view stays valid for the whole run.

// The main window's backdrop, 660 x 500: a dark field with five black panels
// framed by glowing blue lines, lying behind the window's controls. The
// window was designed on its top left 635 x 455 pixels; the field goes on
// to cover the largest client area the window can take.
std::string_view BackdropPicture();

// The collection's product logo, 320 x 240: the placeholder in the
// screenshot area and the picture of the about box.
std::string_view ProductLogo();

// The maker's logo, 150 x 52.
std::string_view MakerLogo();

// The five picture buttons of the main window, each at its layout size.
enum class PictureButtonKind {
    InstallGame,    // "INSTALL GAME", 86 x 37
    InstallDirectX, // "INSTALL DIRECTX", 86 x 38
    Help,           // "HELP", 58 x 37
    Exit,           // "EXIT", 58 x 37
    About,          // "ABOUT", 50 x 26
};
std::string_view PictureButton(PictureButtonKind kind);

// The window's icon in the sixteen classic colours: 32 x 32, then 16 x 16.
std::vector<std::string_view> WindowIconPictures();
