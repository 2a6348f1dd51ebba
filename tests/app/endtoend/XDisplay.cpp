// Kept apart from the tests: the X headers define macros that clash with other libraries' names.
// The X libraries are loaded at run time, so the tests build without their development files.
#include "XDisplay.h"

#include "ClientProcess.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <poll.h>
#include <set>
#include <string>
#include <thread>
#include <utility>

namespace EndToEnd
{
namespace
{
template <typename Function> Function* Find(void* library, const char* name)
{
    return library == nullptr ? nullptr : reinterpret_cast<Function*>(dlsym(library, name));
}

/** The functions of libX11 (and libXtst, for synthesised input) that the tests use. */
struct XLibrary
{
    XLibrary()
        : x11(dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL)),
          xtst(dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL)),
          openDisplay(Find<Display*(const char*)>(x11, "XOpenDisplay")),
          closeDisplay(Find<int(Display*)>(x11, "XCloseDisplay")),
          sync(Find<int(Display*, Bool)>(x11, "XSync")),
          getImage(Find<XImage*(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int)>(
              x11, "XGetImage")),
          destroyImage(Find<int(XImage*)>(x11, "XDestroyImage")),
          fakeMotion(Find<int(Display*, int, int, int, unsigned long)>(xtst, "XTestFakeMotionEvent")),
          fakeButton(Find<int(Display*, unsigned, Bool, unsigned long)>(xtst, "XTestFakeButtonEvent")),
          fakeKey(Find<int(Display*, unsigned, Bool, unsigned long)>(xtst, "XTestFakeKeyEvent")),
          stringToKeysym(Find<KeySym(const char*)>(x11, "XStringToKeysym")),
          keysymToKeycode(Find<KeyCode(Display*, KeySym)>(x11, "XKeysymToKeycode")),
          translateCoordinates(Find<Bool(Display*, Window, Window, int, int, int*, int*, Window*)>(
              x11, "XTranslateCoordinates")),
          moveResizeWindow(
              Find<int(Display*, Window, int, int, unsigned, unsigned)>(x11, "XMoveResizeWindow")),
          internAtom(Find<Atom(Display*, const char*, Bool)>(x11, "XInternAtom")),
          getWindowProperty(
              Find<int(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                       unsigned long*, unsigned char**)>(x11, "XGetWindowProperty")),
          xFree(Find<int(void*)>(x11, "XFree")),
          setErrorHandler(Find<XErrorHandler(XErrorHandler)>(x11, "XSetErrorHandler")),
          sendEvent(Find<Status(Display*, Window, Bool, long, XEvent*)>(x11, "XSendEvent"))
    {
    }

    static const XLibrary& Get()
    {
        static const XLibrary library;
        return library;
    }

    bool CanCapture() const
    {
        return openDisplay != nullptr && closeDisplay != nullptr && getImage != nullptr &&
               destroyImage != nullptr;
    }
    bool CanSynthesise() const
    {
        return openDisplay != nullptr && closeDisplay != nullptr && sync != nullptr &&
               fakeMotion != nullptr && fakeButton != nullptr;
    }

    void* x11;
    void* xtst;
    Display* (*openDisplay)(const char*);
    int (*closeDisplay)(Display*);
    int (*sync)(Display*, Bool);
    XImage* (*getImage)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int);
    int (*destroyImage)(XImage*);
    int (*fakeMotion)(Display*, int, int, int, unsigned long);
    int (*fakeButton)(Display*, unsigned, Bool, unsigned long);
    int (*fakeKey)(Display*, unsigned, Bool, unsigned long);
    KeySym (*stringToKeysym)(const char*);
    KeyCode (*keysymToKeycode)(Display*, KeySym);
    Bool (*translateCoordinates)(Display*, Window, Window, int, int, int*, int*, Window*);
    int (*moveResizeWindow)(Display*, Window, int, int, unsigned, unsigned);
    Atom (*internAtom)(Display*, const char*, Bool);
    int (*getWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                             unsigned long*, unsigned char**);
    int (*xFree)(void*);
    XErrorHandler (*setErrorHandler)(XErrorHandler);
    Status (*sendEvent)(Display*, Window, Bool, long, XEvent*);
};

