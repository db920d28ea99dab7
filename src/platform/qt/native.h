#pragma once

// The Qt objects behind the framework's, for the tests of the Qt backend.

class QImage;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWidget;
class TButton;
class TControl;
class TForm;
class TLabel;
class TListBox;
class TMemo;
class TPicture;
class TStaticText;
class TTimer;

QWidget* NativeWidget(const TControl& control);
QWidget* NativeWidget(const TForm& form);
QListWidget* NativeList(const TListBox& list);
QPlainTextEdit* NativeMemo(const TMemo& memo);
QPushButton* NativeButton(const TButton& button);
QLabel* NativeLabel(const TLabel& label);
QLabel* NativeLabel(const TStaticText& text);
const QImage& NativeImage(const TPicture& picture);
QTimer* NativeTimer(const TTimer& timer);
