/*
 * Keeps the settings side of each configured mixer page consistent: user keys, the solo clear
 * button, validity flags, the sample rate with its ADAT strips, and the clock lock. Initialise
 * works out all derived leaves once; afterwards InvokeCommand handles presses and writes the
 * leaves they act on, while OnLeavesChanged looks at which leaves changed and reruns the matching
 * Update methods. State such as assignments and switches is held in the studio's leaves and read
 * afresh on each update. The user-key assignment leaves are required, whereas other derived leaves
 * are written where a page declares them.
 */
#include "InterfaceMixerSettings.h"

#include "StudioModel.h"
#include "TimedActions.h"

namespace VantorOrvoCore
{

namespace
{
// Values of the InputValid and InputValidity leaves. A press compares with kValid alone, so any
// other number in a declared leaf counts as unavailable.
constexpr int kValid = 2;
constexpr int kInvalid = 1;

// An undeclared leaf reads as off, so callers need no check of their own.
bool IsOn(const StudioModel& studio, const juce::String& path)
{
    const auto* leaf = studio.FindLeaf(path);
    return leaf != nullptr && static_cast<bool>(leaf->value);
}

// Skipping undeclared leaves lets pages with different controls share the same update code.
void SetIfDeclared(StudioModel& studio, const juce::String& path, const juce::var& value,
                   juce::StringArray& changes)
{
    if (studio.FindLeaf(path) != nullptr)
        studio.UpdateValue(path, value, changes);
}

juce::String KeyPath(const juce::String& page, int key)
{
    return page + ".UserKeys.UserKey[" + juce::String(key) + "]";
}

juce::String AssignmentPath(const juce::String& page, int key)
{
    return page + ".UserKeys.UserKeyAssignment[" + juce::String(key) + "].EnumValue";
}
} // namespace

InterfaceMixerSettings::InterfaceMixerSettings(const juce::var& spec)
{
    // With no "pages" array the list stays empty, and the other methods then find nothing to do.
    if (auto* pages = spec.getProperty("pages", {}).getArray())
        for (const auto& page : *pages)
            m_pages.add(page.toString());
}

juce::Result InterfaceMixerSettings::Initialise(StudioModel& studio)
{
    juce::StringArray changes;
    for (const auto& page : m_pages)
    {
        // All assignments of a page are checked before anything on it is written. A failure on a
        // later page still leaves the earlier pages updated.
        for (int key = 0; key < kUserKeyCount; ++key)
            if (studio.FindLeaf(AssignmentPath(page, key)) == nullptr)
                return juce::Result::fail("interfaceMixerSettings: no leaf " + AssignmentPath(page, key));
        UpdateKeys(studio, page, changes);
        UpdateSoloClear(studio, page, changes);
        UpdateValidities(studio, page, changes);
        UpdateAdatSources(studio, page, changes);
    }
    return juce::Result::ok();
}

// Gives the page switch that a key mirrors and toggles. An empty result means there is none, and
// callers then treat 6, 7 and 8 separately.
juce::String InterfaceMixerSettings::SwitchOfAssignment(int assignment)
{
    switch (assignment)
    {
    case 1:
        return "DimButton";
    case 2:
        return "CutButton";
    case 3:
        return "MonoButton";
    case 4:
        return "AltButton";
    case 5:
        return "PhaseInvertButton";
    default:
        return {};
    }
}

// Where there are two legends the second is the shorter one. Unknown numbers, including the 0 that
// AssignmentOf returns for an undeclared leaf, read as "NONE".
juce::StringArray InterfaceMixerSettings::LegendsOfAssignment(int assignment)
{
    switch (assignment)
    {
    case 1:
        return {"DIM"};
    case 2:
        return {"CUT"};
    case 3:
        return {"MONO"};
    case 4:
        return {"ALT"};
    case 5:
        return {juce::String::fromUTF8("\xc3\x98L")};
    case 6:
        return {"TALKBACK", "TALK"};
    case 7:
        return {"BRISA", "GUI"};
    case 8:
        return {"MISTRAL", "GUI"};
    case 9:
        return {"LINE"};
    case 10:
        return {"HPF"};
    case 11:
        return {"HERITAGE", "HRTG"};
    case 12:
        return {"POLARITY", "POL"};
    case 13:
        return {"METER SOURCE", "METER"};
    default:
        return {"NONE", "-"};
    }
}

// Translates a position in the sample rate list into the rate number that AdatChannelsAtRate
// expects; the two orders differ. Index 3 gives 2, which is 96 kHz there. An index outside 0 to 5
// gives 0, which falls into that method's 16-channel default.
int InterfaceMixerSettings::SampleRateOfIndex(int index)
{
    static constexpr int rates[] = {5, 1, 7, 2, 8, 9};
    return index >= 0 && index < 6 ? rates[index] : 0;
}

int InterfaceMixerSettings::AdatChannelsAtRate(int rate)
{
    switch (rate)
    {
    case 7: // 88.2 kHz
    case 2: // 96 kHz
        return 8;
    case 8: // 176.4 kHz
    case 9: // 192 kHz
        return 4;
    default:
        return 16;
    }
}

int InterfaceMixerSettings::AssignmentOf(const StudioModel& studio, const juce::String& page, int key) const
{
    const auto* leaf = studio.FindLeaf(AssignmentPath(page, key));
    return leaf != nullptr ? static_cast<int>(leaf->value) : 0;
}

// Returns true once a command belongs to one of the pages, even if the key's assignment has no
// action. Derived LEDs are not written here: the changed switch or solo leaves lead
// OnLeavesChanged to refresh them.
bool InterfaceMixerSettings::InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                                           CommandOutcome& outcome)
{
    for (const auto& page : m_pages)
    {
        if (commandPath == page + ".SoloClearButton.SendPressRelease")
        {
            for (const auto& path : studio.GetLeafPathsBelow(page + "."))
                if (path.endsWith(".Solo.BoolLedState"))
                    studio.UpdateValue(path, false, outcome.changedPaths);
            outcome.recognised = true;
            return true;
        }

        for (int key = 0; key < kUserKeyCount; ++key)
        {
            if (commandPath != KeyPath(page, key) + ".SendPressRelease")
                continue;
            outcome.recognised = true;
            const auto assignment = AssignmentOf(studio, page, key);
            if (assignment == 7)
                outcome.clientCommands.add("GoToBrisaMixer");
            else if (assignment == 8)
                outcome.clientCommands.add("GoToMistralMixer");
            const auto target = SwitchOfAssignment(assignment);
            if (target.isNotEmpty())
            {
                const auto led = page + "." + target + ".BoolLedState";
                // A switch that declares no InputValid can be toggled at any time. With assignment
                // 4 and the alternative speakers disabled, UpdateValidities has set
                // AltButton.InputValid to 1, so the press adds a note and leaves the LED alone.
                const auto* valid = studio.FindLeaf(page + "." + target + ".InputValid");
                if (valid == nullptr || static_cast<int>(valid->value) == kValid)
                    studio.UpdateValue(led, !IsOn(studio, led), outcome.changedPaths);
                else
                    outcome.notes.add(target + " is not available now");
            }
            else if (assignment == 6)
            {
                // Talkback has no switch of its own on the page: the key holds it.
                studio.UpdateValue(KeyPath(page, key) + ".BoolLedState",
                                   !IsOn(studio, KeyPath(page, key) + ".BoolLedState"), outcome.changedPaths);
            }
            return true;
        }
    }
    return false;
}

