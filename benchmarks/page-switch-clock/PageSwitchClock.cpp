// Times page switches from outside, as a user sees them: on the X display the client runs on, a
// click on a page's menu button (or on an arrow of the meter window) goes in through the X input
// extension, and from then on every picture the display reports drawn into the client's window
// (its damage) is taken. Once the window has been still for a while, the picture it then shows is
// the new page whole; the switch took from the click to the first picture from which the window
// showed that page and nothing else until the end. Nothing inside the client is asked: what is
// timed is what reaches the display.
//
//   VantorPageSwitchClock [--rounds N] [--control PIPE] [--save FOLDER]
//
// Runs on $DISPLAY, where the client's main window must show its page menu with every page (the
// stand-in core reporting every device). With --control (the core's control pipe) each switch of
// the main window is asked by the core's page command instead of a click. --save writes, for each
// switch, the picture before it, the first whole picture and every picture between them that
// showed neither page (PPM files). benchmarks/page-switch-outside starts everything and runs it.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

double MillisBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The page menu: a column of this colour at the window's left edge, one 56 px button per page
// below the options toggle, in the order of the slots below.
constexpr std::uint32_t kMenuColour = 0x131515;
constexpr int kMenuWidth = 56;
constexpr int kButtonHeight = 56;
// The meter window heads the plug-in mixer's centre column, the 508 px at the window's right
// edge; the arrow left of the view's name steps to the view before.
constexpr int kCentreColumnWidth = 508;
constexpr int kPreviousViewX = 20, kPreviousViewY = 78;
// A menu button's help bubble, right of the menu beside the button.
constexpr int kBubbleWidth = 250, kBubbleMargin = 16;

// Two pictures of one still page differ in no pixel; a few are allowed for the pointer's trail.
constexpr int kChannelTolerance = 24;
constexpr int kNoisePixels = 40;

struct Page
{
    const char* name;
    int menuSlot;
    const char* command;
    /** How long the window must stay still before the page counts as settled, and how long a
        switch is recorded at most (the page shown then is taken as settled: the interface
        mixers' meters move whatever the core is told, so those pages never come to rest). */
    int quietMs;
    int recordMs;
};

const Page kHome{"home", 0, "GoToHome", 800, 3000},
    kControlSetup{"control setup", 1, "GoToControlSetup", 800, 3000},
    kPluginMixer{"plug-in mixer", 2, "GoToPluginMixer", 1500, 5000},
    kBrisa{"Brisa", 3, "GoToBrisaMixer", 800, 3000}, kMistral{"Mistral", 4, "GoToMistralMixer", 800, 3000},
    kTalon{"Talon", 5, "GoToTalonLayerConfig", 800, 3000},
    kSpire{"Spire", 6, "GoToSpireLayerConfig", 800, 3000}, kMeterView{"meter view", -1, nullptr, 800, 3000};

struct Switch
{
    std::string target;
    std::string from;
    int visit = 0;         // 1 for the page's first visit of the run
    std::string clickedAt; // the time of day of the click, to be found in other programs' logs
    double firstChangeMs = -1;
    double wholeMs = -1;
    int frames = 0;
    int framesOfNeither = 0;
    bool settled = false;
};

/** The client's main window on the display: its pictures, its damage and the input a user gives it. */
class ClientWindow
{
public:
    bool Open()
    {
        m_display = XOpenDisplay(nullptr);
        if (m_display == nullptr)
            return Fail("no display");
        int damageError = 0, shmMajor = 0, shmMinor = 0, testEvent = 0, testError = 0, testMajor = 0,
            testMinor = 0;
        Bool pixmaps = False;
        if (!XDamageQueryExtension(m_display, &m_damageEvent, &damageError))
            return Fail("the display has no damage extension");
        if (!XTestQueryExtension(m_display, &testEvent, &testError, &testMajor, &testMinor))
            return Fail("the display has no input test extension");
        m_useShm = XShmQueryVersion(m_display, &shmMajor, &shmMinor, &pixmaps) == True;
        m_root = DefaultRootWindow(m_display);
        return FindWindow() && PrepareCapture();
    }