/** One connection to the display for one operation. */
class Connection
{
public:
    Connection()
        : m_display(XLibrary::Get().openDisplay != nullptr ? XLibrary::Get().openDisplay(nullptr) : nullptr)
    {
    }
    ~Connection()
    {
        if (m_display != nullptr)
            XLibrary::Get().closeDisplay(m_display);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* Get() const { return m_display; }

private:
    Display* m_display;
};
bool HasWindowManagerNow()
{
    const auto& x = XLibrary::Get();
    if (x.internAtom == nullptr || x.getWindowProperty == nullptr || x.xFree == nullptr ||
        x.sync == nullptr || x.setErrorHandler == nullptr)
        return false;
    Connection connection;
    auto* display = connection.Get();
    if (display == nullptr)
        return false;
    const auto check = x.internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;

    // The window the property names, on the root and on that window itself.
    const auto named = [&](Window window) -> Window
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        const auto read = x.getWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format,
                                              &items, &after, &data);
        Window result = None;
        if (read == Success && type == XA_WINDOW && format == 32 && items == 1 && data != nullptr)
            result = *reinterpret_cast<const Window*>(data);
        if (data != nullptr)
            x.xFree(data);
        return result;
    };
    // A window manager that has taken the screen names its own check window there; one that has
    // ended leaves the root naming a window that is gone, an error to ask about.
    const auto previous = x.setErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const auto window = named(DefaultRootWindow(display));
    const auto running = window != None && named(window) == window;
    x.sync(display, False);
    x.setErrorHandler(previous);
    return running;
}

juce::Image CaptureScreenNow(juce::Rectangle<int> area)
{
    const auto& x = XLibrary::Get();
    if (!x.CanCapture())
        return {};
    Connection connection;
    auto* display = connection.Get();
    if (display == nullptr)
        return {};

    const auto screen = DefaultScreen(display);
    const juce::Rectangle<int> whole(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen));
    area = area.isEmpty() ? whole : area.getIntersection(whole);
    if (area.isEmpty())
        return {};

    auto* ximage = x.getImage(display, RootWindow(display, screen), area.getX(), area.getY(),
                              static_cast<unsigned>(area.getWidth()), static_cast<unsigned>(area.getHeight()),
                              AllPlanes, ZPixmap);
    juce::Image image;
    if (ximage != nullptr && ximage->bits_per_pixel == 32)
    {
        image = juce::Image(juce::Image::RGB, area.getWidth(), area.getHeight(), false);
        juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < area.getHeight(); ++y)
            for (int column = 0; column < area.getWidth(); ++column)
            {
                const auto* p = reinterpret_cast<const juce::uint8*>(ximage->data +
                                                                     y * ximage->bytes_per_line + column * 4);
                pixels.setPixelColour(column, y, juce::Colour(p[2], p[1], p[0]));
            }
    }
    if (ximage != nullptr)
        x.destroyImage(ximage);
    return image;
}

/** Runs `act` with a connection of its own to a display that takes made-up input; false when
    there is none. */
template <typename Act> bool WithInputDisplay(Act act)
{
    const auto& x = XLibrary::Get();
    if (!x.CanSynthesise())
        return false;
    Connection connection;
    auto* display = connection.Get();
    if (display == nullptr)
        return false;
    act(x, display);
    return true;
}

bool MovePointerNow(juce::Point<int> position)
{
    return WithInputDisplay(
        [&](const XLibrary& x, Display* display)
        {
            x.fakeMotion(display, DefaultScreen(display), position.x, position.y, CurrentTime);
            x.sync(display, False);
        });
}

bool ClickNow(juce::Point<int> position)
{
    return WithInputDisplay(
        [&](const XLibrary& x, Display* display)
        {
            x.fakeMotion(display, DefaultScreen(display), position.x, position.y, CurrentTime);
            x.fakeButton(display, Button1, True, CurrentTime);
            x.fakeButton(display, Button1, False, CurrentTime);
            x.sync(display, False);
        });
}

bool SendConfigureNotifyNow(unsigned long window, juce::Rectangle<int> bounds)
{
    const auto& x = XLibrary::Get();
    if (x.openDisplay == nullptr || x.closeDisplay == nullptr || x.sync == nullptr || x.sendEvent == nullptr)
        return false;
    Connection connection;
    auto* display = connection.Get();
    if (display == nullptr)
        return false;

    XEvent event;
    std::memset(&event, 0, sizeof(event));
    auto& configure = event.xconfigure;
    configure.type = ConfigureNotify;
    configure.send_event = True;
    configure.display = display;
    configure.event = static_cast<Window>(window);
    configure.window = static_cast<Window>(window);
    configure.x = bounds.getX();
    configure.y = bounds.getY();
    configure.width = bounds.getWidth();
    configure.height = bounds.getHeight();
    configure.above = 0;
    configure.override_redirect = False;
    const auto sent = x.sendEvent(display, static_cast<Window>(window), False, StructureNotifyMask, &event);
    x.sync(display, False);
    return sent != 0;
}

