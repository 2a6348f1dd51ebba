#include "LayerConfigSectionImageComponent.h"

#include "DeckSettingsRow.h"
#include "FontNames.h"
#include "LayerConfigConstants.h"
#include "VarnixGUICommon.h"

namespace
{
/** A title that draws every line it has. A label draws as many lines as fit its height
    whole, and a two-line title at 19 points is a pixel or two taller than the area the
    header gives it, so a plain label would show its first line alone. */
class SectionTitleLabel : public juce::Label
{
public:
    void paint(juce::Graphics& g) override
    {
        const auto titleFont = getFont();
        g.setColour(findColour(juce::Label::textColourId));
        g.setFont(titleFont);

        // One row per line, the block centred in the label's height as its justification asks.
        const auto area = getBorderSize().subtractedFrom(getLocalBounds()).toFloat();
        const auto lines = juce::StringArray::fromLines(getText());
        const auto lineHeight = titleFont.getHeight();
        auto top = area.getY() + (area.getHeight() - lineHeight * (float)lines.size()) / 2.0f;
        const juce::Justification inRow(getJustificationType().getOnlyHorizontalFlags() |
                                        juce::Justification::verticallyCentred);
        for (const auto& line : lines)
        {
            const juce::Rectangle<float> row(area.getX(), top, area.getWidth(), lineHeight);
            g.drawFittedText(line, row.getSmallestIntegerContainer(), inRow, 1, getMinimumHorizontalScale());
            top += lineHeight;
        }
    }
};
} // namespace

LayerConfigSectionImageComponent::LayerConfigSectionImageComponent(const juce::String& title,
                                                                   const VantorOrvoStyleManager& styles)
{
    m_titleLabel = std::make_unique<SectionTitleLabel>();
    addAndMakeVisible(*m_titleLabel);
    DeckSettingsRow::SetUpLabel(*m_titleLabel, title, juce::Justification::centredLeft, styles,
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