    ~ClientWindow()
    {
        if (m_image != nullptr)
        {
            if (m_useShm)
            {
                XShmDetach(m_display, &m_shm);
                m_image->data = nullptr;
            }
            XDestroyImage(m_image);
            if (m_useShm)
                shmdt(m_shm.shmaddr);
        }
        if (m_display != nullptr)
            XCloseDisplay(m_display);
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool UsesSharedMemory() const { return m_useShm; }

    /** The window's pixels as 0xRRGGBB; false when the window could not be read. */
    bool Capture(std::vector<std::uint32_t>& pixels)
    {
        if (m_useShm)
        {
            if (!XShmGetImage(m_display, m_window, m_image, 0, 0, AllPlanes))
                return false;
        }
        else
        {
            if (m_image != nullptr)
                XDestroyImage(m_image);
            m_image = XGetImage(m_display, m_window, 0, 0, static_cast<unsigned>(m_width),
                                static_cast<unsigned>(m_height), AllPlanes, ZPixmap);
            if (m_image == nullptr)
                return false;
        }
        pixels.resize(static_cast<size_t>(m_width * m_height));
        for (int y = 0; y < m_height; ++y)
        {
            const auto* line =
                reinterpret_cast<const std::uint32_t*>(m_image->data + y * m_image->bytes_per_line);
            for (int x = 0; x < m_width; ++x)
                pixels[static_cast<size_t>(y * m_width + x)] = line[x] & 0xffffff;
        }
        return true;
    }

    /** Takes the window's damage reported so far; true when any was. */
    bool TakeDamage()
    {
        bool damaged = false;
        while (XPending(m_display) > 0)
        {
            XEvent event;
            XNextEvent(m_display, &event);
            damaged = damaged || event.type == m_damageEvent + XDamageNotify;
        }
        if (damaged)
            XDamageSubtract(m_display, m_damage, None, None);
        return damaged;
    }

    /** Waits for the display to say something, at most `ms`. */
    void WaitForEvents(int ms)
    {
        if (XPending(m_display) > 0)
            return;
        pollfd wait{ConnectionNumber(m_display), POLLIN, 0};
        ::poll(&wait, 1, ms);
    }

    void Click(int x, int y)
    {
        XTestFakeMotionEvent(m_display, DefaultScreen(m_display), m_x + x, m_y + y, CurrentTime);
        XTestFakeButtonEvent(m_display, Button1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, Button1, False, CurrentTime);
        XSync(m_display, False);
    }

    void MovePointer(int x, int y)
    {
        XTestFakeMotionEvent(m_display, DefaultScreen(m_display), m_x + x, m_y + y, CurrentTime);
        XSync(m_display, False);
    }

    /** Whether the page menu draws a button in a slot (its icon and text on the menu colour). */
    bool HasButton(const std::vector<std::uint32_t>& pixels, int slot) const
    {
        for (int y = kButtonHeight * (slot + 1) + 4; y < kButtonHeight * (slot + 2) - 4; ++y)
            for (int x = 4; x < kMenuWidth - 4; ++x)
                if (pixels[static_cast<size_t>(y * m_width + x)] != kMenuColour)
                    return true;
        return false;
    }

    const std::string& Error() const { return m_error; }

private:
    bool Fail(const std::string& why)
    {
        m_error = why;
        return false;
    }

    /** The window whose top-left corner is the page menu's: the first pixel of the menu colour on
        the screen whose square below and to the right has it too. */
    bool FindWindow()
    {
        const auto screen = DefaultScreen(m_display);
        const int width = DisplayWidth(m_display, screen), height = DisplayHeight(m_display, screen);
        auto* whole = XGetImage(m_display, m_root, 0, 0, static_cast<unsigned>(width),
                                static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (whole == nullptr)
            return Fail("the screen cannot be read");
        const auto at = [&](int x, int y) { return XGetPixel(whole, x, y) & 0xffffff; };
        bool found = false;
        for (int y = 0; y + 40 < height && !found; ++y)
            for (int x = 0; x + 40 < width && !found; ++x)
                if (at(x, y) == kMenuColour && at(x + 40, y + 40) == kMenuColour)
                {
                    m_x = x;
                    m_y = y;
                    found = true;
                }
        XDestroyImage(whole);
        if (!found)
            return Fail("no page menu on the screen");

        // The deepest window under the corner is the client's own (the window manager's frame holds it).
        Window parent = m_root, child = 0;
        int localX = 0, localY = 0;
        m_window = 0;
        while (XTranslateCoordinates(m_display, m_root, parent, m_x + 1, m_y + 1, &localX, &localY, &child) &&
               child != 0)
        {
            m_window = child;
            parent = child;
        }
        if (m_window == 0)
            return Fail("no window under the page menu");
        XWindowAttributes attributes;
        XGetWindowAttributes(m_display, m_window, &attributes);
        int windowX = 0, windowY = 0;
        XTranslateCoordinates(m_display, m_window, m_root, 0, 0, &windowX, &windowY, &child);
        m_width = attributes.width - (m_x - windowX);
        m_height = attributes.height - (m_y - windowY);
        m_offsetX = m_x - windowX;
        m_offsetY = m_y - windowY;
        if (m_offsetX != 0 || m_offsetY != 0)
            return Fail("the page menu is not at the window's corner");
        m_damage = XDamageCreate(m_display, m_window, XDamageReportNonEmpty);
        XSync(m_display, False);
        return m_damage != 0;
    }

    bool PrepareCapture()
    {
        if (!m_useShm)
            return true;
        const auto screen = DefaultScreen(m_display);
        m_image = XShmCreateImage(m_display, DefaultVisual(m_display, screen), 24, ZPixmap, nullptr, &m_shm,
                                  static_cast<unsigned>(m_width), static_cast<unsigned>(m_height));
        if (m_image == nullptr || m_image->bits_per_pixel != 32)
            return Fail("the window's pixels are not 32 bits");
        m_shm.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(m_image->bytes_per_line * m_image->height),
                             IPC_CREAT | 0600);
        if (m_shm.shmid < 0)
            return Fail("no shared memory");
        m_shm.shmaddr = m_image->data = static_cast<char*>(shmat(m_shm.shmid, nullptr, 0));
        m_shm.readOnly = False;
        XShmAttach(m_display, &m_shm);
        XSync(m_display, False);
        // Removed now; it lives on until both sides have detached.
        shmctl(m_shm.shmid, IPC_RMID, nullptr);
        return true;
    }

    Display* m_display = nullptr;
    Window m_root = 0;
    Window m_window = 0;
    Damage m_damage = 0;
    int m_damageEvent = 0;
    int m_x = 0, m_y = 0, m_offsetX = 0, m_offsetY = 0;
    int m_width = 0, m_height = 0;
    bool m_useShm = false;
    XShmSegmentInfo m_shm{};
    XImage* m_image = nullptr;
    std::string m_error;
};

std::string TimeOfDay()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    char text[32];
    std::snprintf(text, sizeof(text), "%02d:%02d:%02d.%06ld", local.tm_hour, local.tm_min, local.tm_sec,
                  now.tv_nsec / 1000);
    return text;
}

