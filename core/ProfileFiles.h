#pragma once

#include "ClientValueResponder.h"
#include "CoreLog.h"
#include "StudioModel.h"

#include <vector>

namespace VantorOrvoCore
{

/** The profiles of the pages: settings files the user saves and loads through a page's profile
    section. A client sends a full path to the section's "SaveAsPath" or "LoadNewPath"; "Save"
    writes the current file again and "Clear" gives the page its starting values.

    A profile is an XML file: the root "VantorOrvoProfile" names the device kind and the format
    version, and holds one "Setting" per saved leaf with its path and its value (as JSON). It is
    written to a temporary file beside the target that then replaces the target (never a file of
    another user; a replaced file keeps its mode), so a failed
    write leaves an earlier file as it was. Loading checks everything before it changes anything:
    a full path to a regular file of at most 1 MiB, nested no deeper than the readers can safely
    take, well-formed, with the expected root, kind and
    version, and only settings the page saves, each of a value its leaf can hold. Only then are
    the values stored (clamped as a client's would be) and sent; a setting the file gives more
    than once counts only where it is given last. Any failure leaves every value as
    it was and sends the error text; the text is sent again when the same failure repeats, and
    forgotten once sent, so a later subscriber is not shown an old failure.

    A client's change of a saved leaf marks the profile unsaved; saving or loading marks it saved.
    "Save" is valid only while a file is current.

    Configured by the studio data's "profiles" list:

        "profiles": [ { "node": "DataRoot.BrisaPage.SaveLoad", "kind": "Brisa", "version": 1,
                        "saved": ["DataRoot.BrisaPage"],
                        "excluded": ["DataRoot.BrisaPage.ShowPageOptions"],
                        "fixedLeaves": ["InputValid", "OutputValid", "ValidEnumValues"] } ]

    The saved leaves are the typed leaves below the "saved" paths, except those below an
    "excluded" path or below any profile node, and those whose last name is a "fixedLeaves" entry.
    A saved leaf that a behaviour keeps per scope (a layer, a bank, a MIDI CC page) is saved for
    every scope in which it differs from its starting value, its "Setting" naming the scope in a
    "scope" attribute; loading gives every scope the file's value or else its starting value, and
    clearing gives every scope its starting values. */
class ProfileFiles : public ClientValueResponder
{
public:
    static constexpr juce::int64 kMaxProfileBytes = 1024 * 1024;
    static constexpr const char* kRootTag = "VantorOrvoProfile";
    static constexpr const char* kSettingTag = "Setting";

    /** `defaultFolder` is where the dialogs start; it is made if missing. */
    ProfileFiles(StudioModel& studio, CoreLog& log, const juce::File& defaultFolder);

    bool TakeClientValue(const juce::String& path, const juce::var& value,
                         juce::StringArray& changedPaths) override;
    bool TakeClientCommand(const juce::String& commandPath, juce::StringArray& changedPaths) override;
    void OnClientChanged(const juce::StringArray& changedPaths, juce::StringArray& furtherChanges) override;
    void Tick(juce::int64 nowMs, juce::StringArray& changedPaths) override;

    /** The leaves the profile of `node` saves, in path order; empty for an unknown node. */
    juce::StringArray GetSavedLeaves(const juce::String& node) const;

private:
    struct Profile
    {
        juce::String node;
        juce::String kind;
        int version = 1;
        juce::StringArray saved;
        juce::StringArray excluded;
        juce::StringArray fixedLeaves;
        juce::File current;
    };

    struct Setting
    {
        juce::String path;
        juce::var value;
        juce::String scope; // empty for a leaf no behaviour keeps per scope
    };

    /** The behaviour that keeps the leaf per scope, or null. */
    StudioBehaviour* ScopeKeeper(const juce::String& path) const;

    Profile* FindProfile(const juce::String& node);
    const Profile* FindProfile(const juce::String& node) const;
    bool IsSaved(const Profile& profile, const juce::String& path) const;

    void SaveTo(Profile& profile, const juce::File& target, juce::StringArray& changedPaths);
    void LoadFrom(Profile& profile, const juce::String& pathText, juce::StringArray& changedPaths);
    void Clear(Profile& profile, juce::StringArray& changedPaths);
    /** Reads and checks a whole profile file; changes nothing. */
    juce::Result Read(const Profile& profile, const juce::String& pathText,
                      std::vector<Setting>& settings) const;
    juce::Result Write(const Profile& profile, const juce::File& target) const;

    void MakeCurrent(Profile& profile, const juce::File& file, juce::StringArray& changedPaths);
    void SetNeedToSave(const Profile& profile, bool needToSave, juce::StringArray& changedPaths);
    void ReportError(const Profile& profile, const juce::String& text, juce::StringArray& changedPaths);
    void SetLeaf(const juce::String& path, const juce::var& value, juce::StringArray& changedPaths);

    StudioModel& m_studio;
    CoreLog& m_log;
    std::vector<Profile> m_profiles;
    /** Error texts sent that are to be forgotten at the next tick. */
    juce::StringArray m_sentErrors;
};

} // namespace VantorOrvoCore
