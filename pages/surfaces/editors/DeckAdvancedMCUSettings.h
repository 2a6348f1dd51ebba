#pragma once

#include "CommsDrawableButton.h"
#include "ContentContainer.h"
#include "PageContext.h"
#include "VantorOrvoVmPath.h"

#include <memory>

class CommsManager;

/** The "MCU" row of a DAW layer's advanced settings: the tick box that turns
    the Mackie Control handshaking off. */
class DeckAdvancedMCUSettings : public VantorOrvo::ContentContainer
{
public:
    /** The option is bound below `mcuPath` (the layer's "AdvancedMcuSettings"). */
    explicit DeckAdvancedMCUSettings(const VantorOrvoVmPath& mcuPath, const VantorOrvo::PageContext& context);
    ~DeckAdvancedMCUSettings() override = default;

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label& GetCaption() noexcept { return *m_caption; }
    VantorOrvo::CommsDrawableButton& GetTickBox() noexcept { return *m_tickBox; }

private:
    std::unique_ptr<juce::Label> m_caption;
    std::unique_ptr<VantorOrvo::CommsDrawableButton> m_tickBox;
    juce::Label m_heading;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DeckAdvancedMCUSettings)
};
