// A window manager for the end-to-end tests that does what a window manager on a busy machine does,
// every time in the same order: it frames a window the moment the window asks to be shown, where
// the window is then, and carries out each place and size a window asks for only a while after it
// was asked for, one after another. A client that takes whatever place it is shown at for the
// place it wants, and asks for it again, keeps a place that was never meant.
//
// Usage: VantorLateWindowManager LATE-MS [TOP LEFT BOTTOM RIGHT]
// (the frame's sides in pixels; 20 1 5 1 by default). Runs until it is killed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <poll.h>

namespace
{
using Clock = std::chrono::steady_clock;

struct Frame
{
    long top = 20, left = 1, bottom = 5, right = 1;
};

/** A request to place or size a window, carried out once it is due. */
struct Request
{
    Clock::time_point due;
    XConfigureRequestEvent event;
};

bool g_otherWindowManager = false;

int IgnoreErrors(Display*, XErrorEvent* error)
{
    // A window may be gone by the time its late request is carried out.
    if (error->request_code == 2 /* ChangeWindowAttributes */ && error->error_code == BadAccess)
        g_otherWindowManager = true;
    return 0;
}

class LateWindowManager
{
public:
    LateWindowManager(Display* display, int lateMs, Frame frame)
        : m_display(display), m_root(DefaultRootWindow(display)), m_late(std::chrono::milliseconds(lateMs)),
          m_frame(frame), m_extents(XInternAtom(display, "_NET_FRAME_EXTENTS", False)),
          m_requestExtents(XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False))
    {
    }

    bool TakeDisplay()
    {
        XSelectInput(m_display, m_root, SubstructureRedirectMask | SubstructureNotifyMask);
        XSync(m_display, False);
        if (g_otherWindowManager)
            return false;

        // Announced as the tests look for a window manager: a window of its own, named on the root
        // and on itself.
        const auto check = XCreateSimpleWindow(m_display, m_root, -10, -10, 1, 1, 0, 0, 0);
        const auto checkAtom = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
        for (const auto window : {m_root, check})
            XChangeProperty(m_display, window, checkAtom, XA_WINDOW, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&check), 1);
        const auto supported = XInternAtom(m_display, "_NET_SUPPORTED", False);
        const Atom atoms[] = {m_extents, m_requestExtents};
        XChangeProperty(m_display, m_root, supported, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(atoms), 2);
        XSync(m_display, False);
        return true;
    }

    void Run()
    {
        pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
        for (;;)
        {
            while (XPending(m_display) > 0)
            {
                XEvent event;
                XNextEvent(m_display, &event);
                Handle(event);
            }
            CarryOutDueRequests();
            XFlush(m_display);
            poll(&connection, 1, 5);
        }
    }

