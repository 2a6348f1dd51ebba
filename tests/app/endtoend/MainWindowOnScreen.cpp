#include "MainWindowOnScreen.h"

#include "ClientProcess.h"
#include "XDisplay.h"

namespace EndToEnd
{
const juce::Colour MainWindowOnScreen::kMenuColour(0xff131515);
const juce::Colour MainWindowOnScreen::kSelectedButtonColour(0xff27292b);

namespace
{
constexpr int kMaxButtons = 7;

bool AreaHasColourOtherThan(const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
{
    area = area.getIntersection(image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt(x, y) != background)
                return true;
    return false;
}

juce::Rectangle<int> ButtonInWindow(int slot)
{
    return {0, MainWindowOnScreen::kButtonHeight * (slot + 1), MainWindowOnScreen::kMenuWidth,
            MainWindowOnScreen::kButtonHeight};
}
} // namespace

std::optional<MainWindowOnScreen> MainWindowOnScreen::WaitForButton(int slot, int timeoutMs)
{
    std::optional<MainWindowOnScreen> window;
    const auto shown = WaitFor(
        [&]
        {
            const auto screen = CaptureScreen();
            window = Find(screen);
            return window && HasButton(screen.getClippedImage(window->GetArea()), slot);
        },
        timeoutMs);
    return shown ? window : std::nullopt;
}

std::optional<MainWindowOnScreen> MainWindowOnScreen::Find(const juce::Image& screen)
{
    // The top-left corner of the menu column: the first pixel of its colour whose square below
    // and to the right (beside the options toggle) has it too.
    for (int y = 0; y + 40 < screen.getHeight(); ++y)
        for (int x = 0; x + 40 < screen.getWidth(); ++x)
            if (screen.getPixelAt(x, y) == kMenuColour && screen.getPixelAt(x + 40, y + 40) == kMenuColour)
                return MainWindowOnScreen({x, y});
    return std::nullopt;
}

juce::Rectangle<int> MainWindowOnScreen::GetButton(int slot) const
{
    return ButtonInWindow(slot) + m_origin;
}

juce::Point<int> MainWindowOnScreen::GetRestingPoint() const
{
    return m_origin + juce::Point<int>(kMenuWidth / 2, kHeight - kButtonHeight / 2);
}

bool MainWindowOnScreen::HasButton(const juce::Image& window, int slot)
{
    // A button shows its icon and text; an empty slot is the plain menu colour.
    return AreaHasColourOtherThan(window, ButtonInWindow(slot).reduced(4), kMenuColour);
}

int MainWindowOnScreen::GetSelectedSlot(const juce::Image& window)
{
    int selected = -1;
    for (int slot = 0; slot < kMaxButtons; ++slot)
    {
        // The bottom-left corner: the home button's update badge covers its top-left one.
        const auto corner = ButtonInWindow(slot).getBottomLeft() + juce::Point<int>(2, -3);
        if (window.getBounds().contains(corner) &&
            window.getPixelAt(corner.x, corner.y) == kSelectedButtonColour)
        {
            if (selected >= 0)
                return -1;
            selected = slot;
        }
    }
    return selected;
}
} // namespace EndToEnd
