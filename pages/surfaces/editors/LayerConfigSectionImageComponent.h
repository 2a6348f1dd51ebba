#pragma once

#include "ContentContainer.h"

#include <memory>

class VantorOrvoStyleManager;

/** The shaded title block at the left of every section of a layer settings
    content. It sizes itself: 190 wide, and one header height plus 25 pixels
    for every line break of its title. */
class LayerConfigSectionImageComponent : public VantorOrvo::ContentContainer
{
public:
    static constexpr int kWidth = 190;
    static constexpr int kExtraLineHeight = 25;
    static constexpr int kInset = 19;

    /** The title is drawn in a font of `styles`. */
    LayerConfigSectionImageComponent(const juce::String& title, const VantorOrvoStyleManager& styles);
    ~LayerConfigSectionImageComponent() override = default;

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label& GetTitleLabel() noexcept { return *m_titleLabel; }

private:
    std::unique_ptr<juce::Label> m_titleLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LayerConfigSectionImageComponent)
};