bool Differ(std::uint32_t a, std::uint32_t b)
{
    const auto channel = [](std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xff); };
    for (const int shift : {0, 8, 16})
        if (std::abs(channel(a, shift) - channel(b, shift)) > kChannelTolerance)
            return true;
    return false;
}

/** The pixels right of `leftEdge` in which two pictures differ, leaving out those that move by themselves. */
int Differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width,
                int leftEdge, const std::vector<bool>& moving)
{
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (static_cast<int>(i % static_cast<size_t>(width)) >= leftEdge && !moving[i] && Differ(a[i], b[i]))
            ++count;
    return count;
}

void SavePicture(const std::string& folder, const std::string& name, const std::vector<std::uint32_t>& pixels,
                 int width, int height)
{
    if (folder.empty())
        return;
    std::string file = folder + "/" + name + ".ppm";
    for (auto c = file.begin() + static_cast<long>(folder.size()) + 1; c != file.end(); ++c)
        if (*c == ' ' || *c == '/' || *c == ':')
            *c = '-';
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (const auto p : pixels)
    {
        const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
        out.write(rgb, 3);
    }
}

/** The pictures a switch drew, each kept as the pixels it changed from the one before, so that a
    page whose meters move leaves a long run of small pictures. */
class Recording
{
public:
    Recording(std::vector<std::uint32_t> first) : m_first(std::move(first)), m_last(m_first) {}

