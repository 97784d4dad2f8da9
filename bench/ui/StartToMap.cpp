// Start-to-map time of windowed programs, side by side in one run: from the
// start of the process to the map of its first top-level window on this X
// display (the first whose _NET_WM_PID is the process's), which should have
// no window manager. Each run closes the window
// as a user would (WM_DELETE_WINDOW) and waits for the program to end. The
// first program is the reference point; each other one's median is printed
// as a ratio of it, with the spread of the ratios of the runs of one round,
// and the ratio of the fastest tenths: the load of a shared machine only
// ever adds time, and the fastest runs are those it left alone.
//   ui_start_to_map RUNS AIM NAME COMMAND [NAME COMMAND]...
// COMMAND is split at spaces. AIM is the ratio the second program should
// keep within; it is printed beside the figure.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>
#include <xcb/xcb.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto MapBound = std::chrono::seconds(30);
constexpr auto ExitBound = std::chrono::seconds(30);

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "ui_start_to_map: %s\n", message.c_str());
    std::exit(1);
}

struct Program {
    std::string name;
    std::vector<std::string> argv;
    std::vector<double> milliseconds;
};

struct EventFree {
    void operator()(xcb_generic_event_t* event) const { std::free(event); }
};
using Event = std::unique_ptr<xcb_generic_event_t, EventFree>;

class Display {
public:
    Display() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_) != 0) {
            Fail("cannot open the X display");
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        protocols_ = Atom("WM_PROTOCOLS");
        deleteWindow_ = Atom("WM_DELETE_WINDOW");
        processId_ = Atom("_NET_WM_PID");
        xcb_flush(connection_);
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// Drops the events of earlier runs.
    void Drain() {
        while (Event(xcb_poll_for_event(connection_))) {
        }
    }

    /// Waits for the next map of a top-level window until `deadline`; none
    /// when the child `pid` ended first or the time ran out.
    xcb_window_t WaitForMap(pid_t pid, Clock::time_point deadline, Clock::time_point& mappedAt) {
        pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
        for (;;) {
            while (Event event{xcb_poll_for_event(connection_)}) {
                if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
                    const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
                    // Other programs of the display (Wine's desktop, for
                    // one) may map windows too; only the child's count.
                    if (map->event == root_) {
                        const Clock::time_point at = Clock::now();
                        if (ProcessOf(map->window) == pid) {
                            mappedAt = at;
                            return map->window;
                        }
                    }
                }
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                Fail("the program ended before it mapped a window");
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                return XCB_WINDOW_NONE;
            }
            // Short slices, so that a program that ends is seen soon.
            poll(&descriptor, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
            if (xcb_connection_has_error(connection_) != 0) {
                Fail("the X display went away");
            }
        }
    }

    /// Asks `window` to close, as a window manager's close button does.
    void Close(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = protocols_;
        message.data.data32[0] = deleteWindow_;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

private:
    /// The process that says it owns `window` (_NET_WM_PID), or 0.
    pid_t ProcessOf(xcb_window_t window) {
        const auto cookie =
            xcb_get_property(connection_, 0, window, processId_, XCB_ATOM_CARDINAL, 0, 1);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection_, cookie, nullptr), &std::free);
        if (!reply || xcb_get_property_value_length(reply.get()) != 4) {
            return 0;
        }
        return static_cast<pid_t>(
            *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())));
    }

    xcb_atom_t Atom(const char* name) {
        const auto cookie =
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection_, cookie, nullptr), &std::free);
        if (!reply) {
            Fail(std::string("cannot intern the atom ") + name);
        }
        return reply->atom;
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t protocols_ = XCB_ATOM_NONE;
    xcb_atom_t deleteWindow_ = XCB_ATOM_NONE;
    xcb_atom_t processId_ = XCB_ATOM_NONE;
};

