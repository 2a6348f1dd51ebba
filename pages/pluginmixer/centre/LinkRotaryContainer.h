#pragma once

#include "ContentContainer.h"
#include "LedColourIndicator.h"
#include "VantorGuiRotary.h"
#include "VantorImageComp.h"

#include <memory>

namespace Vantor
{
class Popover;
class TooltipManager;
} // namespace Vantor

class CommsManager;

/** One parameter of the bus compressor, 80 x 59: a film-strip knob bound to the
    parameter, the ring of scale dots behind it, and below it the parameter's
    legend, which only the generic kind shows. Its value popover lives in the
    owning view's tooltip manager. */
class LinkRotaryContainer : public VantorOrvo::ContentContainer
{
public:
    /** `path` is the parameter's node; the knob shows `strip` of `frameCount` frames. */
    LinkRotaryContainer(CommsManager& comms, Vantor::TooltipManager& tooltips, const VantorOrvoVmPath& path,
                        const juce::Image& strip, int frameCount, const juce::Image& scale,
                        const juce::Font& legendFont);
    ~LinkRotaryContainer() override;

    /** Gives the knob a value popover on `parent`: typed text goes to the
        parameter's "Value.DisplayString" as typed. */
    void AddValuePopoverToRotary(juce::Component& parent, const juce::String& allowedCharacters,
                                 int maxLength, int valueWidth);
    /** A read-only popover shows the value but opens no editor. */
    void SetPopoverReadOnly(bool readOnly);
    bool IsPopoverReadOnly() const;

    /** The number a typed text stands for: its leading run of "0123456789.-" (0
        when there is none), held within the knob's current range. */
    double NumberFromText(const juce::String& text) const;

    VantorGuiRotary& GetRotary() noexcept { return *m_rotary; }
    VantorOrvo::ContentContainer& GetLegendArea() noexcept { return m_legendArea; }
    VantorCommsFunctionLegendLabel& GetLegendLabel() noexcept { return *m_legendLabel; }
    VantorCommsImageComp& GetScaleImage() noexcept { return *m_scaleImage; }
    Vantor::Popover* GetPopover() const noexcept { return m_popover; }

private:
    CommsManager& m_comms;
    Vantor::TooltipManager& m_tooltips;
    VantorOrvo::ContentContainer m_legendArea;
    std::unique_ptr<VantorGuiRotary> m_rotary;
    std::unique_ptr<VantorCommsFunctionLegendLabel> m_legendLabel;
    std::unique_ptr<VantorCommsImageComp> m_scaleImage;
    juce::Font m_legendFont;
    Vantor::Popover* m_popover = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LinkRotaryContainer)
};
