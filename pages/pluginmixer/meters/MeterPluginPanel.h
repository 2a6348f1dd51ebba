#pragma once

#include "ContentContainer.h"
#include "MeterSelectorButton.h"
#include "PacketListener.h"
#include "PageContext.h"
#include "VantorOrvoVmPath.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The meter plug-in area at the top of the centre column: a bezelled window
    that shows the selected instance (the view container set into it), and
    under it a strip of 4 x 2 sockets holding one selector per meter plug-in
    instance the core reports. The strip is shown only at the full height.

    The strip paints from one picture of its sockets and selectors, made again
    only where a selector asked to be repainted, so a repaint that changes
    nothing in the strip copies that picture and nothing else. The selectors
    stay the strip's children for the mouse and accessibility. */
class MeterPluginPanel : public VantorOrvo::ContentContainer, public PacketListener
{
public:
    static constexpr int kFullHeight = 379;
    static constexpr int kStripHeight = 80;
    static constexpr int kReducedHeight = kFullHeight - kStripHeight;
    static constexpr int kSelectorButtonHeight = 28;
    static constexpr int kStripInset = 6;
    static constexpr int kNumColumns = 4;
    static constexpr int kNumSlotRects = 8;
    /** Selectors beyond this are not built, whatever count the core reports. */
    static constexpr int kMaxSelectorButtons = 16;

    static inline const juce::Rectangle<int> kBackgroundBounds{6, 6, 496, 288};
    static inline const juce::Rectangle<int> kViewContainerBounds{14, 14, 480, 272};
    static inline const juce::Rectangle<int> kStripPictureBounds{0, 297, 508, kStripHeight};
    static inline const juce::Rectangle<int> kFrameRect{0, 0, 118, 28};
    static constexpr int kSlotPitchX = 124, kSlotPitchY = 34;

    MeterPluginPanel(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& path);
    ~MeterPluginPanel() override;

    /** Puts the component that shows the selected instance into the window,
        replacing any earlier one (the new one is added before the old one goes). */
    void SetViewContainer(std::unique_ptr<juce::Component> viewContainer);
    juce::Component* GetViewContainer() const noexcept { return m_viewContainer.get(); }

    void resized() override;
    void ProcessPayload(const TargetedPayload& payload) override;

    /** The bounds a selector of `slotIndex` gets in the strip, whose sockets sit
        `kStripInset` in from its edges. */
    static juce::Rectangle<int> SelectorBounds(int slotIndex);

    int GetNumSelectorButtons() const noexcept { return m_selectorButtons.size(); }
    MeterSelectorButton* GetSelectorButton(int index) const noexcept { return m_selectorButtons[index]; }
    const juce::Component& GetStripContainer() const noexcept { return m_stripContainer; }
    const juce::Image& GetFramePicture() const noexcept { return m_framePicture; }
    const juce::Image& GetStripImage() const noexcept { return m_stripImage; }

    /** The two pictures the strip is made of, drawn once per panel. */
    static juce::Image DrawFramePicture();
    static juce::Image DrawStripPicture();

private:
    /** Takes a count already held within [0, kMaxSelectorButtons]. */
    void SetSelectorCount(int n);

    const VantorOrvo::PageContext m_context;
    const VantorOrvoVmPath m_path;
    juce::int64 m_numSlotsId = 0;

    juce::ImageComponent m_background;
    std::unique_ptr<juce::Component> m_viewContainer;
    juce::Image m_framePicture, m_stripImage;
    VantorOrvo::ContentContainer m_stripContainer;
    juce::Font m_selectorFont;
    juce::OwnedArray<MeterSelectorButton> m_selectorButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MeterPluginPanel)
};
