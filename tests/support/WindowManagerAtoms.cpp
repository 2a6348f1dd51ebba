#include "WindowManagerAtoms.h"

#include <cstdlib>
#include <dlfcn.h>

namespace WindowManagerAtoms
{
bool Intern()
{
    const char* displayName = std::getenv("DISPLAY");
    if (displayName == nullptr || *displayName == 0)
        return false;

    auto* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return false;

    using OpenDisplay = void* (*)(const char*);
    using InternAtom = unsigned long (*)(void*, const char*, int);
    auto openDisplay = reinterpret_cast<OpenDisplay>(dlsym(library, "XOpenDisplay"));
    auto internAtom = reinterpret_cast<InternAtom>(dlsym(library, "XInternAtom"));
    if (openDisplay == nullptr || internAtom == nullptr)
        return false;

    auto* display = openDisplay(displayName);
    if (display == nullptr)
        return false;
    for (const auto* name :
         {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE",
          "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"})
        internAtom(display, name, 0);
    // The connection stays open: a server whose last client leaves resets and
    // forgets the atoms again.
    return true;
}
} // namespace WindowManagerAtoms
