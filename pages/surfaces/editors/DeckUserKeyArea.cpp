/*
 * Builds a column of key rows to the right of a unit header and a dividing line. The constructor
 * makes the keys and binds each to its own path, m_keys owns them, and resized stacks them in the
 * order they were made.
 */
#include "DeckUserKeyArea.h"

#include "FontNames.h"
#include "LayerConfigConstants.h"
#include "VantorOrvoStyleManager.h"

DeckUserKeyArea::DeckUserKeyArea(const VantorOrvoVmPath& groupPath, Vantor::TooltipManager& tooltipManager,
                                 int unitNumber, int numKeys, const juce::String& title,
                                 NameFunction nameFunction, bool hasColour, int firstKeyIndex,
                                 const VantorOrvo::PageContext& context)
    : m_unitNumber(unitNumber), m_title(title)
{
    m_headerLabel.setText("UNIT " + juce::String(unitNumber), juce::dontSendNotification);
    m_headerLabel.setJustificationType(LayerConfigConstants::kRowLabelJustification);
    m_headerLabel.setFont(
        context.styleManager.GetFont(VantorOrvo::FontNames::RobotoRegular).withPointHeight(12.0f));
    addAndMakeVisible(m_headerLabel);

    for (int i = 0; i < numKeys; ++i)
    {
        // The path index counts through the whole group, the name through this area: with
        // firstKeyIndex 8, the first key sits on CustomKeys[8] but is named "Key 1" when there is
        // no name function.
        const auto keyPath = groupPath.Extend("CustomKeys[" + juce::String(firstKeyIndex + i) + "]");
        const auto name = nameFunction ? nameFunction(i) : "Key " + juce::String(i + 1);
        auto* key = m_keys.add(
            std::make_unique<DeckCustomisableKey>(keyPath, tooltipManager, name, hasColour, context));
        addAndMakeVisible(key);
    }
}

DeckUserKeyArea::~DeckUserKeyArea() = default;

void DeckUserKeyArea::paint(juce::Graphics& g)
{
    g.setColour(LayerConfigConstants::kSettingsDividingLineColour);
    g.fillRect(kHeaderWidth, 0, 1, getHeight());
}

void DeckUserKeyArea::resized()
{
    const auto w = getWidth();
    auto h = getHeight();

    m_headerLabel.setBounds(0, 0, juce::jmin(w, kHeaderWidth), juce::jmin(h, kKeyHeight));

    const auto x = juce::jmin(w, kKeysX);
    for (int i = 0; i < m_keys.size(); ++i)
    {
        // h is the height still free, so the last row that fits in part is cut and later ones get
        // height 0: a height of 100 gives 38, 38, 24, 0.
        const auto keyHeight = juce::jmin(kKeyHeight, h);
        m_keys[i]->setBounds(x, kKeyHeight * i, w - x, keyHeight);
        h -= keyHeight;
    }
}

void DeckUserKeyArea::SetAutoScrollToYCallback(std::function<void(int)> callback)
{
    for (auto* key : m_keys)
        key->m_autoScrollCallback = callback;
}
