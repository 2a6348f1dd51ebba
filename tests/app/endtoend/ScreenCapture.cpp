// Kept apart from the tests: the X headers define macros that clash with
// other libraries' names.
#include "ScreenCapture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

namespace EndToEnd
{
/** A screenshot of the whole X screen, read with the X library loaded at run time. */
juce::Image CaptureScreen()
{
    // Opened by its run-time name, so a machine without the library yields an invalid image here
    // and not a program that fails to load.
    auto* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return {};

    auto openDisplay = reinterpret_cast<Display* (*)(const char*)>(dlsym(library, "XOpenDisplay"));
    auto closeDisplay = reinterpret_cast<int (*)(Display*)>(dlsym(library, "XCloseDisplay"));
    auto getImage =
        reinterpret_cast<XImage* (*)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int)>(
            dlsym(library, "XGetImage"));
    // Xutil.h defines XDestroyImage as a macro; the lookup by string gets the function the library
    // exports under the same name.
    auto destroyImage = reinterpret_cast<int (*)(XImage*)>(dlsym(library, "XDestroyImage"));
    if (openDisplay == nullptr || closeDisplay == nullptr || getImage == nullptr || destroyImage == nullptr)
        return {};

    auto* display = openDisplay(nullptr);
    if (display == nullptr)
        return {};

    // These three are macros that read the open display's own structure, so they need no lookup.
    const auto screen = DefaultScreen(display);
    const auto width = DisplayWidth(display, screen);
    const auto height = DisplayHeight(display, screen);
    auto* ximage = getImage(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);

    juce::Image image;
    // The loop steps four bytes per pixel; any other size leaves the image invalid, as a failed
    // capture does.
    if (ximage != nullptr && ximage->bits_per_pixel == 32)
    {
        image = juce::Image(juce::Image::RGB, width, height, false);
        juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // Rows advance by bytes_per_line, which may include padding: with 7680, x 3 and y
                // 2 give offset 15372.
                const auto* p =
                    reinterpret_cast<const juce::uint8*>(ximage->data + y * ximage->bytes_per_line + x * 4);
                // Bytes are taken as blue, green, red: 2b 29 27 becomes colour 27292b.
                pixels.setPixelColour(x, y, juce::Colour(p[2], p[1], p[0]));
            }
    }
    if (ximage != nullptr)
        destroyImage(ximage);
    closeDisplay(display);
    return image;
}

} // namespace EndToEnd
