/*
 * Places two buttons on the same path that differ in their text and in the second of their three
 * flags, which makes "Factory" show the switch inverted.
 */
#include "DeckFactoryUserToggleRow.h"

#include "VantorOrvoCommsManager.h"

DeckFactoryUserToggleRow::DeckFactoryUserToggleRow(const VantorOrvoVmPath& rowPath,
                                                   Vantor::TooltipManager& tooltipManager,
                                                   const VantorOrvo::PageContext& context)
    : DeckConfigRowBase(tooltipManager)
{
    // Clicks beside the buttons pass through the row, while the buttons still receive theirs.
    setInterceptsMouseClicks(false, true);
    m_look.setColour(juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    m_look.setColour(juce::TextButton::textColourOnId, juce::Colour(0xffb1b5b9));

    auto* comms = &context.commsManager;
    m_factoryButton =
        std::make_unique<VantorOrvo::CommsTextButton>(comms, rowPath, "Factory", true, true, true);
    m_userButton = std::make_unique<VantorOrvo::CommsTextButton>(comms, rowPath, "User", true, false, true);
    for (auto* button : {m_factoryButton.get(), m_userButton.get()})
    {
        button->SetClickBehaviour(Vantor::Buttons::TurnOnOnly);
        // Both buttons borrow m_look. It is declared before them and therefore destroyed after
        // them, an order that must stay.
        button->setLookAndFeel(&m_look);
        addAndMakeVisible(*button);
        m_controls.add(button);
    }
}

// "User" starts where "Factory" ends and gets at most the rest: in a row 150 wide, 120 and no more
// than 30.
void DeckFactoryUserToggleRow::resized()
{
    const auto width = getWidth();
    const auto top = juce::jmin(getHeight(), kMargin);
    const auto height = juce::jmax(0, getHeight() - top - kMargin);
    const auto factoryWidth = juce::jmin(width, kFactoryWidth);
    m_factoryButton->setBounds(0, top, factoryWidth, height);
    m_userButton->setBounds(factoryWidth, top,
                            juce::jmin(m_userButton->getBestWidthForHeight(height), width - factoryWidth),
                            height);
}