void InterfaceMixerSettings::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                             juce::StringArray& furtherChanges)
{
    for (const auto& page : m_pages)
    {
        // The flags gather the whole batch first, so each update runs at most once per page
        // however many leaves changed.
        bool keys = false, solo = false, validity = false, adat = false;
        for (const auto& path : changedPaths)
        {
            // The dot keeps a page from picking up leaves of another page whose name merely begins
            // with the same text.
            if (!path.startsWith(page + "."))
                continue;
            const auto rest = path.substring(page.length() + 1);
            // Any page button's LED refreshes the keys, since a key may mirror it. The keys' own
            // LED paths end in "].BoolLedState" and do not match, so UpdateKeys does not set
            // itself off again.
            if (rest.startsWith("UserKeys.UserKeyAssignment") || rest.endsWith("Button.BoolLedState"))
                keys = true;
            if (rest.endsWith(".Solo.BoolLedState"))
                solo = true;
            if (rest == "AltSpkEnableButton.BoolLedState" || rest == "Settings.HpaStereo.BoolLedState" ||
                rest == "Settings.HpbStereo.BoolLedState")
                validity = true;
            if (rest == "Settings.SampleRate.SelectedIndexValue")
            {
                // The rate number is written here, inside the loop, so that UpdateAdatSources
                // below already reads the new rate.
                const auto* index = studio.FindLeaf(path);
                SetIfDeclared(studio, page + ".SampleRate.EnumValue",
                              SampleRateOfIndex(index != nullptr ? static_cast<int>(index->value) : 0),
                              furtherChanges);
            }
            if (rest == "Settings.SampleRate.SelectedIndexValue" || rest == "SampleRate.EnumValue")
                adat = true;
            if (rest == "Settings.ClockSource.SelectedIndexValue")
            {
                // A new clock source drops the lock at once and regains it after kClockLockMs. The
                // callback runs after this method has returned, so it holds its own copy of the
                // path and reports into the list it is given, not furtherChanges. It keeps a plain
                // pointer to the studio, which must still exist when it fires.
                const auto lockPath = page + ".Settings.IsClockSourceValid.BoolValue";
                SetIfDeclared(studio, lockPath, false, furtherChanges);
                auto* model = &studio;
                studio.GetTimedActions().After(kClockLockMs, [model, lockPath](juce::StringArray& changes)
                                               { SetIfDeclared(*model, lockPath, true, changes); });
            }
        }
        if (keys)
            UpdateKeys(studio, page, furtherChanges);
        if (solo)
            UpdateSoloClear(studio, page, furtherChanges);
        if (validity)
            UpdateValidities(studio, page, furtherChanges);
        if (adat)
            UpdateAdatSources(studio, page, furtherChanges);
    }
}