/// Waits for `pid` to end until `deadline`; kills it when it does not.
void WaitForExit(pid_t pid, const std::string& name) {
    const Clock::time_point deadline = Clock::now() + ExitBound;
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) {
            return;
        }
        if (ended < 0 && errno != EINTR) {
            Fail("cannot wait for " + name + ": " + std::strerror(errno));
        }
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            Fail(name + " did not end within 30 s of the close of its window");
        }
        // Bounded above; the exit is outside the timed span.
        poll(nullptr, 0, 5);
    }
}

double RunOnce(Display& display, Program& program) {
    display.Drain();
    std::vector<char*> argv;
    for (std::string& word : program.argv) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        Fail("cannot start " + program.name);
    }
    Clock::time_point mapped;
    const xcb_window_t window = display.WaitForMap(pid, start + MapBound, mapped);
    if (window == XCB_WINDOW_NONE) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        Fail(program.name + " mapped no window within 30 s");
    }
    display.Close(window);
    WaitForExit(pid, program.name);
    return std::chrono::duration<double, std::milli>(mapped - start).count();
}

/// The value below which the fraction `at` of `values` lies, interpolated
/// between the two nearest.
double Quantile(std::vector<double> values, double at) {
    std::sort(values.begin(), values.end());
    const double place = at * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(place);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (place - static_cast<double>(below));
}

/// Where the fastest tenth of the runs ends.
constexpr double FastestTenth = 0.1;

double Median(const std::vector<double>& values) {
    return Quantile(values, 0.5);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 6 || (argc - 3) % 2 != 0) {
        std::fprintf(stderr, "usage: %s RUNS AIM NAME COMMAND [NAME COMMAND]...\n", argv[0]);
        return 64;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const double aim = std::atof(argv[2]);
    std::vector<Program> programs;
    for (int i = 3; i + 1 < argc; i += 2) {
        Program program{argv[i], {}, {}};
        std::istringstream words(argv[i + 1]);
        for (std::string word; words >> word;) {
            program.argv.push_back(word);
        }
        programs.push_back(std::move(program));
    }

    Display display;
    // A warm-up each, for the page cache and the servers' own first use.
    for (Program& program : programs) {
        RunOnce(display, program);
    }
    // Interleaved, so that a change of the machine's load falls on each alike,
    // and in the reverse order every other round, so that no program always
    // starts right after the same one.
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            Program& program = programs[run % 2 == 0 ? i : programs.size() - 1 - i];
            program.milliseconds.push_back(RunOnce(display, program));
        }
    }

    const Program& reference = programs.front();
    for (const Program& program : programs) {
        const std::vector<double>& times = program.milliseconds;
        std::printf("%-28s start to map: median %7.2f ms, quartiles %7.2f-%7.2f ms, "
                    "fastest tenth %7.2f ms, min %7.2f ms, max %7.2f ms (%d runs)\n",
                    program.name.c_str(), Median(times), Quantile(times, 0.25),
                    Quantile(times, 0.75), Quantile(times, FastestTenth),
                    *std::min_element(times.begin(), times.end()),
                    *std::max_element(times.begin(), times.end()), runs);
    }
    for (std::size_t i = 1; i < programs.size(); ++i) {
        // A round's two runs share the machine's load of the moment; their
        // ratios spread less than the times themselves.
        std::vector<double> ratios;
        for (int run = 0; run < runs; ++run) {
            ratios.push_back(programs[i].milliseconds[static_cast<std::size_t>(run)] /
                             reference.milliseconds[static_cast<std::size_t>(run)]);
        }
        std::printf("%s / %s = %.2fx by the median, %.2fx by the fastest tenth; by round: "
                    "median %.2fx, quartiles %.2f-%.2fx",
                    programs[i].name.c_str(), reference.name.c_str(),
                    Median(programs[i].milliseconds) / Median(reference.milliseconds),
                    Quantile(programs[i].milliseconds, FastestTenth) /
                        Quantile(reference.milliseconds, FastestTenth),
                    Median(ratios), Quantile(ratios, 0.25), Quantile(ratios, 0.75));
        if (i == 1 && aim > 0) {
            std::printf(" (aim: at most %.2fx)", aim);
        }
        std::printf("\n");
    }
    return 0;
}
