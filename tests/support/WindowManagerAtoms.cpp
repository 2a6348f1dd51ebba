#include "WindowManagerAtoms.h"

#include <cstdlib>
#include <dlfcn.h>
#include <initializer_list>

namespace
{
// An X protocol error (a request about a window another part of the process has just
// destroyed) is harmless; the library's default handler would end the whole test program.
int IgnoreProtocolError(void*, void*)
{
    return 0;
}
} // namespace

WindowManagerAtoms::WindowManagerAtoms()
{
    const char* displayName = std::getenv("DISPLAY");
    if (displayName == nullptr || *displayName == 0)
        return;

    // The library stays loaded for the process: the framework loads it too.
    auto* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return;

    using OpenDisplay = void* (*)(const char*);
    using InternAtom = unsigned long (*)(void*, const char*, int);
    auto openDisplay = reinterpret_cast<OpenDisplay>(dlsym(library, "XOpenDisplay"));
    auto internAtom = reinterpret_cast<InternAtom>(dlsym(library, "XInternAtom"));
    auto closeDisplay = reinterpret_cast<CloseDisplay>(dlsym(library, "XCloseDisplay"));
    if (openDisplay == nullptr || internAtom == nullptr || closeDisplay == nullptr)
        return;

    auto* display = openDisplay(displayName);
    if (display == nullptr)
        return;
    // The framework sets a handler that ignores protocol errors only in an application
    // program; a test program has none, so it gets the same handler here.
    using ErrorHandler = int (*)(void*, void*);
    using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
    if (auto setErrorHandler = reinterpret_cast<SetErrorHandler>(dlsym(library, "XSetErrorHandler")))
        setErrorHandler(IgnoreProtocolError);
    for (const auto* name :
         {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE",
          "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"})
        internAtom(display, name, 0);
    m_display = display;
    m_closeDisplay = closeDisplay;
}

WindowManagerAtoms::~WindowManagerAtoms()
{
    // Closing hands back everything the connection holds, so that the leak checker of the
    // sanitizer build finds nothing of it at exit.
    if (m_display != nullptr)
        m_closeDisplay(m_display);
}
