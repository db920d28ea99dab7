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
    ~Impl() { delete widget.data(); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // The control's widget, a child of its form's window.
    QPointer<QWidget> widget;
};

// A control's widget is built as a child of its form's window.
QWidget* FormWindow(const TForm& form);

template <class Widget>
TControl::ImplPtr NewControlImpl(TForm& owner)
{
    return TControl::ImplPtr(new TControl::Impl(new Widget(FormWindow(owner))));
}

// Whether the picture is decoded and has no transparent pixels.
bool IsOpaque(const TPicture& picture);
// Whether the picture's pixels are at hand (a picture from memory may still
// wait for its decoding).
bool IsDecoded(const TPicture& picture);

// Qt's input as the framework's.
std::uint16_t VirtualKey(const QKeyEvent& event);
TShiftState ShiftState(const QKeyEvent& event);
TShiftState ShiftState(const QMouseEvent& event);
