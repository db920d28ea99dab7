// Start-up of the menu against a minimal Qt window showing the same picture:
// the time from starting the process to the first frame on the display that
// shows the splash logo, and the resident memory 2 s after the start. Each
// round runs every program once, in turn, on the same display, in the same
// folder, and the medians are reported. The programs are the menu, the
// minimal window, and the minimal window again with hidden controls of the
// menu's kinds and their texts beneath the picture (what Qt itself costs for
// such a window).
//
// Run it in a collection folder (the demo's, for one) on a display of its own:
//   cd build-bench/demo
//   xvfb-run -a -s "-screen 0 1024x768x24" ../bench/startup_bench [rounds] [menu program] [other menu]
// rounds defaults to 10; the menu program to the one built beside this benchmark.
// Given another menu program (an older build, say), the two menus are measured
// against each other instead of against the minimal windows.
// The menu reaches a sound server only through XDG_RUNTIME_DIR or
// PULSE_SERVER: give it one to include that connection in the start.
//
// The program's window is found when the server reports it mapped; from then
// on it is read with XGetImage every millisecond until it shows the middle of
// the logo where the program puts it, give or take a few pixels: the menu at
// the splash logo's place in its layout, the minimal windows in their middle.
// A program that never shows it within 10 s fails the run: a benchmark that
// cannot see what it measures prints no number.
#include "datafolder.h"
#include "menulayout.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const char* const SplashLogo = DataFolder::SplashLogo;
constexpr int Patch = 32;     // side of the logo's middle square that is looked for
constexpr int Slack = 10;     // how far from where it is looked for it may lie
constexpr int Tolerance = 10; // mean difference per channel still taken as the logo
constexpr auto RunLimit = std::chrono::seconds(10);
constexpr auto MemoryAfter = std::chrono::seconds(2);

struct Run {
    double mappedMs = -1;     // the window mapped; -1: never
    double firstFrameMs = -1; // -1: never seen
    long rssKb = -1;
    QPoint lookedAt{-1, -1}; // where in the window the logo's middle was looked for
};

// Where a program shows the logo.
enum class Placement {
    Layout, // the menu: at the splash logo's place in the layout, at the picture's size
    Middle, // the minimal windows: in the middle of the window
};

// Where the logo's middle lies in a window of the given size.
QPoint LogoMiddle(Placement placement, QSize window, QSize logo)
{
    if (placement == Placement::Middle)
        return {window.width() / 2, window.height() / 2};
    return {MenuLayout::SplashLeft + logo.width() / 2, MenuLayout::SplashTop + logo.height() / 2};
}

class XDisplay {
public:
    XDisplay()
        : display_(XOpenDisplay(nullptr))
    {
        if (!display_) {
            std::fprintf(stderr, "startup_bench: no X display (run it under xvfb-run)\n");
            std::exit(2);
        }
        pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
    }
    ~XDisplay() { XCloseDisplay(display_); }

    // Asks the server to report top-level windows being mapped, and drops
    // what earlier runs left in the queue.
    void WatchMaps()
    {
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XSync(display_, True);
    }

    // Waits, without asking the server anything, until a top-level window of
    // the process is mapped or the deadline passes. Polling the server here
    // would take processor time from the program being measured while it
    // starts.
    std::optional<Window> WaitForWindowOf(pid_t pid, Clock::time_point deadline)
    {
        const int connection = ConnectionNumber(display_);
        while (Clock::now() < deadline) {
            while (XPending(display_)) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == MapNotify && PidOf(event.xmap.window) == pid)
                    return event.xmap.window;
            }
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                break;
            pollfd ready{connection, POLLIN, 0};
            poll(&ready, 1, static_cast<int>(std::min<long long>(left.count() / 1000 + 1, 100)));
        }
        return std::nullopt;
    }

    // The window's size; nothing when it cannot be read.
    std::optional<QSize> Size(Window window)
    {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display_, window, &attributes))
            return std::nullopt;
        return QSize(attributes.width, attributes.height);
    }

    // The window's pixels in a square around a point, moved inside the
    // window; null when they cannot be read.
    QImage Around(Window window, QPoint middle, int side)
    {
        const std::optional<QSize> size = Size(window);
        if (!size || size->width() < side || size->height() < side)
            return {};
        const int left = std::clamp(middle.x() - side / 2, 0, size->width() - side);
        const int top = std::clamp(middle.y() - side / 2, 0, size->height() - side);
        XImage* pixels = XGetImage(display_, window, left, top, side, side, AllPlanes, ZPixmap);
        if (!pixels)
            return {};
        QImage image(side, side, QImage::Format_RGB32);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                image.setPixel(x, y, static_cast<QRgb>(XGetPixel(pixels, x, y)) | 0xff000000u);
        XDestroyImage(pixels);
        return image;
    }

