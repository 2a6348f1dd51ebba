#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VantorOrvoStyleManager;

namespace MeterPluginsOrvo
{
/** The look of the meter plug-in display's drop-downs: a dark box with a small
    triangle in its bottom-right corner, a dark popup whose items are as wide as
    the designed box, and a label that shows the box's title on the left and the
    chosen item on the right. */
class ComboLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** The designed box size; the triangle keeps its place in it whatever size a box has. */
    static constexpr int kBoxWidth = 96, kBoxHeight = 19;

    explicit ComboLookAndFeel(const VantorOrvoStyleManager& styles);
    ~ComboLookAndFeel() override;

    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                           const juce::String& text, const juce::String& shortcutKeyText,
                           const juce::Drawable* icon, const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override { return m_itemFont; }
    void getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                   int& idealWidth, int& idealHeight) override;
    int getPopupMenuBorderSize() override { return 2; }
    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox&) override { return getPopupMenuFont(); }
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu(juce::ComboBox& box, juce::Label& label) override;
    /** The list opens inside the window, as the client's other menus do. */
    juce::Component* getParentComponentForMenuOptions(const juce::PopupMenu::Options& options) override;
    void drawLabel(juce::Graphics& g, juce::Label& label) override;

    /** Where a titled label puts its title and its value, for a label of `size`. */
    struct TitledAreas
    {
        juce::Rectangle<int> title, value;
    };
    TitledAreas GetTitledAreas(const juce::String& title, juce::Rectangle<int> labelBounds) const;

    const juce::Colour m_boxColour{0xff101213};
    const juce::Colour m_tickedItemColour;
    const juce::Colour m_textColour;

private:
    juce::Path m_arrow;
    juce::Font m_titleFont, m_itemFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ComboLookAndFeel)
};
} // namespace MeterPluginsOrvo
