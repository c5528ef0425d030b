// Measures another program's start the way a player sees it, for the peers' rows of the bench:
// starts it on $DISPLAY and notes when X first reports drawing (the DAMAGE extension) in a window
// of its own, then how much memory and processor time it takes at rest.
//
//   first_paint [--hold SECONDS] [--idle SECONDS] -- PROGRAM [ARGUMENTS...]
//
// prints
//   first-paint-ms MS   from just before the program starts to the first drawing into one of
//                       its windows shown on the screen that leaves more than one colour in it
//                       (the server's clearing of a window as it is mapped is not a paint)
//   idle-cpu PERCENT    user + system time of its every thread over --idle seconds (default 0:
//                       not measured), after --hold seconds (default 1) of settling, % of a core
//   idle-wakeups N      voluntary context switches a second of its every thread, the same span
//   peak-rss-kb N       its peak memory (VmHWM) at the end
// and then stops it. A program drawing nothing within 30 s prints no first-paint-ms line.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

long long MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }  // a window gone, an input-only window

long long StatusField(pid_t pid, const std::string& task, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + task + "/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atoll(line.c_str() + length);
    return 0;
}

// The voluntary switches of every thread of the process, and its processor time in clock ticks.
void Usage(pid_t pid, long long& switches, long long& ticks) {
    switches = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* dir = opendir(tasks.c_str())) {
        while (dirent* e = readdir(dir))
            if (e->d_name[0] != '.')
                switches += StatusField(pid, std::string("/task/") + e->d_name, "voluntary_ctxt_switches:");
        closedir(dir);
    }
    ticks = 0;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return;
    // Fields after the command's name: state is the 3rd, utime the 14th, stime the 15th.
    char* p = text.data() + close + 2;
    for (int field = 3; field < 14 && *p; ++field) p = std::strchr(p, ' ') ? std::strchr(p, ' ') + 1 : p;
    ticks = std::strtoll(p, &p, 10);
    ticks += std::strtoll(p, &p, 10);
}

// More than one colour among a grid of the window's pixels.
bool ShowsAPicture(Display* display, Window window) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(display, window, &a) || a.width < 1 || a.height < 1) return false;
    XImage* image = XGetImage(display, window, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < a.height && !varied; y += 7)
        for (int x = 0; x < a.width && !varied; x += 7) varied = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return varied;
}

}  // namespace

int main(int argc, char** argv) {
    double hold = 1.0, idle = 0.0;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--hold") == 0 && i + 1 < argc) hold = std::atof(argv[++i]);
        if (std::strcmp(argv[i], "--idle") == 0 && i + 1 < argc) idle = std::atof(argv[++i]);
    }
    if (i + 1 >= argc) {
        std::fprintf(stderr,
                     "usage: first_paint [--hold SECONDS] [--idle SECONDS] -- PROGRAM [ARGUMENTS...]\n");
        return 64;
    }
    Display* display = XOpenDisplay(nullptr);
    int eventBase = 0, errorBase = 0;
    if (!display || !XDamageQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "first_paint: no X display with the DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(IgnoreXErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const long long t0 = MonotonicNs();
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[i + 1], argv + i + 1);
        std::perror("first_paint");
        _exit(127);
    }
    // Every new top-level window is watched once mapped; the first drawing reported in any that
    // leaves a picture in it is the program's first paint.
    std::map<Window, Damage> watched;
    long long painted = -1;
    while (painted < 0 && MonotonicNs() - t0 < 30'000'000'000LL) {
        if (waitpid(child, nullptr, WNOHANG) == child) break;
        if (!XPending(display)) {
            usleep(500);
            continue;
        }
        XEvent ev;
        XNextEvent(display, &ev);
        if (ev.type == MapNotify && !watched.count(ev.xmap.window)) {
            watched[ev.xmap.window] = XDamageCreate(display, ev.xmap.window, XDamageReportNonEmpty);
            XFlush(display);
        } else if (ev.type == eventBase + XDamageNotify) {
            const long long at = MonotonicNs();
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(ev);
            XDamageSubtract(display, damage.damage, None, None);  // report the next drawing too
            if (ShowsAPicture(display, damage.drawable)) painted = at;
        }
    }
    if (painted >= 0) std::printf("first-paint-ms %.2f\n", static_cast<double>(painted - t0) / 1e6);
    usleep(static_cast<useconds_t>(hold * 1e6));
    if (idle > 0.0) {
        long long s0 = 0, c0 = 0, s1 = 0, c1 = 0;
        Usage(child, s0, c0);
        usleep(static_cast<useconds_t>(idle * 1e6));
        Usage(child, s1, c1);
        std::printf("idle-cpu %.2f\nidle-wakeups %.1f\n",
                    100.0 * static_cast<double>(c1 - c0) / static_cast<double>(sysconf(_SC_CLK_TCK)) / idle,
                    static_cast<double>(s1 - s0) / idle);
    }
    std::printf("peak-rss-kb %lld\n", StatusField(child, "", "VmHWM:"));
    std::fflush(stdout);
    kill(child, SIGTERM);
    for (int tries = 0; tries < 40 && waitpid(child, nullptr, WNOHANG) != child; ++tries) usleep(50'000);
    if (waitpid(child, nullptr, WNOHANG) != child) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    XCloseDisplay(display);
    return painted >= 0 ? 0 : 1;
}
