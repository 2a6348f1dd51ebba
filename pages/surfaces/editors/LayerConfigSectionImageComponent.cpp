#include "LayerConfigSectionImageComponent.h"

#include "DeckSettingsRow.h"
#include "FontNames.h"
#include "LayerConfigConstants.h"
#include "VarnixGUICommon.h"

LayerConfigSectionImageComponent::LayerConfigSectionImageComponent(const juce::String& title)
{
    m_titleLabel = std::make_unique<juce::Label>();
    addAndMakeVisible(*m_titleLabel);
    DeckSettingsRow::SetUpLabel(*m_titleLabel, title, juce::Justification::centredLeft,
                                VantorOrvo::FontNames::RobotoRegular, 19.0f);
    m_titleLabel->setBorderSize({0, 0, 0, 0});

    const auto lineBreaks = title.length() - title.removeCharacters("\n").length();
    setSize(kWidth, LayerConfigConstants::kiSettingsHeaderImageHeight + kExtraLineHeight * lineBreaks);
}

void LayerConfigSectionImageComponent::paint(juce::Graphics& g)
{
    g.fillAll(VarnixGUICommon::kSettingsLabelBackground);
}

void LayerConfigSectionImageComponent::resized()
{
    m_titleLabel->setBounds(kInset, kInset, juce::jmax(0, getWidth() - 2 * kInset),
                            juce::jmax(0, getHeight() - 2 * kInset));
}
