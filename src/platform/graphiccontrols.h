#pragma once

#include "control.h"
#include "picture.h"

#include <QFrame>
#include <QLabel>
#include <QWidget>

// A picture on a window. AutoSize makes the control take the picture's size;
// with Stretch the picture fills the control, which then keeps its size.
class TImage : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent);

    TPicture& Picture() { return picture_; }
    const TPicture& Picture() const { return picture_; }
    void SetAutoSize(bool on) { autoSize_ = on; }
    void SetCenter(bool on) { center_ = on; }
    void SetStretch(bool on) { stretch_ = on; }

    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PictureChanged();

    TPicture picture_;
    bool autoSize_ = false;
    bool center_ = false;
    bool stretch_ = false;
};

// A line of text that sizes itself to its text and paints its background.
class TLabel : public QLabel, public TControl {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent);

    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }
};

// A text with a window of its own; sizes itself to its text, growing to the
// right from its left edge.
class TStaticText : public QLabel, public TControl {
    Q_OBJECT
public:
    explicit TStaticText(QWidget* parent);

    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }
};

// A lowered box framing other controls.
class TBevel : public QFrame, public TControl {
    Q_OBJECT
public:
    explicit TBevel(QWidget* parent);
};
