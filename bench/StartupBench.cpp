// Start time of the editor against an empty Qt window, in one run: the time
// from fork to the first map of a top-level window, taken from outside the
// program. The bench starts its own Xvfb, watches its root window for
// MapNotify and ends each program as soon as its window is mapped. The
// programs take turns, so that the load of the machine falls on all alike;
// the figures are medians.
//
//   startup_bench [--runs N] [--editor PATH]... [--empty PATH] [--wrap "CMD ARGS"] [--session-bus]
//
// --editor may be given more than once (say a build before a change and one
// after it): every editor takes its turn in each round, with its own ratio.
// Without a D-Bus session bus (as under a bare Xvfb), Qt's accessibility
// bridge has D-Bus try to start one (fork and exec of dbus-launch) when a
// program first asks whether accessibility is on; --session-bus runs a
// dbus-daemon for the programs, as a desktop session has.
// --wrap puts a command before each program, e.g. "valgrind --tool=callgrind"
// (then the times are the wrapper's, and one run of each is usually enough).
// The programs run in an empty scratch folder, so the editor finds no
// "Gantry.ini" and opens no port.
// On a machine busy with other work the figures follow that work: the
// editor's warm-up threads (winkit/StartWarmUp.h) only help when a processor
// is free. `chrt -f 10 startup_bench ...` (as root) runs the bench, Xvfb and
// the programs ahead of the other work, close to an idle machine.
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int runs = 20;
    std::vector<std::string> editors;
    std::string empty = EMPTY_WINDOW_PATH;
    std::vector<std::string> wrap;
    bool sessionBus = false;
};

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::optional<Options> ReadOptions(int argc, char* argv[]) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--session-bus") {
            o.sessionBus = true;
            continue;
        }
        if (i + 1 >= argc) return std::nullopt;
        const std::string value = argv[++i];
        if (arg == "--runs")
            o.runs = std::max(1, std::atoi(value.c_str()));
        else if (arg == "--editor")
            o.editors.push_back(std::filesystem::absolute(value));
        else if (arg == "--empty")
            o.empty = std::filesystem::absolute(value);
        else if (arg == "--wrap")
            o.wrap = Words(value);
        else
            return std::nullopt;
    }
    if (o.editors.empty()) o.editors.push_back(TARNWICK_EDITOR_PATH);
    return o;
}

[[noreturn]] void ExecOrDie(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    std::fprintf(stderr, "startup_bench: cannot run %s: %s\n", argv[0], std::strerror(errno));
    _exit(127);
}

// Ends the process; returns what it used.
rusage Stop(pid_t pid) {
    rusage usage{};
    if (pid <= 0) return usage;
    kill(pid, SIGTERM);
    wait4(pid, nullptr, 0, &usage);
    return usage;
}

double Ms(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

// A server of our own (Xvfb, a D-Bus session bus) that tells where to reach
// it in one line on a file descriptor; ended with the bench. `command` gets
// that descriptor's number appended to its last argument.
class Server {
public:
    explicit Server(std::vector<std::string> command) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            command.back() += std::to_string(fds[1]);
            ExecOrDie(command);
        }
        close(fds[1]);
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') line_ += c;
        close(fds[0]);
    }
    ~Server() { Stop(pid_); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    const std::string& line() const { return line_; }

private:
    pid_t pid_ = -1;
    std::string line_;
};

// Reports every window mapped on the root window, by MapNotify.
class MapWatcher {
public:
    explicit MapWatcher(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr)) {
        if (xcb_connection_has_error(connection_)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
        ok_ = true;
    }
    ~MapWatcher() { xcb_disconnect(connection_); }
    MapWatcher(const MapWatcher&) = delete;
    MapWatcher& operator=(const MapWatcher&) = delete;

    bool ok() const { return ok_; }

    // The moment the next top-level window is mapped; nothing if none is
    // mapped before `deadline` or the server went away.
    std::optional<Clock::time_point> WaitForMap(Clock::time_point deadline) {
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY &&
                                    !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
                std::free(event);
                if (mapped) return Clock::now();
            }
            if (xcb_connection_has_error(connection_)) return std::nullopt;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd p{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&p, 1, static_cast<int>(left.count()));
        }
    }

    // Drops what the last program's end left queued.
    void Drain() {
        xcb_aux_sync();
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
    }

private:
    void xcb_aux_sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

    xcb_connection_t* connection_;
    bool ok_ = false;
};

// One start: from fork to the first map, and the processor time and page
// faults of the program up to its end right after the map (all its threads;
// with --wrap, the wrapper's).
struct Start {
    double ms;
    double userMs;
    double systemMs;
    long faults;
};

