#pragma once

#include "DeckFactoryUserToggleRow.h"
#include "PacketListener.h"
#include "PageContext.h"

/** The plug-in mixer's choice for a group of keys: "Factory" keeps the keys' plug-in mixer
    functions, the second button gives them the functions of the DAW that the plug-in mixer's
    transport is linked to, and is captioned with that DAW's name (empty until the core names it). */
class DeckFactoryHybridModeToggleRow : public DeckFactoryUserToggleRow, public PacketListener
{
public:
    /** The display name of the control setup page's choice of the linked DAW. */
    static constexpr const char* kLinkedDawNamePath =
        "DataRoot.ControlSetupPage.PluginMixerTransportSetup.EnumValueDisplayName";

    /** Follows the linked DAW's name from now until it is destroyed, shown or not;
        the context lends the comms manager and the fonts. */
    DeckFactoryHybridModeToggleRow(const VantorOrvoVmPath& rowPath, Vantor::TooltipManager& tooltipManager,
                                   const VantorOrvo::PageContext& context);
    ~DeckFactoryHybridModeToggleRow() override;

    void ProcessPayload(const TargetedPayload& payload) override;

private:
    CommsManager& m_commsManager;
    juce::int64 m_linkedDawNameId = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DeckFactoryHybridModeToggleRow)
};
