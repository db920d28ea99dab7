#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <functional>

// The vocabulary the menu's windows are written in.
using TObject = QObject;
using TNotifyEvent = std::function<void(TObject* sender)>;
using TShiftState = Qt::KeyboardModifiers;
using TKeyEvent = std::function<void(TObject* sender, quint16& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TObject* sender, QChar& key)>;
using TMouseEvent = std::function<void(TObject* sender, Qt::MouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;

// Binds a handler method of a form to a control's event.
template <class Form, class... Args>
auto Bind(Form* form, void (Form::*handler)(Args...))
{
    return [form, handler](Args... args) { (form->*handler)(std::forward<Args>(args)...); };
}

using TColor = QColor;
inline const TColor clBlack = QColor(0, 0, 0);
inline const TColor clLime = QColor(0, 255, 0);
inline const TColor clWindowText = QColor(0, 0, 0);
inline const TColor clBtnFace = QColor(240, 240, 240);
inline const TColor clActiveBorder = QColor(180, 180, 180);

enum class TBorderStyle { bsSizeable, bsDialog };
enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
using TBorderIcons = int;
enum class TPosition { poDesignedOnly, poDesktopCenter, poDefaultPosOnly };
enum TAnchor { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = int;
enum class TAlign { alNone, alClient };
