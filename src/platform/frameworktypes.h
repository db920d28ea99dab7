#pragma once

#include <cstdint>
#include <functional>
#include <utility>

// The vocabulary the menu's windows are written in, the same on every system.

// Every window, control and timer.
class TObject {
public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
};

// Modifier keys and mouse buttons held during an event.
enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = unsigned;
enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Keys are Windows virtual-key codes (VK_DOWN is 0x28, "A" is 0x41).
using TNotifyEvent = std::function<void(TObject* sender)>;
using TKeyEvent = std::function<void(TObject* sender, std::uint16_t& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TObject* sender, char32_t& key)>;
using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;

// Binds a handler method of a form to a control's event.
template <class Form, class... Args>
auto Bind(Form* form, void (Form::*handler)(Args...))
{
    return [form, handler](Args... args) { (form->*handler)(std::forward<Args>(args)...); };
}

struct TColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const TColor&) const = default;
};
inline constexpr TColor clBlack{0, 0, 0};
inline constexpr TColor clLime{0, 255, 0};
inline constexpr TColor clWindowText{0, 0, 0};
inline constexpr TColor clBtnFace{240, 240, 240};
inline constexpr TColor clActiveBorder{180, 180, 180};

enum class TBorderStyle { bsSizeable, bsDialog };
enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
using TBorderIcons = int;
// A window's outer size limits; 0 means none.
struct TSizeLimits {
    int minWidth = 0;
    int minHeight = 0;
    int maxWidth = 0;
    int maxHeight = 0;
};

struct TPoint {
    int x = 0;
    int y = 0;
    bool operator==(const TPoint&) const = default;
};
// The top-left corner that centres a window of the outer size in the work
// area, as the framework's poDesktopCenter places it; a window larger than
// the work area starts at its top or left edge, its caption on the screen.
TPoint CentredOrigin(int workLeft, int workTop, int workWidth, int workHeight, int outerWidth, int outerHeight);

// A rectangle by its top-left corner and size.
struct TRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TRect&) const = default;
};

enum class TPosition { poDesignedOnly, poDesktopCenter, poDefaultPosOnly };
enum TAnchor { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = int;
enum class TAlign { alNone, alClient };
enum class TDragMode { dmManual, dmAutomatic };
