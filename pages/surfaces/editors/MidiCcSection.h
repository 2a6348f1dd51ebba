#pragma once

#include "ContentContainer.h"
#include "DeckConfigRowBase.h"
#include "PageContext.h"
#include "TooltipManager.h"
#include "VantorOrvoVmPath.h"

#include <functional>

class CommsManager;

/** The rows of one group of controls of one unit in the MIDI CC settings, headed "UNIT " and the
    unit's number: MIDI CC rows or program change rows, bound below the unit's node. */
class MidiCcSection : public VantorOrvo::ContentContainer
{
public:
    enum MidiRowType : int
    {
        ControlChange = 0,
        ProgramChange = 1
    };

    static constexpr int kRowHeight = 38;
    static constexpr int kUnitHeaderWidth = 114;
    static constexpr int kRowsGap = 39;

    /** Rows `firstControl` .. `firstControl + rowCount - 1` of the unit's node `path`, named after
        `title` ("Fader 1", ..., or the number alone for an empty title). */
    MidiCcSection(const VantorOrvoVmPath& path, Vantor::TooltipManager& tooltipManager, int unitNumber,
                  int rowCount, int firstControl, MidiRowType rowType, const juce::String& title,
                  bool hasColour, const VantorOrvo::PageContext& context);
    ~MidiCcSection() override;

    /** Gives every row a copy of the callback that scrolls the settings to a y. */
    void SetAutoScrollToYCallback(const std::function<void(int)>& callback);

    void paint(juce::Graphics& g) override;
    void resized() override;

    const juce::OwnedArray<DeckConfigRowBase>& GetRows() const noexcept { return m_rows; }
    juce::Label& GetUnitHeader() noexcept { return m_unitHeader; }
    int GetUnitNumber() const noexcept { return m_unitNumber; }

private:
    juce::OwnedArray<DeckConfigRowBase> m_rows;
    juce::Label m_unitHeader;
    int m_unitNumber;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MidiCcSection)
};