// Rewrites each key's legends and LED from its assignment. Keys that share an assignment from 1 to
// 5 show the same switch and so light together.
void InterfaceMixerSettings::UpdateKeys(StudioModel& studio, const juce::String& page,
                                        juce::StringArray& changes) const
{
    for (int key = 0; key < kUserKeyCount; ++key)
    {
        const auto assignment = AssignmentOf(studio, page, key);
        juce::Array<juce::var> legends;
        for (const auto& legend : LegendsOfAssignment(assignment))
            legends.add(legend);
        SetIfDeclared(studio, KeyPath(page, key) + ".FunctionLegends", legends, changes);
        const auto target = SwitchOfAssignment(assignment);
        // Assignment 6 is left out of both branches because that key's LED is itself the talkback
        // state, and a refresh would wipe it.
        if (target.isNotEmpty())
            SetIfDeclared(studio, KeyPath(page, key) + ".BoolLedState",
                          IsOn(studio, page + "." + target + ".BoolLedState"), changes);
        else if (assignment != 6)
            SetIfDeclared(studio, KeyPath(page, key) + ".BoolLedState", false, changes);
    }
}

// The LED is lit while at least one strip of the page is soloed, so clearing one solo among
// several leaves it on.
void InterfaceMixerSettings::UpdateSoloClear(StudioModel& studio, const juce::String& page,
                                             juce::StringArray& changes) const
{
    bool anySolo = false;
    for (const auto& path : studio.GetLeafPathsBelow(page + "."))
        if (path.endsWith(".Solo.BoolLedState") && IsOn(studio, path))
            anySolo = true;
    SetIfDeclared(studio, page + ".SoloClearButton.BoolLedState", anySolo, changes);
}

void InterfaceMixerSettings::UpdateValidities(StudioModel& studio, const juce::String& page,
                                              juce::StringArray& changes) const
{
    const auto altEnabled = IsOn(studio, page + ".AltSpkEnableButton.BoolLedState");
    SetIfDeclared(studio, page + ".AltButton.InputValid", altEnabled ? kValid : kInvalid, changes);
    SetIfDeclared(studio, page + ".AltSpkTrim.Value.InputValidity", altEnabled ? kValid : kInvalid, changes);
    // Disabling the alternative speakers also switches the button off, so it cannot stay lit while
    // it is unavailable.
    if (!altEnabled)
        SetIfDeclared(studio, page + ".AltButton.BoolLedState", false, changes);
    // The unbalanced-when-mono option applies to a mono output, so it is valid exactly while that
    // output's stereo switch is off.
    for (const auto* hp : {"Hpa", "Hpb"})
    {
        const auto stereo = IsOn(studio, page + ".Settings." + hp + "Stereo.BoolLedState");
        SetIfDeclared(studio, page + ".Settings." + hp + "UnbalancedWhenMono.InputValid",
                      stereo ? kInvalid : kValid, changes);
    }
}

// Marks the first strips valid up to the channel count of the current rate. At 96 kHz the count is
// 8, so strips 0 to 7 are valid and 8 to 15 are not. The loop's 16 matches the largest count
// AdatChannelsAtRate returns.
void InterfaceMixerSettings::UpdateAdatSources(StudioModel& studio, const juce::String& page,
                                               juce::StringArray& changes) const
{
    const auto* rate = studio.FindLeaf(page + ".SampleRate.EnumValue");
    const auto channels = AdatChannelsAtRate(rate != nullptr ? static_cast<int>(rate->value) : 0);
    // Only the larger model's page declares ADAT strips.
    for (int i = 0; i < 16; ++i)
        SetIfDeclared(studio, page + ".PerMistralAdatInput[" + juce::String(i) + "].SourceValid.BoolLedState",
                      i < channels, changes);
}

} // namespace VantorOrvoCore