private:
    long PidOf(Window window)
    {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        long pid = -1;
        if (XGetWindowProperty(display_, window, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data)
                == Success
            && data && items == 1 && format == 32)
            pid = *reinterpret_cast<long*>(data);
        if (data)
            XFree(data);
        return pid;
    }

    ::Display* display_;
    Atom pidAtom_ = 0;
};

// Whether the logo's middle square lies somewhere in shot, near its middle.
bool ShowsPatch(const QImage& shot, const QImage& patch)
{
    for (int dy = 0; dy + Patch <= shot.height(); ++dy) {
        for (int dx = 0; dx + Patch <= shot.width(); ++dx) {
            long difference = 0;
            for (int y = 0; y < Patch; ++y) {
                const auto* a = reinterpret_cast<const QRgb*>(shot.constScanLine(dy + y)) + dx;
                const auto* b = reinterpret_cast<const QRgb*>(patch.constScanLine(y));
                for (int x = 0; x < Patch; ++x)
                    difference += std::abs(qRed(a[x]) - qRed(b[x])) + std::abs(qGreen(a[x]) - qGreen(b[x]))
                        + std::abs(qBlue(a[x]) - qBlue(b[x]));
            }
            if (difference <= static_cast<long>(Tolerance) * 3 * Patch * Patch)
                return true;
        }
    }
    return false;
}

long ResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

pid_t Start(const std::vector<std::string>& command)
{
    std::vector<char*> argv;
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        std::fprintf(stderr, "startup_bench: cannot start %s\n", argv[0]);
        std::exit(2);
    }
    return pid;
}