bool PressKeyNow(const char* keyName)
{
    const auto& x = XLibrary::Get();
    if (!x.CanSynthesise() || x.fakeKey == nullptr || x.stringToKeysym == nullptr ||
        x.keysymToKeycode == nullptr)
        return false;
    Connection connection;
    auto* display = connection.Get();
    if (display == nullptr)
        return false;

    const auto keysym = x.stringToKeysym(keyName);
    const auto keycode =
        keysym == NoSymbol ? 0u : static_cast<unsigned int>(x.keysymToKeycode(display, keysym));
    if (keycode == 0)
        return false;
    x.fakeKey(display, keycode, True, CurrentTime);
    x.sync(display, False);
    juce::Thread::sleep(40);
    x.fakeKey(display, keycode, False, CurrentTime);
    x.sync(display, False);
    return true;
}

bool MoveAndResizeWindowAtNow(juce::Point<int> inside, juce::Rectangle<int> bounds)
{
    const auto& x = XLibrary::Get();
    if (x.openDisplay == nullptr || x.closeDisplay == nullptr || x.sync == nullptr ||
        x.translateCoordinates == nullptr || x.moveResizeWindow == nullptr || bounds.isEmpty())
        return false;
    Connection connection;
    auto* display = connection.Get();
    if (display == nullptr)
        return false;

    // The root's child under the point is the top-level window there.
    const auto root = RootWindow(display, DefaultScreen(display));
    int rootX = 0, rootY = 0;
    Window window = 0;
    if (!x.translateCoordinates(display, root, root, inside.x, inside.y, &rootX, &rootY, &window) ||
        window == 0)
        return false;
    x.moveResizeWindow(display, window, bounds.getX(), bounds.getY(),
                       static_cast<unsigned>(bounds.getWidth()), static_cast<unsigned>(bounds.getHeight()));
    x.sync(display, False);
    return true;
}

bool DragNow(juce::Point<int> from, juce::Point<int> to, int steps)
{
    return WithInputDisplay(
        [&](const XLibrary& x, Display* display)
        {
            // Pauses let the program see each event as a user's pointer would send it.
            const auto pause = [&]
            {
                x.sync(display, False);
                juce::Thread::sleep(40);
            };
            x.fakeMotion(display, DefaultScreen(display), from.x, from.y, CurrentTime);
            pause();
            x.fakeButton(display, Button1, True, CurrentTime);
            pause();
            for (int i = 1; i <= steps; ++i)
            {
                const auto point = from + (to - from) * i / steps;
                x.fakeMotion(display, DefaultScreen(display), point.x, point.y, CurrentTime);
                pause();
            }
            x.fakeButton(display, Button1, False, CurrentTime);
            pause();
        });
}

/** How long one request may wait for the display's answer. A display that answers takes
    milliseconds, a busy machine's a second or two; one whose server has stopped or hangs never
    does, and the library waits for it without end, the test case with it. */
std::atomic<int> s_answerLimitMs{20000};

/** The display that has let a request go unanswered, empty while none has. Every later request
    gives up at once: the library holds one lock of the whole process while it connects, so a
    connection left waiting holds up every other, and a stalled display fails the case within
    one limit rather than once per look. */
std::mutex s_stalledLock;
std::string s_stalled;

bool DisplayHasStalled()
{
    const std::lock_guard<std::mutex> lock(s_stalledLock);
    return !s_stalled.empty();
}

std::string DisplayName()
{
    const auto* name = std::getenv("DISPLAY");
    return name != nullptr ? name : "";
}

/** Runs `request`, which opens a connection of its own, on a thread of its own and waits for it
    within the answer limit. A request the display leaves unanswered is left waiting there; the
    case fails, saying so, and `ifStalled` is given. */
template <typename Result> Result OnDisplay(Result ifStalled, std::function<Result()> request)
{
    if (DisplayHasStalled())
        return ifStalled;
    const auto display = DisplayName();
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(request));
    auto answer = task->get_future();
    std::thread([task] { (*task)(); }).detach();
    const auto limitMs = s_answerLimitMs.load();
    if (answer.wait_for(std::chrono::milliseconds(limitMs)) == std::future_status::ready)
        return answer.get();
    {
        const std::lock_guard<std::mutex> lock(s_stalledLock);
        s_stalled = display;
    }
    ADD_FAILURE() << "the display \"" << display << "\" did not answer a request within " << limitMs
                  << " ms: its server has stopped or hangs";
    return ifStalled;
}

