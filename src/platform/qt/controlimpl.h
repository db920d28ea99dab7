#pragma once

#include "control.h"
#include "forms.h"

#include <QEventLoop>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <memory>
#include <vector>

class QKeyEvent;
class TPicture;
class QMouseEvent;

// The backend's parts of controls and forms, shared by the files of the Qt
// backend only.

struct TControl::Impl {
    explicit Impl(QWidget* nativeWidget) : widget(nativeWidget) {}

    // The control's widget, a child of its form's window; the control deletes it.
    QPointer<QWidget> widget;
    TAnchors anchors = akLeft | akTop;
    int rightGap = 0;
    int bottomGap = 0;
};

// A control's widget is built as a child of its form's window.
QWidget* FormWindow(const TForm& form);

template <class Widget>
std::unique_ptr<TControl::Impl> NewControlImpl(TForm& owner)
{
    return std::make_unique<TControl::Impl>(new Widget(FormWindow(owner)));
}

// Whether the picture is decoded and has no transparent pixels.
bool IsOpaque(const TPicture& picture);
// Whether the picture's pixels are at hand (a picture from memory may still
// wait for its decoding).
bool IsDecoded(const TPicture& picture);

// After a control changes its own size (auto-size), keeping the anchors.
void SizeChangedByContent(TControl& control);
// Keeps anchored and aligned controls in place when the window resizes.
void ParentResized(TControl& control, const QSize& size);
// The window's frame arrived and took its room from the client area: only
// controls aligned to the client area follow.
void ParentResizedByFrame(TControl& control, const QSize& size);

// Qt's input as the framework's.
std::uint16_t VirtualKey(const QKeyEvent& event);
TShiftState ShiftState(const QKeyEvent& event);
TShiftState ShiftState(const QMouseEvent& event);
