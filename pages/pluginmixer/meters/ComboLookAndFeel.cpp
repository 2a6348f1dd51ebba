#include "ComboLookAndFeel.h"

namespace MeterPluginsOrvo
{
void ComboLookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    g.setColour(m_backgroundColour);
    g.fillRoundedRectangle(0.0f, 0.0f, (float)width, (float)height, 2.0f);
}

void ComboLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool, bool,
                                         bool isHighlighted, bool isTicked, bool, const juce::String& text,
                                         const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    if (isTicked)
    {
        g.setColour(m_selectedItemColour);
        g.fillRect(area);
    }
    else if (isHighlighted)
    {
        g.setColour(m_backgroundColour.brighter(0.1f));
        g.fillRect(area);
    }
    g.setColour(m_labelTextColour);
    g.setFont(m_font);
    g.drawText(text, area, juce::Justification::centred, false);
}

void ComboLookAndFeel::getIdealPopupMenuItemSize(const juce::String&, bool, int, int& idealWidth,
                                                 int& idealHeight)
{
    idealWidth = m_popupWidth - 2 * getPopupMenuBorderSize();
    idealHeight = m_itemHeight;
}

void ComboLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                    juce::ComboBox& box)
{
    g.setColour(m_backgroundColour);
    g.fillRoundedRectangle(0.0f, 0.0f, (float)width, (float)height, 2.0f);
    const auto arrow = box.findColour(juce::ComboBox::arrowColourId);
    g.setColour(box.isEnabled() ? arrow : arrow.withMultipliedAlpha(0.5f));
    g.fillPath(m_arrow);
}

void ComboLookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    label.setBounds(box.getLocalBounds());
    label.setJustificationType(juce::Justification::centred);
    label.setBorderSize({});
    label.setFont(m_font);
}

juce::PopupMenu::Options ComboLookAndFeel::getOptionsForComboBoxPopupMenu(juce::ComboBox& box,
                                                                          juce::Label& label)
{
    return juce::PopupMenu::Options()
        .withTargetComponent(&label)
        .withItemThatMustBeVisible(box.getSelectedId())
        .withInitiallySelectedItem(box.getSelectedId())
        .withMinimumWidth(m_popupWidth);
}

void ComboLookAndFeel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    g.setColour(label.isEnabled() ? m_labelTextColour : m_labelTextColour.withMultipliedAlpha(0.5f));
    g.setFont(m_font);
    g.drawText(label.getText(), label.getLocalBounds(), label.getJustificationType(), true);
}
} // namespace MeterPluginsOrvo
