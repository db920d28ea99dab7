#include "firstframe.h"

#include "x11display.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>
#include <vector>

namespace {

// Long enough for any window's first frame, short enough not to be noticed.
constexpr int LatestStartMs = 300;

struct FirstFrameState {
    bool shown = false;
    bool fallbackArmed = false;
    std::vector<std::function<void()>> waiting;
};

FirstFrameState& State()
{
    static FirstFrameState state;
    return state;
}

void RunWaiting()
{
    FirstFrameState& state = State();
    state.shown = true;
    // Work may queue more work while it runs.
    while (!state.waiting.empty()) {
        std::vector<std::function<void()>> batch = std::move(state.waiting);
        state.waiting.clear();
        for (auto& work : batch)
            work();
    }
}

// Watches a window for its first exposure: Qt paints and flushes a newly
// exposed window while handling that event, so work posted from it runs
// after the frame has gone out. That work then waits until the X server has
// put the frame on the display: started at once, it takes the processors
// the server needs for that, and the splash comes later.
class ExposeWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                QTimer::singleShot(0, QCoreApplication::instance(), [] {
                    if (State().shown)
                        return;
                    WaitForDisplay();
                    RunWaiting();
                });
                deleteLater();
            }
        }
        return false;
    }
};

} // namespace

void AfterFirstFrame(std::function<void()> work)
{
    FirstFrameState& state = State();
    if (state.shown) {
        work();
        return;
    }
    state.waiting.push_back(std::move(work));
    if (!state.fallbackArmed && QCoreApplication::instance()) {
        state.fallbackArmed = true;
        QTimer::singleShot(LatestStartMs, QCoreApplication::instance(), [] {
            if (!State().shown)
                RunWaiting();
        });
    }
}

void WatchForFirstFrame(QWidget* window)
{
    if (State().shown || !window->windowHandle())
        return;
    window->windowHandle()->installEventFilter(new ExposeWatcher(window->windowHandle()));
}

bool FirstFrameShown()
{
    return State().shown;
}
