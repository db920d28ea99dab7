#pragma once

#include <QObject>

class QWidget;

// Automatic drag mode for a widget: pressing the left button on it starts a
// drag instead of what the widget itself would do (select text). Nothing in
// the menu takes a drop, so the cursor says so until the button is released,
// Esc is pressed or the application loses the focus. Belongs to the widget
// it drags.
class AutoDrag : public QObject {
public:
    explicit AutoDrag(QWidget& target);
    ~AutoDrag() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Begin();
    void End();

    QWidget& target_;
    bool dragging_ = false;
};
