#pragma once

#include "AIMDropDownLookAndFeel.h"

/** Opens a combo box's menu where the user clicked, as a context menu,
    instead of under the box. */
class AIMContextMenuLookAndFeel : public AIMDropDownLookAndFeel
{
public:
    AIMContextMenuLookAndFeel() = default;

    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu(juce::ComboBox& box, juce::Label& label) override;
};