    /** Adds a picture taken `ms` after the click; false when it equals the last one. */
    bool Add(double ms, const std::vector<std::uint32_t>& picture)
    {
        Change change{ms, {}};
        for (std::uint32_t i = 0; i < picture.size(); ++i)
            if (picture[i] != m_last[i])
            {
                change.pixels.push_back({i, picture[i]});
                m_last[i] = picture[i];
            }
        if (change.pixels.empty())
            return false;
        m_changes.push_back(std::move(change));
        return true;
    }

    size_t Size() const { return m_changes.size(); }

    /** Calls `visit(index, ms, picture)` for every picture in turn. */
    template <typename Visit> void ForEach(Visit visit) const
    {
        auto picture = m_first;
        for (size_t i = 0; i < m_changes.size(); ++i)
        {
            for (const auto& [index, value] : m_changes[i].pixels)
                picture[index] = value;
            visit(i, m_changes[i].ms, picture);
        }
    }

private:
    struct Change
    {
        double ms;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> pixels;
    };
    std::vector<std::uint32_t> m_first;
    std::vector<std::uint32_t> m_last;
    std::vector<Change> m_changes;
};

class SwitchClock
{
public:
    SwitchClock(ClientWindow& window, std::string controlPipe, std::string saveFolder)
        : m_window(window), m_controlPipe(std::move(controlPipe)), m_saveFolder(std::move(saveFolder)),
          m_moving(static_cast<size_t>(window.Width() * window.Height()), false)
    {
    }

    /** The pointer out of the way and the page shown at rest; what moves on it by itself is learnt. */
    void Rest()
    {
        RestPointer();
        std::vector<std::uint32_t> still;
        m_window.Capture(still);
        m_moving = MovingColumns(still, 1000);
    }

    Switch MainWindowSwitch(const Page& from, const Page& to)
    {
        const auto ask = [&]
        {
            if (m_controlPipe.empty())
            {
                m_window.Click(kMenuWidth / 2, kButtonHeight * (to.menuSlot + 1) + kButtonHeight / 2);
            }
            else
            {
                std::ofstream pipe(m_controlPipe);
                pipe << "page-command " << to.command << "\n";
            }
        };
        // The menu's own buttons light and dim under the pointer: the page is judged right of them.
        // The help bubble the button shows beside it while the pointer passes is not the page.
        const int top = kButtonHeight * (to.menuSlot + 1);
        return Measure(from.name, to.name, to.quietMs, to.recordMs, ask,
                       {kMenuWidth, top - kBubbleMargin, kBubbleWidth, kButtonHeight + 2 * kBubbleMargin});
    }

    Switch MeterViewSwitch(const std::string& from, const std::string& to)
    {
        const int x = m_window.Width() - kCentreColumnWidth + kPreviousViewX;
        return Measure(from, "meter window: " + to, kMeterView.quietMs, kMeterView.recordMs,
                       [&] { m_window.Click(x, kPreviousViewY); }, {});
    }

    int& VisitsOf(const std::string& page) { return m_visits[page]; }

private:
    void RestPointer() { m_window.MovePointer(kMenuWidth / 2, m_window.Height() - kButtonHeight / 2); }

