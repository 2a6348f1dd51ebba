#include "PortConfigMessagePopup.h"

#include "FontNames.h"
#include "PropertyTypes.pb.h"
#include "VantorOrvoStyleManager.h"

PortConfigMessagePopup::PortConfigMessagePopup(const VantorOrvoStyleManager& styles)
{
    m_textBox.setReadOnly(true);
    m_textBox.setMultiLine(true, false);
    m_textBox.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    m_textBox.setFont(styles.GetFont(VantorOrvo::FontNames::LatoRegular).withPointHeight(14.0f));
    addAndMakeVisible(m_textBox);
}

bool PortConfigMessagePopup::HasInstructionsFor(int layerOption) noexcept
{
    using namespace Vantor::ZelProperties;
    return layerOption >= ProToolsHui && layerOption <= FLStudio && layerOption != Unknown &&
           layerOption != PluginMixer;
}

juce::String PortConfigMessagePopup::MakeInstructions(int layerNumber, int layerOption, int numberOfUnits,
                                                      const juce::String& deviceName)
{
    // The per-DAW texts are not written yet.
    juce::ignoreUnused(layerNumber, layerOption, numberOfUnits, deviceName);
    return {};
}

void PortConfigMessagePopup::ShowForSetup(int layerNumber, int layerOption, int numberOfUnits,
                                          juce::String deviceName)
{
    if (!HasInstructionsFor(layerOption))
    {
        setVisible(false);
        return;
    }

    m_textBox.setText(MakeInstructions(layerNumber, layerOption, numberOfUnits, deviceName),
                      juce::dontSendNotification);
    setVisible(true);
}

void PortConfigMessagePopup::resized()
{
    m_textBox.setBounds(19, 15, juce::jmax(0, getWidth() - 19), juce::jmax(0, getHeight() - 15));
}
