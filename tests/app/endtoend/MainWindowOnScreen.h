#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace EndToEnd
{
/** The client's main window as the screen shows it, found by its page menu: the column of the
    menu-bar colour at the window's left edge, with the options toggle in its top square and one
    56 px button per page below it (home, control setup, plug-in mixer, the two interfaces, the
    two surfaces, each shown only while the core reports the device). */
class MainWindowOnScreen
{
public:
    static constexpr int kMenuWidth = 56;
    static constexpr int kButtonHeight = 56;
    static constexpr int kWidth = 1328;
    static constexpr int kHeight = 810;

    static const juce::Colour kMenuColour;
    static const juce::Colour kSelectedButtonColour;

    /** The window on a screenshot of the whole screen, if its page menu is there. */
    static std::optional<MainWindowOnScreen> Find(const juce::Image& screen);
    /** Waits until the screen shows the window with a button in the slot; nothing after the time-out. */
    static std::optional<MainWindowOnScreen> WaitForButton(int slot, int timeoutMs);

    /** The window's area on the screen. */
    juce::Rectangle<int> GetArea() const { return {m_origin.x, m_origin.y, kWidth, kHeight}; }

    /** The page menu's button in a slot (0 the top button), on the screen. */
    juce::Rectangle<int> GetButton(int slot) const;
    /** A point of the menu column below its buttons, where the pointer shows nothing. */
    juce::Point<int> GetRestingPoint() const;

    /** On a capture of the window's area: whether a button is drawn in the slot, and which slot
        is drawn selected (-1 for none or several). */
    static bool HasButton(const juce::Image& window, int slot);
    static int GetSelectedSlot(const juce::Image& window);

private:
    explicit MainWindowOnScreen(juce::Point<int> origin) : m_origin(origin) {}

    juce::Point<int> m_origin;
};
} // namespace EndToEnd