    /** The columns in which the window changes from `still` over `ms`: a meter that moves at rest
        rises from nothing over its whole height when its page comes, as its first values arrive. */
    std::vector<bool> MovingColumns(const std::vector<std::uint32_t>& still, int ms)
    {
        const auto width = static_cast<size_t>(m_window.Width());
        std::vector<bool> columns(width, false);
        std::vector<std::uint32_t> picture;
        m_window.TakeDamage();
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end)
        {
            m_window.WaitForEvents(10);
            if (!m_window.TakeDamage() || !m_window.Capture(picture))
                continue;
            for (size_t i = 0; i < picture.size(); ++i)
                if (!columns[i % width] && Differ(picture[i], still[i]))
                    columns[i % width] = true;
        }
        std::vector<bool> moving(still.size(), false);
        for (size_t i = 0; i < moving.size(); ++i)
            moving[i] = columns[i % width];
        return moving;
    }

    struct Box
    {
        int x = 0, y = 0, width = 0, height = 0;
    };

    template <typename Ask>
    Switch Measure(const std::string& from, const std::string& to, int quietMs, int recordMs, Ask ask,
                   Box leaveOutOfLeft)
    {
        Switch result;
        result.from = from;
        result.target = to;
        result.visit = ++m_visits[to];

        std::vector<std::uint32_t> before;
        m_window.TakeDamage();
        m_window.Capture(before);
        auto movingBefore = m_moving;
        for (int y = std::max(0, leaveOutOfLeft.y);
             y < std::min(m_window.Height(), leaveOutOfLeft.y + leaveOutOfLeft.height); ++y)
            for (int x = std::max(0, leaveOutOfLeft.x);
                 x < std::min(m_window.Width(), leaveOutOfLeft.x + leaveOutOfLeft.width); ++x)
                movingBefore[static_cast<size_t>(y * m_window.Width() + x)] = true;
        Recording recording(before);

        result.clickedAt = TimeOfDay();
        const auto start = Clock::now();
        ask();
        // Out of the way, where the pointer shows nothing, as a user's hand leaves the button.
        RestPointer();

        // Until the window has been still for a while, or for as long as a page may take (a page
        // whose meters move is never still).
        auto lastDamage = Clock::now();
        const auto end = start + std::chrono::milliseconds(recordMs);
        std::vector<std::uint32_t> picture;
        while (Clock::now() < end)
        {
            m_window.WaitForEvents(5);
            const auto now = Clock::now();
            if (!m_window.TakeDamage())
            {
                if (MillisBetween(lastDamage, now) >= quietMs)
                {
                    result.settled = true;
                    break;
                }
                continue;
            }
            lastDamage = now;
            if (m_window.Capture(picture))
                recording.Add(MillisBetween(start, now), picture);
        }

        // What the window shows then is the page whole; what still changes by itself in a rest
        // after that is left out of the comparison.
        std::vector<std::uint32_t> settled;
        m_window.Capture(settled);
        m_moving = MovingColumns(settled, 800);

        const auto width = m_window.Width();
        result.frames = static_cast<int>(recording.Size());
        std::vector<bool> asNew(recording.Size()), asLeft(recording.Size());
        recording.ForEach(
            [&](size_t i, double, const std::vector<std::uint32_t>& shown)
            {
                asNew[i] = Differences(shown, settled, width, kMenuWidth, m_moving) <= kNoisePixels;
                asLeft[i] = Differences(shown, before, width, kMenuWidth, movingBefore) <= kNoisePixels;
            });
        size_t firstWhole = recording.Size();
        while (firstWhole > 0 && asNew[firstWhole - 1])
            --firstWhole;
        const auto name = to + "-" + std::to_string(result.visit);
        recording.ForEach(
            [&](size_t i, double ms, const std::vector<std::uint32_t>& shown)
            {
                if (result.firstChangeMs < 0 && !asLeft[i])
                    result.firstChangeMs = ms;
                if (i == firstWhole)
                    result.wholeMs = ms;
                if (i < firstWhole && !asLeft[i])
                {
                    ++result.framesOfNeither;
                    SavePicture(m_saveFolder, name + "-neither-" + std::to_string(i), shown, width,
                                m_window.Height());
                }
            });
        SavePicture(m_saveFolder, name + "-before", before, width, m_window.Height());
        SavePicture(m_saveFolder, name + "-whole", settled, width, m_window.Height());
        return result;
    }

    ClientWindow& m_window;
    std::string m_controlPipe;
    std::string m_saveFolder;
    /** What moves by itself on the page shown. */
    std::vector<bool> m_moving;
    std::map<std::string, int> m_visits;
};

