#pragma once

#include "CommsTextButton.h"
#include "DeckConfigRowBase.h"
#include "OptionButtonLookAndFeel.h"
#include "PageContext.h"
#include "VantorOrvoVmPath.h"

#include <memory>

class CommsManager;

/** A two-way "Factory" / "User" choice bound to one switch: "Factory" shows on
    while the switch is off, "User" while it is on. Only the button that shows
    off sends the switch's press commands; the core then flips the switch. The
    DAW layer contents choose with it whether a group of keys keeps its factory
    functions. */
class DeckFactoryUserToggleRow : public DeckConfigRowBase
{
public:
    static constexpr int kMargin = 5;
    static constexpr int kFactoryWidth = 120;

    DeckFactoryUserToggleRow(const VantorOrvoVmPath& rowPath, Vantor::TooltipManager& tooltipManager,
                             const VantorOrvo::PageContext& context);
    ~DeckFactoryUserToggleRow() override = default;

    void resized() override;

    VantorOrvo::CommsTextButton& GetFactoryButton() noexcept { return *m_factoryButton; }
    VantorOrvo::CommsTextButton& GetUserButton() noexcept { return *m_userButton; }

protected:
    OptionButtonLookAndFeel m_look{false, 18, 18.0f, 5};
    std::unique_ptr<VantorOrvo::CommsTextButton> m_factoryButton;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_userButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DeckFactoryUserToggleRow)
};
