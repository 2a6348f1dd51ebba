/*
 * Turns the legend list sent by the core into the button's caption. Each update is parsed and
 * stored, ChooseLegend() picks one entry, and the result becomes the button text. The button owns
 * m_lookAndFeel and installs it on itself, so the two must be separated again on destruction.
 */
#include "VantorButtonWithLegend.h"

#include "VantorOrvoCommsManager.h"

VantorButtonWithLegend::VantorButtonWithLegend(const juce::Image& strip, int frameCount,
                                               VantorImageButton::FrameConfig frameConfig,
                                               const VantorOrvoVmPath& path, const juce::Font& font,
                                               juce::Rectangle<int> imageArea, juce::Rectangle<int> labelArea,
                                               juce::Rectangle<int> clickableArea, bool upperCase,
                                               CommsManager* commsManager)
    : VantorOrvo::CommsImageButton(VantorOrvoCommsManagerInstance::Resolve(commsManager), strip, frameCount,
                                   path, false, 1.0f, 1.0f, true, {}, true),
      m_lookAndFeel(font, imageArea, labelArea), m_upperCase(upperCase)
{
    setButtonText({});
    SetFrameConfig(frameConfig);
    setLookAndFeel(&m_lookAndFeel);
    m_alwaysClickableArea = clickableArea;
    m_hitLimitArea = {};
    AddBinding("FunctionLegends", [this](const TargetedPayload& p) { OnFunctionLegendsChanged(p); });
}

VantorButtonWithLegend::~VantorButtonWithLegend()
{
    // m_lookAndFeel is destroyed before the base classes, so the component has to let go of it
    // first.
    setLookAndFeel(nullptr);
}

juce::String VantorButtonWithLegend::ChooseLegend(const juce::StringArray& legends, int maximumLength)
{
    if (legends.isEmpty())
        return {};

    // With maximum 5, the list Volume, Vol, Level goes from Volume (too long) to Vol (shorter) to
    // Level (longer and still fits). Once an entry fits, one that is too long cannot replace it.
    auto best = legends[0];
    for (const auto& entry : legends)
    {
        const auto length = entry.length();
        bool chosen = false;
        if (length <= maximumLength && length > best.length())
            chosen = true;
        else if (best.length() > maximumLength && length < best.length())
            chosen = true;

        if (chosen)
        {
            best = entry;
            // Nothing longer could still fit.
            if (length == maximumLength)
                break;
        }
    }
    return best;
}

void VantorButtonWithLegend::OnFunctionLegendsChanged(const TargetedPayload& payload)
{
    juce::StringArray legends;
    // A failed parse or an empty list leaves the old legends and caption in place.
    if (!ParseStringArrayBody(payload, legends, *m_commsManager, VantorOrvo::CoreValueBounds::kMaxLegends) ||
        legends.isEmpty())
        return;

    m_functionLegends.swapWith(legends);

    auto best = ChooseLegend(m_functionLegends, m_maximumLegendLength);
    // Only the caption is capitalised; m_functionLegends keeps the spelling received.
    if (m_upperCase)
        best = best.toUpperCase();
    if (best != getButtonText())
        setButtonText(best);
}
