#pragma once

#include "frameworktypes.h"

#include <QWidget>

#include <vector>

class QEventLoop;
class TControl;

// A top-level window built from a layout. Sizes given as Width/Height are
// outer sizes (frame and title bar included) as the window system reports
// them; ClientWidth/ClientHeight are the inside.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    QString Caption() const { return windowTitle(); }

    void SetWidth(int outerWidth);
    void SetHeight(int outerHeight);
    int Width() const { return outerWidth_; }
    int Height() const { return outerHeight_; }
    void SetClientSize(int width, int height);
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    // Outer size limits; 0 means none.
    void SetConstraints(int minWidth, int minHeight, int maxWidth, int maxHeight);

    void SetBorder(TBorderStyle style, TBorderIcons icons);
    void SetPosition(TPosition position) { position_ = position; }
    void SetColor(const TColor& color);
    // Whether the window system's close (close box, Alt+F4) closes the window.
    void SetFrameCloses(bool closes) { frameCloses_ = closes; }

    // Controls in the order of the layout; graphic controls paint in this
    // order, under all windowed controls.
    void AddControl(TControl* control);
    void SetTabOrder(const std::vector<QWidget*>& order);

    // The creation handler, run once after the window is built.
    TNotifyEvent OnCreate;
    void RunCreateHandler();

    void Show();
    // Shows the window modally and returns when it is closed; the main window
    // takes no input meanwhile.
    int ShowModal();
    void Close();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize FrameExtra() const;
    QSize FrameMargins() const;
    void SyncFrame();
    void ApplyOuterGeometry();
    void PlaceOnScreen();
    void Centre();
    void RestackControls();

    int outerWidth_ = 0;
    int outerHeight_ = 0;
    QSize minOuter_;
    QSize maxOuter_;
    QSize knownFrameExtra_{0, 0};
    QSize frameResize_;
    TPosition position_ = TPosition::poDesignedOnly;
    bool placed_ = false;
    bool sizeIsOuter_ = false;
    TBorderStyle style_ = TBorderStyle::bsSizeable;
    bool frameCloses_ = true;
    bool restackPending_ = false;
    std::vector<TControl*> controls_;
    QEventLoop* modalLoop_ = nullptr;
};
