// Measures, from outside, how long a program takes from its start to the
// first frame of its window that shows drawn controls, and its peak resident
// memory, on the X server in DISPLAY. Runs two programs alternately and
// prints one table:
//   flagwright_firstframe [--runs N] [--warmup N] PROGRAM FLOOR
//
// The window is found by its MapNotify on the root window; its pixels are
// then read back on every DAMAGE report until they hold drawn content.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

// What one run of one program yields; measure() fills it and main() splits it into separate series
// for the table.
struct Sample {
    double firstFrameMs;
    long peakRssKiB;
};

// XCB hands out replies allocated with malloc, so they must go back through free, not delete. The
// deleter is a function pointer and has to be passed at every construction.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Holds one X connection for all runs, so the root window's event selection is in place before any
// program starts. Copying and moving are deleted because the destructor disconnects, and a second
// owner would disconnect twice.
class Display {
public:
    Display()
    {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_) != 0) {
            throw std::runtime_error("cannot connect to the X server in DISPLAY");
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        // This reply is cached by the connection and belongs to it, so unlike the others it is not
        // wrapped in Reply and must not be freed.
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (damage == nullptr || damage->present == 0) {
            throw std::runtime_error("the X server has no DAMAGE extension");
        }
        // The server assigns extension event numbers at run time, so the code to compare against
        // is the extension's first event plus the notify offset.
        damageNotify_ = static_cast<std::uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
        // The DAMAGE protocol wants the client to announce its version before it makes other
        // requests; the answer itself is not used.
        Reply<xcb_damage_query_version_reply_t> version(
            xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1),
                                           nullptr),
            &std::free);
        // Substructure events on the root report the mapping of its direct children, which is how
        // a new top-level window is noticed. The flush sends the request now, as XCB otherwise
        // keeps it buffered.
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    Display(Display&&) = delete;
    Display& operator=(Display&&) = delete;
    ~Display() { xcb_disconnect(connection_); }

    // Starts the program, waits until its window is drawn, then ends and reaps it, so runs never
    // overlap. Throws when the program cannot be started or shows nothing in time.
    Sample measure(const std::string& program)
    {
        // Events left from the previous run must go first: an old MapNotify would be taken for
        // this program's window.
        drain();
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            // 16 is the length of "QT_QPA_PLATFORM=". An inherited value is dropped so that the
            // xcb entry added below is the only one and the window really appears on the X server.
            if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) {
                env.emplace_back(*e);
            }
        }
        env.emplace_back("QT_QPA_PLATFORM=xcb");
        std::vector<char*> envp;
        envp.reserve(env.size() + 1);
        // These pointers lead into the strings of env, so env must not change from here until the
        // spawn.
        for (auto& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        std::string path = program;
        char* argv[] = {path.data(), nullptr};

        // Taken right before the spawn, so process creation and library loading count towards the
        // first frame.
        const auto start = Clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
            throw std::runtime_error("cannot start " + program);
        }
        const auto drawnAt = waitForDrawnWindow(start);
        // The signal is sent on a timeout too. The wait below would otherwise block for as long as
        // the program keeps running, and throwing before it would leave the child unreaped.
        kill(pid, SIGTERM);
        int status = 0;
        rusage usage{};
        // wait4 reports the usage of this one child, whereas getrusage over all children would
        // give the highest peak of any run so far. Linux gives ru_maxrss in KiB.
        wait4(pid, &status, 0, &usage);
        if (!drawnAt) {
            throw std::runtime_error(program + " showed no drawn window within 20 s");
        }
        return {std::chrono::duration<double, std::milli>(*drawnAt - start).count(),
                usage.ru_maxrss};
    }