Run Measure(XDisplay& display, const std::vector<std::string>& command, Placement placement, const QImage& logo,
            const QImage& patch)
{
    Run run;
    display.WatchMaps();
    const Clock::time_point start = Clock::now();
    const pid_t pid = Start(command);
    const std::optional<Window> window = display.WaitForWindowOf(pid, start + RunLimit);
    if (window)
        run.mappedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    while (window && Clock::now() - start < RunLimit) {
        const auto elapsed = Clock::now() - start;
        if (run.rssKb < 0 && elapsed >= MemoryAfter)
            run.rssKb = ResidentKb(pid);
        if (run.firstFrameMs < 0) {
            // Asked each time: a window manager or the program may still resize it.
            if (const std::optional<QSize> size = display.Size(*window)) {
                run.lookedAt = LogoMiddle(placement, *size, logo.size());
                if (ShowsPatch(display.Around(*window, run.lookedAt, Patch + 2 * Slack), patch))
                    run.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            }
        }
        if (run.firstFrameMs >= 0 && run.rssKb >= 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(run.firstFrameMs < 0 ? 1 : 20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return run;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Where the true median lies, with at least 95 % confidence, assuming only
// that the rounds are independent: between the k-th smallest and the k-th
// largest value, k being the most values that may lie below the median by
// chance (a binomial count with p = 1/2 falling under k at most 2.5 % of the
// time). Too few rounds give no range: {-1, -1}.
std::pair<double, double> MedianRange(std::vector<double> values)
{
    const std::size_t n = values.size();
    std::sort(values.begin(), values.end());
    double below = 0;          // chance that fewer than k values lie below the median
    double term = std::ldexp(1.0, -static_cast<int>(n)); // chance that exactly k values do
    std::size_t k = 0;
    while (k < n && below + term <= 0.025) {
        below += term;
        term = term * static_cast<double>(n - k) / static_cast<double>(k + 1);
        ++k;
    }
    if (k == 0)
        return {-1, -1};
    return {values[k - 1], values[n - k]};
}

std::string Beside(const char* name)
{
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder = length > 0 ? std::string(self, static_cast<std::size_t>(length)) : std::string();
    folder = folder.substr(0, folder.rfind('/') + 1);
    return folder + name;
}

} // namespace

struct Program {
    Program(std::string programName, std::vector<std::string> programCommand, Placement logoPlacement)
        : name(std::move(programName)), command(std::move(programCommand)), placement(logoPlacement)
    {
    }

    std::string name;
    std::vector<std::string> command;
    Placement placement;
    std::vector<double> frames, maps, memory;
    std::vector<double> ratios, differences; // against the menu, pair by pair
};

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::string menu = argc > 2 ? argv[2] : Beside("../gamemenu");

    const QImage logo = QImage(QString::fromLatin1(SplashLogo)).convertToFormat(QImage::Format_RGB32);
    if (logo.isNull()) {
        std::fprintf(stderr, "startup_bench: no %s here; run it in a collection folder\n", SplashLogo);
        return 2;
    }
    const QImage patch = logo.copy((logo.width() - Patch) / 2, (logo.height() - Patch) / 2, Patch, Patch);

    XDisplay display;
    std::vector<Program> programs;
    programs.emplace_back("menu", std::vector<std::string>{menu}, Placement::Layout);
    if (argc > 3) {
        programs.emplace_back("other", std::vector<std::string>{argv[3]}, Placement::Layout);
    } else {
        programs.emplace_back("minimal", std::vector<std::string>{Beside("minimal_splash"), SplashLogo},
                              Placement::Middle);
        programs.emplace_back("controls",
                              std::vector<std::string>{Beside("minimal_splash"), SplashLogo, "--controls"},
                              Placement::Middle);
    }
    const std::size_t count = programs.size();

    std::printf("%-5s", "round");
    for (const Program& program : programs)
        std::printf(" %10s ms", program.name.c_str());
    for (const Program& program : programs)
        std::printf(" %10s MB", program.name.c_str());
    std::printf("\n");
    // A first round, not counted, brings the programs and Qt's files into the cache.
    for (int round = -1; round < rounds; ++round) {
        std::vector<Run> runs(count);
        // Rotate which goes first, so that none always follows another.
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t which = (static_cast<std::size_t>(round + 1) + k) % count;
            const Program& program = programs[which];
            runs[which] = Measure(display, program.command, program.placement, logo, patch);
            if (runs[which].mappedMs < 0) {
                std::fprintf(stderr, "startup_bench: the %s showed no window within %lld s\n", program.name.c_str(),
                             static_cast<long long>(RunLimit.count()));
                return 1;
            }
            if (runs[which].firstFrameMs < 0) {
                std::fprintf(stderr,
                             "startup_bench: the %s never showed the logo's middle at %d, %d in its window "
                             "within %lld s\n",
                             program.name.c_str(), runs[which].lookedAt.x(), runs[which].lookedAt.y(),
                             static_cast<long long>(RunLimit.count()));
                return 1;
            }
        }
        if (round < 0)
            continue;
        std::printf("%-5d", round + 1);
        for (const Run& run : runs)
            std::printf(" %13.1f", run.firstFrameMs);
        for (const Run& run : runs)
            std::printf(" %13.1f", run.rssKb / 1024.0);
        std::printf("\n");
        for (std::size_t which = 0; which < count; ++which) {
            Program& program = programs[which];
            program.frames.push_back(runs[which].firstFrameMs);
            program.maps.push_back(runs[which].mappedMs);
            program.memory.push_back(runs[which].rssKb / 1024.0);
            if (which > 0 && runs[0].firstFrameMs > 0 && runs[which].firstFrameMs > 0) {
                program.ratios.push_back(runs[0].firstFrameMs / runs[which].firstFrameMs);
                program.differences.push_back(runs[0].firstFrameMs - runs[which].firstFrameMs);
            }
        }
    }
    for (const Program& program : programs) {
        const auto [low, high] = std::minmax_element(program.frames.begin(), program.frames.end());
        std::printf("%-8s first splash frame: median %.1f ms (%.1f to %.1f), window mapped %.1f ms, "
                    "resident memory 2 s after start %.1f MB\n",
                    program.name.c_str(), Median(program.frames), *low, *high, Median(program.maps),
                    Median(program.memory));
    }
    // The difference is steadier than the ratio: Qt's own start varies from
    // run to run by more than the menu adds to it. The ranges say how far the
    // machine's noise leaves the medians open.
    const double menuFrame = Median(programs[0].frames);
    for (std::size_t which = 1; which < count; ++which) {
        const Program& program = programs[which];
        const auto [ratioLow, ratioHigh] = MedianRange(program.ratios);
        const auto [differenceLow, differenceHigh] = MedianRange(program.differences);
        std::printf("menu against %s: ratio of medians %.2f, median of the rounds' ratios %.2f "
                    "(95 %% range %.2f to %.2f), median of the rounds' differences %.1f ms "
                    "(95 %% range %.1f to %.1f)\n",
                    program.name.c_str(), menuFrame / Median(program.frames), Median(program.ratios), ratioLow,
                    ratioHigh, Median(program.differences), differenceLow, differenceHigh);
    }
    return 0;
}