/** Input goes in on the caller's thread, as a user's does, with nothing between a click and the
    next (a handover to another thread would give a button's hover help time to show between
    them): it is not waited for within the limit, only given up once a look has found the
    display stalled. The tests' waits are looks at the screen, which find a stall first. */
template <typename Result> Result AsInput(Result ifStalled, const std::function<Result()>& request)
{
    return DisplayHasStalled() ? ifStalled : request();
}
} // namespace

void SetDisplayAnswerLimit(int milliseconds)
{
    s_answerLimitMs = milliseconds;
    const std::lock_guard<std::mutex> lock(s_stalledLock);
    s_stalled.clear();
}

bool HasWindowManager()
{
    return OnDisplay<bool>(false, [] { return HasWindowManagerNow(); });
}

juce::Image CaptureScreen(juce::Rectangle<int> area)
{
    return OnDisplay<juce::Image>({}, [area] { return CaptureScreenNow(area); });
}

bool MovePointer(juce::Point<int> position)
{
    return AsInput<bool>(false, [position] { return MovePointerNow(position); });
}

bool Click(juce::Point<int> position)
{
    return AsInput<bool>(false, [position] { return ClickNow(position); });
}

bool SendConfigureNotify(unsigned long window, juce::Rectangle<int> bounds)
{
    return OnDisplay<bool>(false, [window, bounds] { return SendConfigureNotifyNow(window, bounds); });
}

bool PressKey(const char* keyName)
{
    return AsInput<bool>(false, [keyName] { return PressKeyNow(keyName); });
}

bool MoveAndResizeWindowAt(juce::Point<int> inside, juce::Rectangle<int> bounds)
{
    return OnDisplay<bool>(false, [inside, bounds] { return MoveAndResizeWindowAtNow(inside, bounds); });
}

bool Drag(juce::Point<int> from, juce::Point<int> to, int steps)
{
    return AsInput<bool>(false, [from, to, steps] { return DragNow(from, to, steps); });
}

bool ClickUntil(juce::Point<int> position, const std::function<bool()>& done, int timeoutMs)
{
    for (int attempt = 0; attempt < 4; ++attempt)
        if (!Click(position) || WaitFor(done, timeoutMs / 4))
            return done();
    return false;
}

juce::Image WaitUntilStill(juce::Rectangle<int> area, int timeoutMs, int stillForMs)
{
    const auto same = [](const juce::Image& a, const juce::Image& b)
    {
        if (!a.isValid() || !b.isValid() || a.getBounds() != b.getBounds())
            return false;
        const juce::Image::BitmapData left(a, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData right(b, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < a.getHeight(); ++y)
            if (std::memcmp(left.getLinePointer(y), right.getLinePointer(y),
                            static_cast<size_t>(a.getWidth() * left.pixelStride)) != 0)
                return false;
        return true;
    };

    auto last = CaptureScreen(area);
    auto stillSince = juce::Time::getMillisecondCounterHiRes();
    juce::Image current;
    const auto still = WaitFor(
        [&]
        {
            // Longer apart than a frame of the program's animations.
            juce::Thread::sleep(100);
            current = CaptureScreen(area);
            const auto now = juce::Time::getMillisecondCounterHiRes();
            if (!same(current, last))
                stillSince = now;
            last = current;
            return stillSince != now && now - stillSince >= stillForMs;
        },
        timeoutMs);
    return still ? current : juce::Image();
}

} // namespace EndToEnd

namespace EndToEnd
{
namespace
{
/** The functions of the display's damage extension, loaded at run time like the others. */
struct DamageLibrary
{
    DamageLibrary()
        : library(dlopen("libXdamage.so.1", RTLD_NOW | RTLD_LOCAL)),
          queryExtension(Find<Bool(Display*, int*, int*)>(library, "XDamageQueryExtension")),
          create(Find<unsigned long(Display*, Drawable, int)>(library, "XDamageCreate")),
          destroy(Find<void(Display*, unsigned long)>(library, "XDamageDestroy")),
          subtract(
              Find<void(Display*, unsigned long, unsigned long, unsigned long)>(library, "XDamageSubtract")),
          pending(Find<int(Display*)>(XLibrary::Get().x11, "XPending")),
          nextEvent(Find<int(Display*, XEvent*)>(XLibrary::Get().x11, "XNextEvent"))
    {
    }