private:
    void drain()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            std::free(event);
        }
    }

    // Returns the moment drawn content was first seen, or nothing after 20 seconds. The first
    // qualifying window to be mapped is followed to the end; later ones are ignored.
    std::optional<Clock::time_point> waitForDrawnWindow(Clock::time_point start)
    {
        xcb_window_t window = XCB_NONE;
        xcb_damage_damage_t damage = XCB_NONE;
        std::optional<Clock::time_point> drawnAt;
        while (!drawnAt && Clock::now() - start < std::chrono::seconds(20)) {
            xcb_generic_event_t* event = xcb_poll_for_event(connection_);
            if (event == nullptr) {
                // Sleeps until the server sends something, but at most 100 ms, so the time limit
                // is still checked when no events arrive.
                pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
                poll(&fd, 1, 100);
                continue;
            }
            // The top bit only marks events sent by another client with SendEvent; without the
            // mask those would match no type.
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY && window == XCB_NONE) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                // Override-redirect windows, such as menus and tooltips, bypass the window manager
                // and are not the main window.
                if (map->event == root_ && map->override_redirect == 0) {
                    window = map->window;
                    damage = xcb_generate_id(connection_);
                    // At this level the server reports once when the damaged region stops being
                    // empty, then stays silent until the region is emptied again.
                    xcb_damage_create(connection_, damage, window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    // It may have been drawn before the damage object existed.
                    if (isDrawn(window)) {
                        drawnAt = Clock::now();
                    }
                }
            } else if (type == damageNotify_ && window != XCB_NONE) {
                // Empties the region so that the next drawing is reported. This comes before the
                // pixels are read: anything drawn during the read then raises a new report instead
                // of being missed.
                xcb_damage_subtract(connection_, damage, XCB_NONE, XCB_NONE);
                if (isDrawn(window)) {
                    drawnAt = Clock::now();
                }
            }
            std::free(event);
        }
        if (damage != XCB_NONE) {
            xcb_damage_destroy(connection_, damage);
            xcb_flush(connection_);
        }
        return drawnAt;
    }

    // Drawn controls mean text and frames: many colours, where an undrawn
    // window is one flat fill.
    bool isDrawn(xcb_window_t window)
    {
        Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr),
            &std::free);
        // The reply is null when the request fails, for instance because the window is already
        // gone; that counts as not drawn yet.
        if (!geometry) {
            return false;
        }
        Reply<xcb_get_image_reply_t> image(
            xcb_get_image_reply(connection_,
                                xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                              geometry->width, geometry->height, ~0U),
                                nullptr),
            &std::free);
        // The loop below reads each pixel as one 32-bit word, which shallower depths do not fit.
        if (!image || image->depth < 24) {
            return false;
        }
        const auto* pixels =
            reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.get()));
        const auto count = static_cast<std::size_t>(xcb_get_image_data_length(image.get())) / 4;
        std::unordered_set<std::uint32_t> colours;
        // Stops at the 16th distinct colour, so a drawn window is usually recognised early, while
        // a flat one is scanned in full.
        for (std::size_t i = 0; i < count && colours.size() < 16; ++i) {
            // Only the low 24 bits carry colour: 0xff202020 and 0x00202020 count as the same one.
            colours.insert(pixels[i] & 0xffffffU);
        }
        return colours.size() >= 16;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    std::uint8_t damageNotify_ = 0;
};

// Takes a copy because it sorts. An even count averages the middle pair: 4, 1, 3, 2 gives (2 + 3)
// / 2 = 2.5. The list must not be empty, which main() ensures by refusing fewer than one run.
template <typename T> T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Both lists must be equally long, with index i from the same round. The last column is the median
// of the per-round ratios, not the ratio of the medians: 10, 20, 60 over 10, 5, 20 gives ratios 1,
// 4, 3 and prints 3, while the medians alone would give 20 / 10 = 2.
void Row(const char* metric, const char* unit, const std::vector<double>& program,
         const std::vector<double>& floor)
{
    std::vector<double> ratios;
    ratios.reserve(program.size());
    for (std::size_t i = 0; i < program.size(); ++i) {
        ratios.push_back(program[i] / floor[i]);
    }
    const auto [pmin, pmax] = std::minmax_element(program.begin(), program.end());
    const auto [fmin, fmax] = std::minmax_element(floor.begin(), floor.end());
    std::printf("| %-34s | %8.1f %-3s | %6.1f – %-6.1f | %8.1f %-3s | %6.1f – %-6.1f | %6.3f |\n",
                metric, Median(program), unit, *pmin, *pmax, Median(floor), unit, *fmin, *fmax,
                Median(ratios));
}

} // namespace

int main(int argc, char* argv[])
{
    int runs = 15;
    int warmup = 2;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (arg == "--warmup" && i + 1 < argc) {
            warmup = std::atoi(argv[++i]);
        } else {
            programs.push_back(arg);
        }
    }
    // atoi turns text that is not a number into 0, so a bad --runs value ends here as well.
    if (programs.size() != 2 || runs < 1) {
        std::fprintf(stderr, "usage: %s [--runs N] [--warmup N] PROGRAM FLOOR\n", argv[0]);
        return 2;
    }
    try {
        Display display;
        // These results are thrown away; they let disk and library caches fill before anything is
        // counted.
        for (int i = 0; i < warmup; ++i) {
            display.measure(programs[0]);
            display.measure(programs[1]);
        }
        std::vector<double> frame[2];
        std::vector<double> rss[2];
        for (int i = 0; i < runs; ++i) {
            // Program and floor take turns within each round, so a slow drift of the machine
            // affects both about equally.
            for (int p = 0; p < 2; ++p) {
                const Sample s = display.measure(programs[static_cast<std::size_t>(p)]);
                frame[p].push_back(s.firstFrameMs);
                rss[p].push_back(static_cast<double>(s.peakRssKiB) / 1024.0);
            }
        }
        std::printf("| %-34s | %12s | %15s | %12s | %15s | %6s |\n", "measure", "program",
                    "min – max", "floor", "min – max", "ratio");
        std::printf("|%s|%s|%s|%s|%s|%s|\n", "------------------------------------",
                    "--------------", "-----------------", "--------------", "-----------------",
                    "--------");
        Row("time to first frame", "ms", frame[0], frame[1]);
        Row("peak resident memory", "MiB", rss[0], rss[1]);
        std::printf("\n%d runs each, alternating, after %d warm-up pairs; ratio = median of "
                    "program/floor per pair.\n",
                    runs, warmup);
    } catch (const std::exception& e) {
        // One failed run ends the whole measurement, and no table is printed because printing
        // starts only after the last run.
        std::fprintf(stderr, "firstframe: %s\n", e.what());
        return 1;
    }
    return 0;
}
