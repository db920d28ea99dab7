#pragma once

#include "control.h"
#include "forms.h"
#include "gdihandles.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The backend's parts of controls and forms, shared by the files of the Win32
// backend only. Graphic controls have no window of their own for painting:
// their form paints them and hands them their clicks. Windowed controls are
// the system's own controls, children of their form's window. A label is
// graphic, but also has a static text window, for screen readers, which
// shows what the form paints at its place.

struct TControl::Impl {
    TControl* control = nullptr;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;

    // Windowed controls: the control's window and its command number.
    HWND hwnd = nullptr;
    int id = 0;
    // The window procedure a control's window had before the backend
    // listened to its input (list boxes).
    WNDPROC systemProc = nullptr;
    bool memo = false;       // shows the arrow cursor
    bool staticText = false; // shows on its form's colour
    // A graphic control's window (a label's): the form's painting shows
    // through it, and it lets the mouse through to the form.
    bool showsFormPainting = false;
    // The window of the label that names this control for screen readers:
    // it is kept just before the control in the stacking order.
    HWND labelWindow = nullptr;

    // The control's own font and colours; without them it takes its form's.
    std::optional<TFont> font;
    bool ownColors = false;
    COLORREF background = 0;
    COLORREF text = 0;
    UniqueGdiObject<HBRUSH> backgroundBrush;

    // Whether the hint's tooltip is registered with the form's tooltip window.
    bool tooltipAdded = false;
    std::wstring tooltipText;

    // What screen readers were told of the window beyond what its control
    // tells them (annotations.h): cleared before the window goes.
    bool annotated = false;
    std::wstring readerName;
    std::wstring readerDescription;
    // A control with no text of its own and no label (a memo) is named by
    // its hint.
    bool namedByHint = false;

    // Set by the kinds of control that need them.
    std::function<void(HDC dc, const RECT& bounds)> paint; // graphic controls
    std::function<void()> click;                           // graphic controls
    std::function<void(WORD code)> command;                // WM_COMMAND notifications
    std::function<void()> fitToContent;                    // auto-size after a font or text change
    std::function<void(const std::string& name)> nameForReaders; // a picture's name (TControl::SetAccessibleName)

    ~Impl();
};

struct TForm::Impl {
    explicit Impl(TForm& owner);
    ~Impl();

    RECT ClientRect() const;
    // The outer size that gives the window that client area on this
    // system's frame.
    SIZE OuterSizeFor(SIZE client) const;
    // Gives the window that client area, whatever the form was sized by.
    void FitClient(SIZE client);
    void InvalidateControl(const TControl::Impl& control);
    // Paints the graphic controls over the form's colour, within area (in
    // client coordinates), onto target at targetOrigin.
    void PaintGraphics(HDC target, const RECT& area, POINT targetOrigin);
    void Paint();
    TControl* GraphicControlAt(POINT point) const;
    void Resized();
    void ApplyStyle();
    void MinimiseWithOwner();
    void UpdateTooltip(TControl::Impl& control, bool show, const std::string& text);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    TForm& form;
    HWND hwnd = nullptr;
    HWND tooltips = nullptr;
    TFont font;
    COLORREF color;
    UniqueGdiObject<HBRUSH> brush;
    // Inside the modal box's message loop.
    bool modal = false;
    bool modalDone = false;
    HWND lastFocus = nullptr;
    UniqueIcon bigIcon;
    UniqueIcon smallIcon;
    // The client area last given by SetClientSize, which the largest size
    // never cuts; cleared (0 x 0) when the form is sized by its outer size.
    SIZE sizedClient{0, 0};
    TControl* pressed = nullptr;
    int nextId = 1000;
    // The timers of the window, which must keep it, by their numbers: what
    // each does when it falls due.
    std::map<UINT_PTR, std::function<void()>> timers;
};

// The form's window; controls' windows are its children.
HWND FormWindow(const TForm& form);

// A windowed control's part: a system control of class className made as a
// child of the form's window.
TControl::ImplPtr NewWindowedImpl(TForm& owner, const wchar_t* className, DWORD style);
TControl::ImplPtr NewGraphicImpl();
// Makes the system control's window of impl, a child of the form's window,
// visible as impl is, at its bounds; false when the system makes none.
bool MakeChildWindow(TForm& owner, TControl::Impl& impl, const wchar_t* className, DWORD style);

// What screen readers are told of a control's window: its description, and
// its name where nothing else names it. Each is given to the system when it
// changes.
void DescribeForReaders(TControl::Impl& control, const std::wstring& description);
void NameForReaders(TControl::Impl& control, const std::wstring& name);

// The font and colours a control shows: its own, else its form's.
HFONT ControlFont(const TControl& control);
COLORREF ControlTextColor(const TControl& control);
COLORREF ControlBackground(const TControl& control);

// Repaints a graphic control, or its window.
void Repaint(const TControl& control);

// The size of text in the font, as a label of it needs ("&" marks a shortcut).
SIZE MeasureText(HFONT font, const std::wstring& text);

// The modifier keys held now, with the mouse buttons of a mouse message's wParam.
TShiftState KeyboardShiftState();
TShiftState MouseShiftState(WPARAM mouseKeys);

// Posted to a modal box that was minimised: its owner is minimised instead.
inline constexpr UINT WM_MINIMISEOWNER = WM_APP + 2;