    bool IsComplete() const
    {
        return queryExtension != nullptr && create != nullptr && destroy != nullptr && subtract != nullptr &&
               pending != nullptr && nextEvent != nullptr;
    }

    void* library;
    Bool (*queryExtension)(Display*, int*, int*);
    unsigned long (*create)(Display*, Drawable, int);
    void (*destroy)(Display*, unsigned long);
    void (*subtract)(Display*, unsigned long, unsigned long, unsigned long);
    // The event queue's own functions, from the display library.
    int (*pending)(Display*);
    int (*nextEvent)(Display*, XEvent*);
};

constexpr int kDamageReportNonEmpty = 3;
constexpr size_t kMostFramesKept = 400;

/** The window's pixels as an image; alpha is made opaque. */
juce::Image ToImage(XImage* ximage, int width, int height)
{
    juce::Image image(juce::Image::ARGB, width, height, false);
    juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
    {
        auto* line = pixels.getLinePointer(y);
        std::memcpy(line, ximage->data + y * ximage->bytes_per_line, static_cast<size_t>(width) * 4);
        for (int x = 0; x < width; ++x)
            line[x * 4 + 3] = 0xff;
    }
    return image;
}
} // namespace

struct FrameRecorder::Impl : public juce::Thread
{
    explicit Impl(juce::Rectangle<int> screenArea) : juce::Thread("Frame recorder"), area(screenArea)
    {
        const auto& x = XLibrary::Get();
        // A display found stalled would hold the connection below for ever.
        if (!x.CanCapture() || !damage.IsComplete() || x.translateCoordinates == nullptr ||
            DisplayHasStalled())
            return;
        display = x.openDisplay(nullptr);
        if (display == nullptr)
            return;
        int errorBase = 0;
        if (!damage.queryExtension(display, &eventBase, &errorBase))
            return;
        const auto root = RootWindow(display, DefaultScreen(display));
        int localX = 0, localY = 0;
        ::Window child = 0;
        x.translateCoordinates(display, root, root, area.getCentreX(), area.getCentreY(), &localX, &localY,
                               &child);
        if (child == 0)
            return;
        window = child;
        damageHandle = damage.create(display, window, kDamageReportNonEmpty);
        x.sync(display, False);
        recording = damageHandle != 0;
        if (recording)
            startThread();
    }

    ~Impl() override
    {
        stopThread(2000);
        // Closing the connection frees the damage with it (the window may have gone first).
        if (display != nullptr)
            XLibrary::Get().closeDisplay(display);
    }

    void run() override
    {
        const auto& x = XLibrary::Get();
        const auto fd = ConnectionNumber(display);
        while (!threadShouldExit())
        {
            bool damaged = false;
            while (damage.pending(display) > 0)
            {
                XEvent event;
                damage.nextEvent(display, &event);
                damaged = damaged || event.type == eventBase; // the damage notification
            }
            if (!damaged)
            {
                pollfd wait{fd, POLLIN, 0};
                ::poll(&wait, 1, 20);
                continue;
            }
            // Taken after the damage is cleared: drawing that comes while the picture is taken is
            // reported again and taken on the next round.
            damage.subtract(display, damageHandle, 0, 0);
            auto* ximage = x.getImage(display, window, 0, 0, static_cast<unsigned>(area.getWidth()),
                                      static_cast<unsigned>(area.getHeight()), AllPlanes, ZPixmap);
            if (ximage == nullptr)
                continue;
            if (ximage->bits_per_pixel == 32)
            {
                auto image = ToImage(ximage, area.getWidth(), area.getHeight());
                const juce::ScopedLock lock(framesLock);
                if (frames.size() < kMostFramesKept)
                    frames.push_back(std::move(image));
            }
            x.destroyImage(ximage);
        }
    }

    DamageLibrary damage;
    juce::Rectangle<int> area;
    Display* display = nullptr;
    ::Window window = 0;
    int eventBase = 0;
    unsigned long damageHandle = 0;
    bool recording = false;
    juce::CriticalSection framesLock;
    std::vector<juce::Image> frames;
};

FrameRecorder::FrameRecorder(juce::Rectangle<int> area) : m_impl(std::make_unique<Impl>(area)) {}

FrameRecorder::~FrameRecorder() = default;

bool FrameRecorder::IsRecording() const
{
    return m_impl->recording;
}

std::vector<juce::Image> FrameRecorder::TakeFrames()
{
    const juce::ScopedLock lock(m_impl->framesLock);
    return std::exchange(m_impl->frames, {});
}
} // namespace EndToEnd
