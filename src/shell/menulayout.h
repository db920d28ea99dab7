#pragma once

// Places in the menu window's layout that are needed beyond the window: the
// checker judges a screenshot against the area it is shown in, and the
// start-up benchmark looks for the splash logo where it is shown. In client
// coordinates, in pixels.
namespace MenuLayout {
// The selected game's screenshot is stretched to this area.
inline constexpr int ScreenshotLeft = 24;
inline constexpr int ScreenshotTop = 32;
inline constexpr int ScreenshotWidth = 320;
inline constexpr int ScreenshotHeight = 240;
// The splash logo's top left corner while it covers the window; it is shown
// at its own size.
inline constexpr int SplashLeft = 0;
inline constexpr int SplashTop = 0;
} // namespace MenuLayout