struct Bench {
    const Options& options;
    const std::string& display;
    const std::string& busAddress;  // empty: no session bus
    const std::string& scratch;
    MapWatcher& watcher;

    std::optional<Start> StartOnce(const std::string& program) {
        std::vector<std::string> command = options.wrap;
        command.push_back(program);
        const auto timeout = options.wrap.empty() ? std::chrono::seconds(20) : std::chrono::seconds(120);
        watcher.Drain();
        const Clock::time_point start = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(scratch.c_str()) != 0) _exit(126);
            setenv("DISPLAY", display.c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            if (busAddress.empty())
                unsetenv("DBUS_SESSION_BUS_ADDRESS");
            else
                setenv("DBUS_SESSION_BUS_ADDRESS", busAddress.c_str(), 1);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            if (options.wrap.empty()) dup2(null, STDERR_FILENO);
            ExecOrDie(command);
        }
        const std::optional<Clock::time_point> mapped = watcher.WaitForMap(start + timeout);
        const rusage usage = Stop(pid);
        if (!mapped) return std::nullopt;
        return Start{std::chrono::duration<double, std::milli>(*mapped - start).count(),
                     Ms(usage.ru_utime), Ms(usage.ru_stime), usage.ru_minflt + usage.ru_majflt};
    }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int Run(const Options& options) {
    const Server xvfb({"Xvfb", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-displayfd", ""});
    if (xvfb.line().empty()) {
        std::fprintf(stderr, "startup_bench: Xvfb did not start (apt-get install xvfb)\n");
        return 1;
    }
    const std::string display = ":" + xvfb.line();
    MapWatcher watcher(display);
    if (!watcher.ok()) {
        std::fprintf(stderr, "startup_bench: cannot connect to Xvfb on %s\n", display.c_str());
        return 1;
    }
    std::optional<Server> bus;
    if (options.sessionBus) {
        bus.emplace(std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--print-address="});
        if (bus->line().empty()) {
            std::fprintf(stderr, "startup_bench: dbus-daemon did not start\n");
            return 1;
        }
    }
    char folder[] = "/tmp/startup_bench.XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string scratch = folder;
    Bench bench{options, display, bus ? bus->line() : std::string(), scratch, watcher};

    std::printf("start to first map under Xvfb %s, %s, %d runs each, taking turns\n", display.c_str(),
                bus ? "with a D-Bus session bus" : "no D-Bus session bus", options.runs);
    std::vector<std::string> programs = {options.empty};
    programs.insert(programs.end(), options.editors.begin(), options.editors.end());
    // One start of each first, not counted: it fills the page cache and
    // the font cache for all alike.
    for (const std::string& program : programs) bench.StartOnce(program);
    std::vector<std::vector<double>> times(programs.size()), user(programs.size()), system(programs.size()),
        faults(programs.size());
    for (int i = 0; i < options.runs; ++i) {
        for (size_t p = 0; p < programs.size(); ++p) {
            const std::optional<Start> run = bench.StartOnce(programs[p]);
            if (!run) {
                std::fprintf(stderr, "startup_bench: %s mapped no window\n", programs[p].c_str());
                std::filesystem::remove_all(scratch);
                return 1;
            }
            times[p].push_back(run->ms);
            user[p].push_back(run->userMs);
            system[p].push_back(run->systemMs);
            faults[p].push_back(static_cast<double>(run->faults));
        }
    }
    std::filesystem::remove_all(scratch);

    const double emptyMs = Median(times[0]);
    for (size_t p = 0; p < programs.size(); ++p) {
        const auto [least, most] = std::minmax_element(times[p].begin(), times[p].end());
        std::printf("%s\n  to map: median %6.1f ms (min %6.1f, max %6.1f)", p == 0 ? "empty window" : programs[p].c_str(),
                    Median(times[p]), *least, *most);
        if (p > 0) std::printf("  ratio to the empty window %.2f", Median(times[p]) / emptyMs);
        std::printf("\n  processor time: user %5.1f ms, system %5.1f ms; page faults %5.0f (medians)\n", Median(user[p]),
                    Median(system[p]), Median(faults[p]));
    }
    return 0;
}

}  // namespace
}  // namespace tarnwick

int main(int argc, char* argv[]) {
    const std::optional<tarnwick::Options> options = tarnwick::ReadOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: startup_bench [--runs N] [--editor PATH]... [--empty PATH] [--wrap \"CMD ARGS\"] [--session-bus]\n");
        return 2;
    }
    return tarnwick::Run(*options);
}
