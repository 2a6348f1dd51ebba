// A window-system event that a reply to another call has already taken off the
// display's connection still reaches its window, with nothing else arriving; a
// painted frame reaches the display as soon as it is painted; the shared memory of its picture
// goes with the client, however it ends.
// Compiled without the shared precompiled header: it needs the framework's X
// declarations, after the test framework, whose names the X macros would clash with.
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "PendingWindowEvents.h"
#include "TestMessagePump.h"

#include <sys/shm.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
struct ClosableWindow : juce::Component
{
    void paint(juce::Graphics& g) override
    {
        g.fillAll(juce::Colours::black);
        ++paints;
    }
    void userTriedToCloseWindow() override { ++closeRequests; }
    int paints = 0;
    int closeRequests = 0;
};

// Asks the window to close from a connection of its own, as a window manager does.
void AskToCloseFromAnotherClient(::Window window)
{
    auto* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(other, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = (long)XInternAtom(other, "WM_DELETE_WINDOW", False);
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(other, window, False, NoEventMask, &close);
    XSync(other, False);
    XCloseDisplay(other);
}
} // namespace

TEST(PendingWindowEvents, AnEventAlreadyReadOffTheConnectionReachesItsWindowWithoutAnotherEvent)
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr)
        GTEST_SKIP() << "no X display";

    const auto wake = PendingWindowEvents::Install();
    ASSERT_NE(wake, nullptr);

    // Calls that read the replies and, with them, every event that has arrived.
    const std::vector<std::pair<const char*, std::function<void()>>> readers{
        {"the framework's sync after a paint",
         [&] { juce::X11Symbols::getInstance()->xSync(display, False); }},
        {"a pointer query",
         [&]
         {
             ::Window root = 0, child = 0;
             int rootX = 0, rootY = 0, x = 0, y = 0;
             unsigned int mask = 0;
             XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask);
         }},
    };
    for (const auto& [name, read] : readers)
    {
        SCOPED_TRACE(name);
        ClosableWindow window;
        window.setSize(80, 60);
        window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        window.setVisible(true);
        ASSERT_NE(window.getPeer(), nullptr);
        const auto handle = (::Window)(juce::pointer_sized_uint)window.getPeer()->getNativeHandle();
        // The window's own mapping and first paint are handled before the request goes out.
        ASSERT_TRUE(TestMessagePump::RunUntil([&] { return window.paints > 0; }, 10000));
        TestMessagePump::RunPending();

        AskToCloseFromAnotherClient(handle);
        {
            juce::XWindowSystemUtilities::ScopedXLock lock;
            read();
            ASSERT_GT(XEventsQueued(display, QueuedAlready), 0) << "nothing was read into the queue";
        }

        EXPECT_TRUE(TestMessagePump::RunUntil([&] { return window.closeRequests > 0; }, 10000))
            << "the close request stayed in the X library's queue";
        EXPECT_EQ(window.closeRequests, 1);
        window.removeFromDesktop();
    }
}

TEST(PendingWindowEvents, APaintedFrameReachesTheDisplayWithNoOtherCallAfterIt)
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr)
        GTEST_SKIP() << "no X display";

    const auto wake = PendingWindowEvents::Install();
    ASSERT_NE(wake, nullptr);

    struct ColouredWindow : juce::Component
    {
        void paint(juce::Graphics& g) override
        {
            g.fillAll(colour);
            ++paints;
        }
        juce::Colour colour = juce::Colours::black;
        int paints = 0;
    } window;
    window.setSize(80, 60);
    window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    window.setVisible(true);
    ASSERT_NE(window.getPeer(), nullptr);
    const auto handle = (::Window)(juce::pointer_sized_uint)window.getPeer()->getNativeHandle();
    // The first frame is on the display and the framework has heard so: it paints the next at once.
    ASSERT_TRUE(TestMessagePump::RunUntil(
        [&]
        {
            return window.paints > 0 &&
                   juce::XWindowSystem::getInstance()->getNumPaintsPendingForWindow(handle) == 0;
        },
        10000));
    TestMessagePump::RunPending();

    window.colour = juce::Colour(0xffff0000);
    window.repaint();
    const auto paintsBefore = window.paints;
    window.getPeer()->performAnyPendingRepaintsNow();
    ASSERT_GT(window.paints, paintsBefore);

    // Nothing else is asked of the display from now on: the frame must already have gone out.
    auto* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    unsigned long shown = 0;
    for (int attempt = 0; attempt < 100 && shown != 0xff0000; ++attempt)
    {
        if (attempt > 0)
            juce::Thread::sleep(10);
        if (auto* image = XGetImage(other, handle, 40, 30, 1, 1, AllPlanes, ZPixmap))
        {
            shown = XGetPixel(image, 0, 0) & 0xffffff;
            XDestroyImage(image);
        }
    }
    XCloseDisplay(other);
    EXPECT_EQ(shown, 0xff0000ul) << "the frame stayed in the X library's buffer";
    window.removeFromDesktop();
}

namespace
{
/** The shared memory segments this process made, by id, with whether each is marked to go once
    nothing uses it. */
std::map<int, bool> SegmentsOfThisProcess()
{
    std::map<int, bool> segments;
    std::ifstream table("/proc/sysvipc/shm");
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line))
    {
        std::istringstream fields(line);
        long key = 0, size = 0;
        int id = 0, creator = 0;
        std::string mode;
        if (fields >> key >> id >> mode >> size >> creator && creator == static_cast<int>(::getpid()))
            segments[id] = (std::stoi(mode, nullptr, 8) & SHM_DEST) != 0;
    }
    return segments;
}
} // namespace

TEST(PendingWindowEvents, TheSharedMemoryOfAWindowsPictureIsMarkedToGoWithTheLastProcessThatUsesIt)
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr)
        GTEST_SKIP() << "no X display";

    const auto wake = PendingWindowEvents::Install();
    ASSERT_NE(wake, nullptr);
    const auto before = SegmentsOfThisProcess();

    ClosableWindow window;
    window.setSize(120, 90);
    window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    window.setVisible(true);
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return window.paints > 0; }, 10000));

    // A client killed now leaves nothing behind: every segment its pictures use is already marked.
    int made = 0;
    for (const auto& [id, marked] : SegmentsOfThisProcess())
        if (before.count(id) == 0)
        {
            ++made;
            EXPECT_TRUE(marked) << "segment " << id << " would outlive a killed client";
        }
    window.removeFromDesktop();
    if (made == 0)
        GTEST_SKIP() << "the display takes pictures without shared memory here";
}
