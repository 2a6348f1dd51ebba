/*
 * Builds one unit's block of rows for a control group: the constructor creates the rows and binds
 * each to a Control node below the unit's path, and resized stacks them at a fixed height to the
 * right of the unit header. Rows are made once and stay for the section's lifetime, so a unit is
 * shown or hidden by showing or hiding its whole section.
 */
#include "MidiCcSection.h"

#include "FontNames.h"
#include "LayerConfigConstants.h"
#include "MidiCcRow.h"
#include "MidiProgramChangeRow.h"
#include "VantorOrvoStyleManager.h"

MidiCcSection::MidiCcSection(const VantorOrvoVmPath& path, Vantor::TooltipManager& tooltipManager,
                             int unitNumber, int rowCount, int firstControl, MidiRowType rowType,
                             const juce::String& title, bool hasColour,
                             const VantorOrvo::PageContext& context)
    : m_unitNumber(unitNumber)
{
    m_unitHeader.setText("UNIT " + juce::String(unitNumber), juce::dontSendNotification);
    m_unitHeader.setJustificationType(juce::Justification::centred);
    m_unitHeader.setFont(
        context.styleManager.GetFont(VantorOrvo::FontNames::RobotoRegular).withPointHeight(12.0f));
    addAndMakeVisible(m_unitHeader);

    // Another row type leaves the section with its header and no rows.
    if (rowType != ControlChange && rowType != ProgramChange)
        return;
    for (int i = 0; i < rowCount; ++i)
    {
        // Names count from 1 while the path index starts at firstControl: with title "Switch" and
        // firstControl 32, the first row is "Switch 1" on Control[32].
        const auto name = title.isNotEmpty() ? title + " " + juce::String(i + 1) : juce::String(i + 1);
        const auto rowPath = path.Extend("Control[" + juce::String(firstControl + i) + "]");
        DeckConfigRowBase* row = nullptr;
        if (rowType == ControlChange)
            row = new MidiCcRow(rowPath, tooltipManager, name, hasColour, context);
        else
            row = new MidiProgramChangeRow(rowPath, tooltipManager, name, hasColour, context);
        m_rows.add(row);
        addAndMakeVisible(row);
    }
}

MidiCcSection::~MidiCcSection() = default;

void MidiCcSection::SetAutoScrollToYCallback(const std::function<void(int)>& callback)
{
    for (auto* row : m_rows)
        row->m_autoScrollCallback = callback;
}

void MidiCcSection::paint(juce::Graphics& g)
{
    g.setColour(LayerConfigConstants::kSettingsDividingLineColour);
    g.fillRect(kUnitHeaderWidth, 0, 1, getHeight());
}

void MidiCcSection::resized()
{
    auto area = getLocalBounds();
    m_unitHeader.setBounds(0, 0, juce::jmin(getWidth(), kUnitHeaderWidth),
                           juce::jmin(getHeight(), kRowHeight));
    area.removeFromLeft(kUnitHeaderWidth);
    area.removeFromLeft(kRowsGap);
    // removeFromTop takes no more than is left, so rows past the bottom edge get no height.
    for (auto* row : m_rows)
        row->setBounds(area.removeFromTop(kRowHeight));
}
