#pragma once

#include "CommsImageButton.h"
#include "ContentContainer.h"
#include "OrderableContainer.h"
#include "PacketListener.h"
#include "VantorOrvoVmPath.h"

#include <array>
#include <map>
#include <memory>

class CommsManager;

/** The routing area of the Duvavevu 32C strip: its gate, compressor and EQ blocks
    stacked in processing order ("DuvavevuRouting.EnumValue", six orders). A
    click on a block switches it in or out (sent on release); dragging a block
    elsewhere sends the new order at once and drops that block's press. The
    order shown is always the core's. */
class Duvavevu32cProcessOrder : public VantorOrvo::ContentContainer,
                                public PacketListener,
                                private juce::ChangeListener
{
public:
    using Order = std::array<int, 3>;
    enum Block
    {
        Gate,
        Comp,
        Eq
    };

    /** The block at each place from the top (0 gate, 1 compressor, 2 EQ), by routing value. */
    static const std::map<int, Order>& Orders();

    /** `slotPath` must outlive the view (the section's path does). */
    Duvavevu32cProcessOrder(const VantorOrvoVmPath& slotPath, CommsManager& comms);
    ~Duvavevu32cProcessOrder() override;

    void RegisterChildren() const override;
    void DeregisterChildren() const override;
    void ProcessPayload(const TargetedPayload& payload) override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    DragDrop::OrderableContainer& GetContainer() noexcept { return *m_container; }
    VantorOrvo::CommsImageButton& GetBlock(Block block) const noexcept;

private:
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    const VantorOrvoVmPath& m_slotPath;
    CommsManager& m_comms;
    juce::Image m_background;
    juce::int64 m_routingId = 0;
    std::unique_ptr<DragDrop::OrderableContainer> m_container;
    bool m_mouseHeld = false;
    bool m_reordered = false;
    juce::Array<int> m_orderAtPress;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Duvavevu32cProcessOrder)
};
