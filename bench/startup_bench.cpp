// Start-up of the menu against a minimal Qt window showing the same picture:
// the time from starting the process to the first frame on the display that
// shows the splash logo, and the resident memory 2 s after the start. Runs
// alternate between the two programs, on the same display, in the same folder,
// and the medians are reported.
//
// Run it in a collection folder (the demo's, for one) on a display of its own:
//   cd build-bench/demo
//   xvfb-run -a -s "-screen 0 1024x768x24" ../bench/startup_bench [pairs] [menu program] [other menu]
// pairs defaults to 10; the menu program to the one built beside this benchmark.
// Given another menu program (an older build, say), the two menus are measured
// against each other instead of against the minimal window.
// The menu reaches a sound server only through XDG_RUNTIME_DIR or
// PULSE_SERVER: give it one to include that connection in the start.
//
// The frame is found by polling the program's window with XGetImage until the
// middle of the window shows the middle of the logo, give or take a few pixels
// of placement.
#include <QImage>
#include <QString>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const char* const SplashLogo = "./menudata/tarmislogo640480.bmp";
constexpr int Patch = 32;     // side of the logo's middle square that is looked for
constexpr int Slack = 10;     // how far from the window's middle it may lie
constexpr int Tolerance = 10; // mean difference per channel still taken as the logo
constexpr auto RunLimit = std::chrono::seconds(10);
constexpr auto MemoryAfter = std::chrono::seconds(2);

struct Run {
    double firstFrameMs = -1; // -1: never seen
    long rssKb = -1;
};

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

    // A viewable top-level window of the process, if one is mapped yet.
    std::optional<Window> WindowOf(pid_t pid)
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
            return std::nullopt;
        std::optional<Window> found;
        for (unsigned i = 0; i < count && !found; ++i)
            if (PidOf(children[i]) == pid && Viewable(children[i]))
                found = children[i];
        if (children)
            XFree(children);
        return found;
    }

    // The window's pixels around its middle; null when it cannot be read.
    QImage Middle(Window window, int side)
    {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display_, window, &attributes) || attributes.width < side
            || attributes.height < side)
            return {};
        const int left = (attributes.width - side) / 2;
        const int top = (attributes.height - side) / 2;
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

    bool Viewable(Window window)
    {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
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

Run Measure(XDisplay& display, const std::vector<std::string>& command, const QImage& patch)
{
    Run run;
    const Clock::time_point start = Clock::now();
    const pid_t pid = Start(command);
    std::optional<Window> window;
    while (Clock::now() - start < RunLimit) {
        const auto elapsed = Clock::now() - start;
        if (run.rssKb < 0 && elapsed >= MemoryAfter)
            run.rssKb = ResidentKb(pid);
        if (run.firstFrameMs < 0) {
            if (!window)
                window = display.WindowOf(pid);
            if (window && ShowsPatch(display.Middle(*window, Patch + 2 * Slack), patch))
                run.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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

std::string Beside(const char* name)
{
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder = length > 0 ? std::string(self, static_cast<std::size_t>(length)) : std::string();
    folder = folder.substr(0, folder.rfind('/') + 1);
    return folder + name;
}

} // namespace

int main(int argc, char** argv)
{
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::string menu = argc > 2 ? argv[2] : Beside("../gamemenu");
    const std::string minimal = Beside("minimal_splash");
    const bool twoMenus = argc > 3;

    const QImage logo = QImage(QString::fromLatin1(SplashLogo)).convertToFormat(QImage::Format_RGB32);
    if (logo.isNull()) {
        std::fprintf(stderr, "startup_bench: no %s here; run it in a collection folder\n", SplashLogo);
        return 2;
    }
    const QImage patch = logo.copy((logo.width() - Patch) / 2, (logo.height() - Patch) / 2, Patch, Patch);

    XDisplay display;
    const std::vector<std::string> programs[] = {
        {menu}, twoMenus ? std::vector<std::string>{argv[3]} : std::vector<std::string>{minimal, SplashLogo}};
    const char* const names[] = {"menu", twoMenus ? "other" : "minimal"};
    std::vector<double> frames[2];
    std::vector<double> memory[2];
    std::vector<double> ratios;
    std::vector<double> differences;
    std::printf("%-4s %12s %9s ms %10s %7s MB\n", "pair", "menu ms", names[1], "menu MB", names[1]);
    // A first pair, not counted, brings both programs and Qt's files into the cache.
    for (int pair = -1; pair < pairs; ++pair) {
        Run runs[2];
        // Alternate which goes first, so that neither always follows the other.
        for (int k = 0; k < 2; ++k) {
            const int which = (pair + k) % 2 == 0 ? 0 : 1;
            runs[which] = Measure(display, programs[which], patch);
            if (runs[which].firstFrameMs < 0)
                std::fprintf(stderr, "startup_bench: the %s never showed the logo\n", names[which]);
        }
        if (pair < 0)
            continue;
        std::printf("%-4d %12.1f %12.1f %10.1f %10.1f\n", pair + 1, runs[0].firstFrameMs, runs[1].firstFrameMs,
                    runs[0].rssKb / 1024.0, runs[1].rssKb / 1024.0);
        for (int which = 0; which < 2; ++which) {
            frames[which].push_back(runs[which].firstFrameMs);
            memory[which].push_back(runs[which].rssKb / 1024.0);
        }
        if (runs[0].firstFrameMs > 0 && runs[1].firstFrameMs > 0) {
            ratios.push_back(runs[0].firstFrameMs / runs[1].firstFrameMs);
            differences.push_back(runs[0].firstFrameMs - runs[1].firstFrameMs);
        }
    }
    const double menuFrame = Median(frames[0]);
    const double minimalFrame = Median(frames[1]);
    std::printf("median first splash frame: menu %.1f ms, %s %.1f ms, ratio %.2f (median of pair ratios %.2f)\n",
                menuFrame, names[1], minimalFrame, menuFrame / minimalFrame, Median(ratios));
    // The difference is steadier than the ratio: Qt's own start varies from
    // run to run by more than the menu adds to it.
    std::printf("median of the pairs' differences: %.1f ms\n", Median(differences));
    auto spread = [](const std::vector<double>& values) {
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        return std::make_pair(*low, *high);
    };
    const auto [menuLow, menuHigh] = spread(frames[0]);
    const auto [minimalLow, minimalHigh] = spread(frames[1]);
    std::printf("spread of the first frame: menu %.1f to %.1f ms, %s %.1f to %.1f ms\n", menuLow, menuHigh, names[1],
                minimalLow, minimalHigh);
    std::printf("median resident memory 2 s after start: menu %.1f MB, %s %.1f MB\n", Median(memory[0]), names[1],
                Median(memory[1]));
    return 0;
}