std::string LoadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

void PrintSwitch(const Switch& s)
{
    std::printf(
        "%s %-24s from %-24s visit %d: first change %7.1f ms, whole %7.1f ms, %3d pictures, %d of neither "
        "page%s\n",
        s.clickedAt.c_str(), s.target.c_str(), s.from.c_str(), s.visit, s.firstChangeMs, s.wholeMs, s.frames,
        s.framesOfNeither, s.settled ? "" : " (never still)");
    std::fflush(stdout);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const auto n = values.size();
    return n == 0 ? -1 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintSummary(const std::vector<Switch>& switches, const std::vector<std::string>& order)
{
    std::printf("\nclick to the whole page on screen (ms); goal 100, the plug-in mixer 400\n");
    std::printf("%-28s %10s %10s %10s %10s %8s\n", "page", "first", "later med", "later worst", "first chg",
                "neither");
    for (const auto& page : order)
    {
        double first = -1;
        std::vector<double> later, changes;
        int neither = 0;
        for (const auto& s : switches)
        {
            if (s.target != page)
                continue;
            if (s.visit == 1)
                first = s.wholeMs;
            else
                later.push_back(s.wholeMs);
            changes.push_back(s.firstChangeMs);
            neither += s.framesOfNeither;
        }
        const auto worst = later.empty() ? -1 : *std::max_element(later.begin(), later.end());
        std::printf("%-28s %10.1f %10.1f %10.1f %10.1f %8d\n", page.c_str(), first, Median(later), worst,
                    Median(changes), neither);
    }
}
} // namespace

int main(int argc, char** argv)
{
    int rounds = 5;
    std::string controlPipe, saveFolder;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--control" && i + 1 < argc)
            controlPipe = argv[++i];
        else if (argument == "--save" && i + 1 < argc)
            saveFolder = argv[++i];
        else
        {
            std::fprintf(stderr, "usage: %s [--rounds N] [--control PIPE] [--save FOLDER]\n", argv[0]);
            return 2;
        }
    }

    ClientWindow window;
    if (!window.Open())
    {
        std::fprintf(stderr, "%s\n", window.Error().c_str());
        return 1;
    }
    {
        std::vector<std::uint32_t> pixels;
        window.Capture(pixels);
        if (!window.HasButton(pixels, kSpire.menuSlot))
        {
            std::fprintf(stderr, "the page menu does not show every page\n");
            return 1;
        }
    }
    std::printf("window %d x %d, pictures taken %s; load average %s\n", window.Width(), window.Height(),
                window.UsesSharedMemory() ? "through shared memory" : "over the connection",
                LoadAverage().c_str());

    SwitchClock clock(window, controlPipe, saveFolder);
    clock.Rest();
    clock.VisitsOf(kHome.name) = 1; // the client starts on it
    std::vector<Switch> switches;
    const auto record = [&](Switch s)
    {
        PrintSwitch(s);
        switches.push_back(std::move(s));
    };
    // The meter window opens on the loudness view; each arrow click steps to the view before.
    const char* views[] = {"loudness", "analyser", "VU/PPM", "overview"};
    for (int round = 0; round < rounds; ++round)
    {
        for (const auto* page : {&kControlSetup, &kTalon, &kSpire, &kBrisa, &kMistral})
        {
            record(clock.MainWindowSwitch(kHome, *page));
            record(clock.MainWindowSwitch(*page, kHome));
        }
        record(clock.MainWindowSwitch(kHome, kPluginMixer));
        for (int step = 1; step <= 4; ++step)
            record(clock.MeterViewSwitch(std::string("meter window: ") + views[(step + 3) % 4],
                                         views[step % 4]));
        record(clock.MainWindowSwitch(kPluginMixer, kHome));
    }
    PrintSummary(switches, {"home", "control setup", "Talon", "Spire", "Brisa", "Mistral", "plug-in mixer",
                            "meter window: analyser", "meter window: VU/PPM", "meter window: overview",
                            "meter window: loudness"});
    std::printf("load average %s\n", LoadAverage().c_str());
    return 0;
}
