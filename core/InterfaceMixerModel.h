#pragma once

#include "MeterSimulator.h"
#include "StudioBehaviour.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace VantorOrvoCore
{

/** The monitor mixers of the two audio interfaces: the page follows its interface's connection
    (a short DSP outage can be simulated), a link joins the two strips of a pair (or LINE 3 and
    LINE 4) and renames the first, the scribble strips carry the channel names until the user
    edits them (12 characters at most), the faders map their position to dB and back and take
    typed values ("-6", "off", "+3"), and every strip and bus names its meter slots. A headphone
    output in line mode takes the pans of its sends away, the larger model's first two analogue
    strips offer their insert while line output 9 or 10 serves as its send, and a meter's clear
    commands clear the held overloads and peaks of the page's simulated meters. A strip whose source
    is invalid meters silence, as does the talkback strip while talkback is off, and the meters hold
    their peaks as the device settings choose.

    Configured from the studio data:
        { "kind": "interfaceMixer", "pages": [ { "page": "DataRoot.BrisaPage", "model": "Brisa",
          "connected": "DataRoot.HomePage.IsBrisaConnected", "meterDataType": 0 } ] }
*/
class InterfaceMixerModel : public StudioBehaviour
{
public:
    explicit InterfaceMixerModel(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    bool AcceptClientValue(const StudioModel& studio, const juce::String& path, juce::var& value) override;
    bool InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                       CommandOutcome& outcome) override;
    void OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                         juce::StringArray& furtherChanges) override;

    /** Takes the page's DSP away for `seconds` of studio time; false for an unknown model. */
    bool DropDsp(StudioModel& studio, const juce::String& model, double seconds, juce::StringArray& changes);

    /** Clears the held overloads (or peaks) of the simulated meters of one meter group and data type. */
    using MeterHoldsClearer = std::function<void(int meterGroup, int meterDataType, bool overloads)>;
    void SetMeterHoldsClearer(MeterHoldsClearer clearer) { m_clearMeterHolds = std::move(clearer); }

    /** The meter group of the interfaces' meters, and the data type of the talkback's gain reduction. */
    static constexpr int kMeterGroup = 3;
    static constexpr int kGainReductionDataType = 2;

    /** Whether the talkback compressor works: its strip's compression and talkback are both on. While
        it does not the gain-reduction meter reads 0 dB. */
    bool IsCompressing(const StudioModel& studio) const;

    /** The level meters' data types, one per page. */
    std::vector<int> GetLevelMeterDataTypes() const;
    /** What a level meter slot of the page whose meters carry `meterDataType` is held at: silence
        while its strip's source is invalid, and on the talkback strip while talkback is off;
        nothing while it plays. */
    std::optional<float> LevelHeldAt(const StudioModel& studio, int meterDataType, int slot) const;
    /** How the page's meters hold their peaks, from its device settings' peak-hold choice. */
    MeterSimulator::PeakHold PeakHoldOf(const StudioModel& studio, int meterDataType) const;
    static constexpr double kPeakHoldSeconds = 3.0;

    //==============================================================================
    // The fader law, shared with the tests: position 0..1 (x 10 on the wire), 0.75 is 0 dB,
    // 1 is +12 dB, 0 is off.
    static constexpr int kMaxNameLength = 12;
    static double PositionToDb(double position);
    static double DbToPosition(double db);
    /** "OFF", or the level with one decimal ("-6.0"). */
    static juce::String FormatDb(double db);
    /** A typed level: a number (sign optional, clamped to the fader's range) or "off"; false for anything
     * else. */
    static bool ParseDb(const juce::String& text, double& db);
    /** Whether the leaf belongs to a level that follows the fader law: a strip's fader or a send's level. */
    static bool IsLevel(const juce::String& path, const juce::String& leaf);

private:
    /** One strip or bus of a page, in the order of the page's meter slots. */
    struct Channel
    {
        juce::String path;
        /** Its own meter slots: one for an input, left and right for a stereo bus. */
        juce::Array<int> slots;
        /** The index of the other leg when this channel is the first of a pair, else -1. */
        int partner = -1;
        /** The index of the first leg when this channel is the second of a pair, else -1. */
        int first = -1;
        juce::String name, linkedName;
        /** Where its meter slots are published: below the meter section of a strip, the level meter of a bus.
         */
        juce::String slotsLeaf;
        /** The leaves the meter rules read about 25 times a second, their paths made once. */
        juce::String sourceValidPath, talkbackPath, compressionSlotsPath, compressionInPath;
        bool isTalkback = false;
    };

    struct Page
    {
        juce::String page, model, connected;
        int meterDataType = 0;
        std::vector<Channel> channels;
        bool dropped = false;
    };

    void UpdateDsp(StudioModel& studio, const Page& page, juce::StringArray& changes) const;
    void SetLink(StudioModel& studio, const Page& page, int first, bool linked,
                 juce::StringArray& changes) const;
    void UpdateSlots(StudioModel& studio, const Page& page, int index, juce::StringArray& changes) const;
    /** Sends every mirror list of the page again, each output badged with the source mirrored there. */
    void UpdateMirrorLists(StudioModel& studio, const Page& page, juce::StringArray& changes) const;
    /** Applies the source's chosen mirror output, taking the output from its previous holder. */
    void RouteMirror(StudioModel& studio, const Page& page, const juce::String& source,
                     juce::StringArray& changes) const;
    void UpdateLinkedControls(StudioModel& studio, const Page& page, const Channel& first, bool linked,
                              juce::StringArray& changes) const;
    bool IsLinked(const StudioModel& studio, const Channel& first) const;
    /** The sends' pans to a headphone output show only while it is in headphone mode. */
    void UpdateHeadphonePans(StudioModel& studio, const Page& page, juce::StringArray& changes) const;
    /** An analogue strip's insert is usable while its line output serves as the insert send. */
    void UpdateInserts(StudioModel& studio, const Page& page, juce::StringArray& changes) const;
    /** The page and first leg of the pair whose link node this is. */
    bool FindLink(const juce::String& stereoNode, const Page*& page, int& first) const;

    std::vector<Page> m_pages;
    MeterHoldsClearer m_clearMeterHolds;
};

} // namespace VantorOrvoCore
