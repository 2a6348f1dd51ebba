/*
 * Places the menu at the mouse position by giving it an empty target rectangle there, so the box's
 * own bounds play no part. The selected item is kept visible, in a single column at least 110
 * wide.
 */
#include "AIMContextMenuLookAndFeel.h"

juce::PopupMenu::Options AIMContextMenuLookAndFeel::getOptionsForComboBoxPopupMenu(juce::ComboBox& box,
                                                                                   juce::Label&)
{
    return juce::PopupMenu::Options()
        .withTargetScreenArea(juce::Rectangle<int>().withPosition(juce::Desktop::getMousePosition()))
        .withItemThatMustBeVisible(box.getSelectedId())
        .withPreferredPopupDirection(juce::PopupMenu::Options::PopupDirection::downwards)
        .withMaximumNumColumns(1)
        .withStandardItemHeight(24)
        .withMinimumWidth(110);
}
