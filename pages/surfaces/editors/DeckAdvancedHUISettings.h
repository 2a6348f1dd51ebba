#pragma once

#include "CommsDrawableButton.h"
#include "ContentContainer.h"
#include "PageContext.h"
#include "VantorOrvoVmPath.h"

#include <array>
#include <memory>

class CommsManager;

/** The "HUI" row of a DAW layer's advanced settings: fine pan, fine sends and
    the automation state display, each a tick box with its caption. */
class DeckAdvancedHUISettings : public VantorOrvo::ContentContainer
{
public:
    /** Gap between one option's caption and the next option's tick box. */
    static constexpr int kOptionGap = 76;

    /** The options are bound below `huiPath` (the layer's "AdvancedHuiSettings"). */
    explicit DeckAdvancedHUISettings(const VantorOrvoVmPath& huiPath, const VantorOrvo::PageContext& context);
    ~DeckAdvancedHUISettings() override = default;

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label& GetCaption(int index) noexcept { return *m_captions[(size_t)index]; }
    VantorOrvo::CommsDrawableButton& GetTickBox(int index) noexcept { return *m_tickBoxes[(size_t)index]; }

private:
    std::array<std::unique_ptr<juce::Label>, 3> m_captions;
    std::array<std::unique_ptr<VantorOrvo::CommsDrawableButton>, 3> m_tickBoxes;
    juce::Label m_heading;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DeckAdvancedHUISettings)
};