private:
    void Handle(XEvent& event)
    {
        switch (event.type)
        {
        case ConfigureRequest:
            m_requests.push_back({Clock::now() + m_late, event.xconfigurerequest});
            break;
        case MapRequest:
            FrameWindow(event.xmaprequest.window);
            break;
        case UnmapNotify:
            if (const auto found = m_frames.find(event.xunmap.window);
                found != m_frames.end() && event.xunmap.event == found->second)
                XUnmapWindow(m_display, found->second);
            break;
        case DestroyNotify:
            if (const auto found = m_frames.find(event.xdestroywindow.window); found != m_frames.end())
            {
                XDestroyWindow(m_display, found->second);
                m_frames.erase(found);
            }
            break;
        case ClientMessage:
            if (event.xclient.message_type == m_requestExtents)
                SetExtents(event.xclient.window);
            break;
        default:
            break;
        }
    }

    void SetExtents(Window window)
    {
        const long extents[] = {m_frame.left, m_frame.right, m_frame.top, m_frame.bottom};
        XChangeProperty(m_display, window, m_extents, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(extents), 4);
    }

    /** Frames the window where it is now, whatever it has asked for meanwhile, and shows it. */
    void FrameWindow(Window window)
    {
        if (const auto found = m_frames.find(window); found != m_frames.end())
        {
            XMapWindow(m_display, window);
            XMapRaised(m_display, found->second);
            return;
        }
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_display, window, &attributes) == 0)
            return;
        const auto frame = XCreateSimpleWindow(
            m_display, m_root, attributes.x, attributes.y,
            static_cast<unsigned>(attributes.width + m_frame.left + m_frame.right),
            static_cast<unsigned>(attributes.height + m_frame.top + m_frame.bottom), 0, 0, 0x404040);
        XSelectInput(m_display, frame, SubstructureRedirectMask | SubstructureNotifyMask);
        XAddToSaveSet(m_display, window);
        XSetWindowBorderWidth(m_display, window, 0);
        XReparentWindow(m_display, window, frame, static_cast<int>(m_frame.left),
                        static_cast<int>(m_frame.top));
        m_frames[window] = frame;
        SetExtents(window);
        XMapWindow(m_display, window);
        XMapRaised(m_display, frame);
        Tell(window, attributes.x, attributes.y, attributes.width, attributes.height);
    }

    /** The configure event a window manager sends a framed window: its content's place on the screen. */
    void Tell(Window window, int frameX, int frameY, int width, int height)
    {
        XEvent event{};
        event.xconfigure.type = ConfigureNotify;
        event.xconfigure.display = m_display;
        event.xconfigure.event = window;
        event.xconfigure.window = window;
        event.xconfigure.x = frameX + static_cast<int>(m_frame.left);
        event.xconfigure.y = frameY + static_cast<int>(m_frame.top);
        event.xconfigure.width = width;
        event.xconfigure.height = height;
        event.xconfigure.above = None;
        event.xconfigure.override_redirect = False;
        XSendEvent(m_display, window, False, StructureNotifyMask, &event);
    }

    void CarryOutDueRequests()
    {
        const auto now = Clock::now();
        while (!m_requests.empty() && m_requests.front().due <= now)
        {
            const auto request = m_requests.front();
            m_requests.pop_front();
            CarryOut(request.event);
        }
    }

    void CarryOut(const XConfigureRequestEvent& request)
    {
        const auto found = m_frames.find(request.window);
        if (found == m_frames.end())
        {
            XWindowChanges changes{
                request.x,     request.y,     request.width, request.height, request.border_width,
                request.above, request.detail};
            XConfigureWindow(m_display, request.window, static_cast<unsigned>(request.value_mask), &changes);
            return;
        }

        // The place asked for is the frame's, its size the content's.
        Window root = None;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        if (XGetGeometry(m_display, found->second, &root, &x, &y, &width, &height, &border, &depth) == 0)
            return;
        unsigned contentWidth = width - static_cast<unsigned>(m_frame.left + m_frame.right);
        unsigned contentHeight = height - static_cast<unsigned>(m_frame.top + m_frame.bottom);
        if (request.value_mask & CWX)
            x = request.x;
        if (request.value_mask & CWY)
            y = request.y;
        if (request.value_mask & CWWidth)
            contentWidth = static_cast<unsigned>(request.width);
        if (request.value_mask & CWHeight)
            contentHeight = static_cast<unsigned>(request.height);
        XMoveResizeWindow(m_display, found->second, x, y,
                          contentWidth + static_cast<unsigned>(m_frame.left + m_frame.right),
                          contentHeight + static_cast<unsigned>(m_frame.top + m_frame.bottom));
        XResizeWindow(m_display, request.window, contentWidth, contentHeight);
        Tell(request.window, x, y, static_cast<int>(contentWidth), static_cast<int>(contentHeight));
    }

    Display* m_display;
    Window m_root;
    Clock::duration m_late;
    Frame m_frame;
    Atom m_extents;
    Atom m_requestExtents;
    std::deque<Request> m_requests;
    std::map<Window, Window> m_frames;
};
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 6)
    {
        std::fprintf(stderr, "usage: %s LATE-MS [TOP LEFT BOTTOM RIGHT]\n", argv[0]);
        return 2;
    }
    Frame frame;
    if (argc == 6)
        frame = {std::atol(argv[2]), std::atol(argv[3]), std::atol(argv[4]), std::atol(argv[5])};
    auto* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    LateWindowManager manager(display, std::atoi(argv[1]), frame);
    if (!manager.TakeDisplay())
    {
        std::fprintf(stderr, "another window manager has the display\n");
        return 1;
    }
    manager.Run();
}
