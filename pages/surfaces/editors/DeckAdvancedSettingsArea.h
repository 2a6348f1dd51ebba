#pragma once

#include "ContentContainer.h"
#include "DeckAdvancedHUISettings.h"
#include "DeckAdvancedMCUSettings.h"
#include "DeckTransportMasterArea.h"
#include "PacketListener.h"
#include "PageContext.h"
#include "VantorOrvoVmPath.h"

#include <memory>

class CommsManager;

/** The advanced section of a DAW layer: the transport-master row and below it
    the row of the layer's protocol, HUI or MCU. Which protocol row shows is
    the core's word: the HUI row while the HUI pan option's output is valid,
    the MCU row while the handshaking option's input is valid. The area sizes
    its own height and asks the enclosing settings panel to lay out again. */
class DeckAdvancedSettingsArea : public VantorOrvo::ContentContainer, public PacketListener
{
public:
    static constexpr int kHeightWithoutProtocolRow = 76;
    static constexpr int kHeightWithProtocolRow = 133;
    static constexpr int kRowHeight = 38;
    static constexpr int kRowGap = 19;

    /** Subscribes the two validities below `layerPath` at once. */
    explicit DeckAdvancedSettingsArea(const VantorOrvoVmPath& layerPath,
                                      const VantorOrvo::PageContext& context);
    ~DeckAdvancedSettingsArea() override;

    void resized() override;
    void ProcessPayload(const TargetedPayload& payload) override;

    DeckTransportMasterArea& GetTransportMasterArea() noexcept { return *m_transportMaster; }
    DeckAdvancedHUISettings& GetHuiSettings() noexcept { return *m_hui; }
    DeckAdvancedMCUSettings& GetMcuSettings() noexcept { return *m_mcu; }

private:
    void UpdateRows();

    CommsManager& m_comms;
    std::unique_ptr<DeckTransportMasterArea> m_transportMaster;
    std::unique_ptr<DeckAdvancedHUISettings> m_hui;
    std::unique_ptr<DeckAdvancedMCUSettings> m_mcu;
    juce::int64 m_mcuValidityId = 0;
    juce::int64 m_huiValidityId = 0;
    bool m_huiValid = false;
    bool m_mcuValid = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DeckAdvancedSettingsArea)
};
