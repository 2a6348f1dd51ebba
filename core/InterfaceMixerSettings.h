#pragma once

#include "StudioBehaviour.h"

#include <vector>

namespace VantorOrvoCore
{

/** The settings column and device settings of the audio-interface mixer pages. The three user keys
    perform their assignment (the monitor switch it names, or a jump to the other mixer page) and
    light while its switch is on, showing the assignment's legend; solo clear switches every solo
    of the page off and lights while any is on; the sample-rate list sets the page's sample rate,
    a new clock source takes 1.5 s to lock, the larger model's ADAT inputs carry fewer channels at
    the higher rates; the alternative speakers' switch and trim answer only
    while the speakers are enabled, and a headphone output's unbalanced switch only in line mode.

    Configured from the studio data:
        { "kind": "interfaceMixerSettings",
          "pages": [ { "page": "DataRoot.BrisaPage", "otherPage": "GoToMistralMixer" } ] }
*/
class InterfaceMixerSettings : public StudioBehaviour
{
public:
    explicit InterfaceMixerSettings(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    bool InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                       CommandOutcome& outcome) override;
    void OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                         juce::StringArray& furtherChanges) override;

    static constexpr int kUserKeyCount = 3;
    static constexpr juce::int64 kClockLockMs = 1500;

    /** The monitor switch below the page that an assignment operates, or empty. */
    static juce::String SwitchOfAssignment(int assignment);
    /** The legends a key shows for an assignment, longest first ("DIM", "TALK", ...). */
    static juce::StringArray LegendsOfAssignment(int assignment);
    /** The page's sample rate (`SampleRate` value) for an entry of the sample-rate list. */
    static int SampleRateOfIndex(int index);
    /** How many ADAT channels the larger model carries at a page sample rate (`SampleRate` value):
        16 at 44.1 and 48 kHz, 8 at 88.2 and 96 kHz, 4 at 176.4 and 192 kHz. */
    static int AdatChannelsAtRate(int rate);

private:
    void UpdateKeys(StudioModel& studio, const juce::String& page, juce::StringArray& changes) const;
    void UpdateSoloClear(StudioModel& studio, const juce::String& page, juce::StringArray& changes) const;
    void UpdateValidities(StudioModel& studio, const juce::String& page, juce::StringArray& changes) const;
    /** The ADAT strips' sources are valid as far as the page's sample rate carries ADAT channels. */
    void UpdateAdatSources(StudioModel& studio, const juce::String& page, juce::StringArray& changes) const;
    int AssignmentOf(const StudioModel& studio, const juce::String& page, int key) const;

    juce::StringArray m_pages;
};

} // namespace VantorOrvoCore
