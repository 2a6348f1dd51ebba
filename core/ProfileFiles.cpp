#include "ProfileFiles.h"

#include "DataLists.h"
#include "FileReplacement.h"
#include "NestingDepth.h"
#include "PropertyCodec.h"
#include "XmlInstructions.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace VantorOrvoCore
{

namespace
{
const juce::String kSource = "Profiles";

const juce::String kNameLeaf = ".ProfileNameAndStatus.StringDisplay";
const juce::String kNeedToSaveLeaf = ".NeedToSave.BoolLedState";
const juce::String kErrorLeaf = ".ErrorFeedback.StringDisplay";
const juce::String kDefaultFolderLeaf = ".DefaultFileDialogPath.StringDisplay";
const juce::String kSaveValidLeaf = ".Save.InputValid";
const juce::String kLoadPathLeaf = ".LoadNewPath.StringDisplay";
const juce::String kSaveAsPathLeaf = ".SaveAsPath.StringDisplay";
const juce::String kSaveCommand = ".Save.";
const juce::String kClearCommand = ".Clear.";

constexpr int kValid = 2;

bool IsBelow(const juce::String& path, const juce::String& prefix)
{
    // Called for every setting of a file against every prefix: no text is built for it.
    if (!path.startsWith(prefix))
        return false;
    const auto next = path[prefix.length()];
    return next == 0 || next == '.' || next == '[';
}

/** Whether a value read from a file is of the kind the leaf holds: a number for a number, a
    text for a text and so on. (The message encoder alone would turn a text into a number.) */
bool SameKind(const juce::var& stored, const juce::var& read)
{
    const auto number = [](const juce::var& v) { return v.isInt() || v.isInt64() || v.isDouble(); };
    if (number(stored))
        return number(read);
    if (stored.isBool())
        return read.isBool();
    if (stored.isString())
        return read.isString();
    if (stored.isArray())
        return read.isArray();
    if (stored.isObject())
        return read.isObject();
    return false;
}

/** Appends the paths not yet in `paths`; for the thousands of leaves a profile may change. */
void AppendNew(juce::StringArray& paths, const juce::StringArray& more)
{
    std::set<juce::String> seen(paths.begin(), paths.end());
    for (const auto& path : more)
        if (seen.insert(path).second)
            paths.add(path);
}

/** A regular file, not a folder, a device or a pipe that reading would wait on. */
bool IsRegularFile(const juce::File& file)
{
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(file.getFullPathName().toStdString()),
                                            error);
}
} // namespace

ProfileFiles::ProfileFiles(StudioModel& studio, CoreLog& log, const juce::File& defaultFolder)
    : m_studio(studio), m_log(log)
{
    for (const auto& entry : m_studio.GetSection("profiles"))
    {
        Profile profile;
        profile.node = entry.getProperty("node", "").toString();
        profile.kind = entry.getProperty("kind", "").toString();
        profile.version = entry.getProperty("version", 1);
        profile.saved = ReadTexts(entry.getProperty("saved", {}));
        profile.excluded = ReadTexts(entry.getProperty("excluded", {}));
        profile.fixedLeaves = ReadTexts(entry.getProperty("fixedLeaves", {}));
        if (profile.node.isEmpty() || profile.kind.isEmpty())
        {
            m_log.Warning(kSource, "A profile entry without a node or a kind is ignored");
            continue;
        }
        m_profiles.push_back(profile);
    }

    if (!m_profiles.empty() && !defaultFolder.isDirectory())
        if (auto result = defaultFolder.createDirectory(); result.failed())
            m_log.Warning(kSource, "Cannot make the profile folder " + defaultFolder.getFullPathName() +
                                       ": " + result.getErrorMessage());

    juce::StringArray ignored;
    for (const auto& profile : m_profiles)
        SetLeaf(profile.node + kDefaultFolderLeaf, defaultFolder.getFullPathName(), ignored);
}

ProfileFiles::Profile* ProfileFiles::FindProfile(const juce::String& node)
{
    for (auto& profile : m_profiles)
        if (profile.node == node)
            return &profile;
    return nullptr;
}

const ProfileFiles::Profile* ProfileFiles::FindProfile(const juce::String& node) const
{
    return const_cast<ProfileFiles*>(this)->FindProfile(node);
}

bool ProfileFiles::IsSaved(const Profile& profile, const juce::String& path) const
{
    // Loading asks this of every value the behaviours keep aside, most of them another page's:
    // the prefix checks settle those before the studio is searched for the leaf.
    if (!std::any_of(profile.saved.begin(), profile.saved.end(),
                     [&path](const auto& prefix) { return IsBelow(path, prefix); }))
        return false;
    if (std::any_of(profile.excluded.begin(), profile.excluded.end(),
                    [&path](const auto& prefix) { return IsBelow(path, prefix); }))
        return false;
    // A profile saves no profile's own state.
    if (std::any_of(m_profiles.begin(), m_profiles.end(),
                    [&path](const auto& other) { return IsBelow(path, other.node); }))
        return false;
    if (profile.fixedLeaves.contains(path.fromLastOccurrenceOf(".", false, false)))
        return false;
    const auto* leaf = m_studio.FindLeaf(path);
    return leaf != nullptr && leaf->messageType.isNotEmpty();
}

juce::StringArray ProfileFiles::GetSavedLeaves(const juce::String& node) const
{
    juce::StringArray leaves;
    if (const auto* profile = FindProfile(node))
        for (const auto& prefix : profile->saved)
            for (const auto& path : m_studio.GetLeafPathsBelow(prefix))
                if (IsSaved(*profile, path))
                    leaves.addIfNotAlreadyThere(path);
    leaves.sort(false);
    return leaves;
}

bool ProfileFiles::TakeClientValue(const juce::String& path, const juce::var& value,
                                   juce::StringArray& changedPaths)
{
    const auto isLoad = path.endsWith(kLoadPathLeaf);
    const auto isSaveAs = path.endsWith(kSaveAsPathLeaf);
    if (!isLoad && !isSaveAs)
        return false;
    auto* profile = FindProfile(path.dropLastCharacters((isLoad ? kLoadPathLeaf : kSaveAsPathLeaf).length()));
    if (profile == nullptr)
        return false;

    m_studio.SetValue(path, value, changedPaths);
    const auto text = value.toString();
    if (isLoad)
        LoadFrom(*profile, text, changedPaths);
    else if (!juce::File::isAbsolutePath(text))
        ReportError(*profile, "The profile could not be saved: \"" + text + "\" is not a full path.",
                    changedPaths);
    else
        SaveTo(*profile, juce::File(text), changedPaths);
    return true;
}

bool ProfileFiles::TakeClientCommand(const juce::String& commandPath, juce::StringArray& changedPaths)
{
    const auto name = commandPath.fromLastOccurrenceOf(".", false, false);
    if (name != "SendPrePress" && name != "SendPressRelease")
        return false;
    const auto target = commandPath.upToLastOccurrenceOf(".", true, false);
    const auto isSave = target.endsWith(kSaveCommand);
    const auto isClear = target.endsWith(kClearCommand);
    if (!isSave && !isClear)
        return false;
    auto* profile = FindProfile(target.dropLastCharacters((isSave ? kSaveCommand : kClearCommand).length()));
    if (profile == nullptr)
        return false;

    // The press comes in two halves; the work is done on the second.
    if (name == "SendPrePress")
        return true;

    if (isClear)
        Clear(*profile, changedPaths);
    else if (profile->current == juce::File())
        m_log.Warning(kSource, "Save of " + profile->node + " ignored: no profile file is current");
    else
        SaveTo(*profile, profile->current, changedPaths);
    return true;
}

void ProfileFiles::OnClientChanged(const juce::StringArray& changedPaths, juce::StringArray& furtherChanges)
{
    for (const auto& profile : m_profiles)
        if (std::any_of(changedPaths.begin(), changedPaths.end(),
                        [&](const auto& path) { return IsSaved(profile, path); }))
            SetNeedToSave(profile, true, furtherChanges);
}

void ProfileFiles::Tick(juce::int64, juce::StringArray&)
{
    // The text has gone out; a client that subscribes later sees no old failure.
    juce::StringArray unsent;
    for (const auto& path : m_sentErrors)
        SetLeaf(path, juce::String(), unsent);
    m_sentErrors.clear();
}

void ProfileFiles::SaveTo(Profile& profile, const juce::File& target, juce::StringArray& changedPaths)
{
    const auto fail = [&](const juce::String& reason)
    { ReportError(profile, "The profile could not be saved: " + reason + ".", changedPaths); };

    if (target.isDirectory())
        return fail(target.getFullPathName() + " is a folder");
    if (!target.getParentDirectory().isDirectory())
        return fail("the folder " + target.getParentDirectory().getFullPathName() + " does not exist");
    if (auto result = Write(profile, target); result.failed())
        return fail(result.getErrorMessage());

    m_log.Information(kSource, profile.node + " saved to " + target.getFullPathName());
    MakeCurrent(profile, target, changedPaths);
    SetNeedToSave(profile, false, changedPaths);
}

StudioBehaviour* ProfileFiles::ScopeKeeper(const juce::String& path) const
{
    for (const auto& behaviour : m_studio.GetBehaviours())
        if (behaviour->KeepsLeaf(path))
            return behaviour.get();
    return nullptr;
}

juce::Result ProfileFiles::Write(const Profile& profile, const juce::File& target) const
{
    juce::XmlElement root(kRootTag);
    root.setAttribute("kind", profile.kind);
    root.setAttribute("version", profile.version);
    const auto add = [&root](const juce::String& path, const juce::var& value, const juce::String& scope)
    {
        auto* setting = root.createNewChildElement(kSettingTag);
        setting->setAttribute("path", path);
        if (scope.isNotEmpty())
            setting->setAttribute("scope", scope);
        setting->setAttribute("value", juce::JSON::toString(value, true));
    };

    for (const auto& path : GetSavedLeaves(profile.node))
        if (ScopeKeeper(path) == nullptr)
            add(path, m_studio.FindLeaf(path)->value, {});

    // Every scope of the leaves kept per scope, the shown one included.
    for (const auto& behaviour : m_studio.GetBehaviours())
    {
        std::vector<StudioBehaviour::KeptValue> kept;
        behaviour->GetKeptValues(
            m_studio,
            [&](const juce::String& path)
            { return ScopeKeeper(path) == behaviour.get() && IsSaved(profile, path); },
            kept);
        // Only what differs from the starting values: loading gives every other kept value its
        // starting value, so the file still says everything (and stays small).
        for (const auto& value : kept)
            if (value.value != m_studio.FindLeaf(value.path)->defaultValue)
                add(value.path, value.value, value.scope);
    }

    FileReplacement replacement(target);
    if (auto result = replacement.Check(); result.failed())
        return result;
    {
        juce::FileOutputStream stream(replacement.GetTemporaryFile());
        if (!stream.openedOk())
            return juce::Result::fail("cannot write in " + target.getParentDirectory().getFullPathName());
        root.writeTo(stream);
        stream.flush();
        if (stream.getStatus().failed())
            return juce::Result::fail("writing failed (" + stream.getStatus().getErrorMessage() + ")");
    }
    return replacement.Commit();
}

void ProfileFiles::LoadFrom(Profile& profile, const juce::String& pathText, juce::StringArray& changedPaths)
{
    std::vector<Setting> settings;
    if (auto result = Read(profile, pathText, settings); result.failed())
    {
        ReportError(profile, "The profile could not be loaded: " + result.getErrorMessage() + ".",
                    changedPaths);
        return;
    }

    // Everything was checked: only now does anything change. Values are taken as a client's
    // would be, so the studio's limits apply.
    // Each value on its own, so that the studio's rules see only what that value changed.
    juce::StringArray changed;
    for (const auto& setting : settings)
        if (setting.scope.isEmpty())
        {
            juce::StringArray one;
            m_studio.SetValue(setting.path, setting.value, one);
            changed.addArray(one);
        }
    for (const auto& behaviour : m_studio.GetBehaviours())
        behaviour->ResetKeptValues(
            m_studio, [&](const juce::String& path) { return IsSaved(profile, path); }, changed);
    for (const auto& setting : settings)
        if (setting.scope.isNotEmpty())
        {
            juce::StringArray one;
            ScopeKeeper(setting.path)
                ->SetKeptValue(m_studio, {setting.scope, setting.path, setting.value}, one);
            changed.addArray(one);
        }
    AppendNew(changedPaths, changed);

    m_log.Information(kSource, profile.node + " loaded from " + pathText);
    MakeCurrent(profile, juce::File(pathText), changedPaths);
    SetNeedToSave(profile, false, changedPaths);
}

juce::Result ProfileFiles::Read(const Profile& profile, const juce::String& pathText,
                                std::vector<Setting>& settings) const
{
    if (!juce::File::isAbsolutePath(pathText))
        return juce::Result::fail("\"" + pathText + "\" is not a full path");
    const juce::File file(pathText);
    const auto name = file.getFullPathName();
    if (file.isDirectory())
        return juce::Result::fail(name + " is a folder");
    if (!file.exists())
        return juce::Result::fail(name + " does not exist");
    if (!IsRegularFile(file))
        return juce::Result::fail(name + " is not a file");
    if (file.getSize() > kMaxProfileBytes)
        return juce::Result::fail(name + " is larger than 1 MiB");

    // Read no more than the limit, whatever the file grew to meanwhile.
    juce::MemoryBlock bytes;
    {
        juce::FileInputStream stream(file);
        if (!stream.openedOk())
            return juce::Result::fail(name + " cannot be read");
        stream.readIntoMemoryBlock(bytes, kMaxProfileBytes + 1);
    }
    if (static_cast<juce::int64>(bytes.getSize()) > kMaxProfileBytes)
        return juce::Result::fail(name + " is larger than 1 MiB");
    const auto text = juce::String::createStringFromData(bytes.getData(), static_cast<int>(bytes.getSize()));

    // A profile has no document type; declarations could only make the parser fetch or expand
    // what the file does not hold.
    if (text.contains("<!DOCTYPE") || text.contains("<!ENTITY"))
        return juce::Result::fail(name + " is not a profile");

    // The reader goes one call deeper per element: a file nested deep enough would end the core.
    // It never returns on some processing instructions, which no profile holds.
    if (!NestingDepth::XmlWithinLimit(text) || XmlInstructions::AnyPastTheDeclaration(text))
        return juce::Result::fail(name + " cannot be read");

    juce::XmlDocument document(text);
    const auto root = document.getDocumentElement();
    if (root == nullptr)
        return juce::Result::fail(name + " is not well-formed (" + document.getLastParseError() + ")");
    if (!root->hasTagName(kRootTag))
        return juce::Result::fail(name + " is not a profile");
    if (const auto kind = root->getStringAttribute("kind"); kind != profile.kind)
        return juce::Result::fail(name + " is not a " + profile.kind + " profile");
    if (root->getStringAttribute("version") != juce::String(profile.version))
        return juce::Result::fail(name + " has a format version this core does not read");

    for (auto* child : root->getChildIterator())
    {
        if (child->isTextElement())
        {
            if (child->getText().trim().isNotEmpty())
                return juce::Result::fail(name + " is not a profile");
            continue;
        }
        if (!child->hasTagName(kSettingTag))
            return juce::Result::fail(name + " is not a profile");

        const auto path = child->getStringAttribute("path");
        const auto scope = child->getStringAttribute("scope");
        if (!IsSaved(profile, path))
            return juce::Result::fail(name + " holds the unknown setting \"" + path + "\"");
        // A leaf kept per scope is read only with one of its scopes, any other leaf only without.
        const auto* keeper = ScopeKeeper(path);
        if (keeper == nullptr ? child->hasAttribute("scope") : !keeper->HasScope(scope, path))
            return juce::Result::fail(name + " holds the setting \"" + path + "\" for an unknown scope \"" +
                                      scope + "\"");

        const auto* leaf = m_studio.FindLeaf(path);
        const auto valueText = "[" + child->getStringAttribute("value") + "]";
        juce::var wrapped;
        const auto parsed = NestingDepth::JsonWithinLimit(valueText)
                                ? juce::JSON::parse(valueText, wrapped)
                                : juce::Result::fail("nested too deeply");
        juce::MemoryBlock body;
        if (parsed.failed() || wrapped.size() != 1 || !SameKind(leaf->value, wrapped[0]) ||
            PropertyCodec::Encode(leaf->messageType, wrapped[0], body).failed())
            return juce::Result::fail(name + " holds a value that \"" + path + "\" cannot take");
        settings.push_back({path, wrapped[0], scope});
    }

    // A setting given again replaces the earlier one: only the last of each is applied, where it
    // stands. Each applied value may set off a page's rules, so a file that repeats its settings
    // costs no more than one that names each once.
    std::set<std::pair<juce::String, juce::String>> later;
    std::vector<Setting> last;
    for (auto it = settings.rbegin(); it != settings.rend(); ++it)
        if (later.insert({it->path, it->scope}).second)
            last.push_back(std::move(*it));
    settings.assign(std::make_move_iterator(last.rbegin()), std::make_move_iterator(last.rend()));
    return juce::Result::ok();
}

void ProfileFiles::Clear(Profile& profile, juce::StringArray& changedPaths)
{
    juce::StringArray changed;
    for (const auto& path : GetSavedLeaves(profile.node))
    {
        juce::StringArray one;
        m_studio.SetValue(path, m_studio.FindLeaf(path)->defaultValue, one);
        changed.addArray(one);
    }
    for (const auto& behaviour : m_studio.GetBehaviours())
    {
        juce::StringArray kept;
        behaviour->ResetKeptValues(
            m_studio, [&](const juce::String& path) { return IsSaved(profile, path); }, kept);
        changed.addArray(kept);
    }
    AppendNew(changedPaths, changed);
    m_log.Information(kSource, profile.node + " set to its defaults");
    SetNeedToSave(profile, true, changedPaths);
}

void ProfileFiles::MakeCurrent(Profile& profile, const juce::File& file, juce::StringArray& changedPaths)
{
    profile.current = file;
    SetLeaf(profile.node + kNameLeaf, file.getFileNameWithoutExtension(), changedPaths);
    SetLeaf(profile.node + kSaveValidLeaf, kValid, changedPaths);
}

void ProfileFiles::SetNeedToSave(const Profile& profile, bool needToSave, juce::StringArray& changedPaths)
{
    SetLeaf(profile.node + kNeedToSaveLeaf, needToSave, changedPaths);
}

void ProfileFiles::ReportError(const Profile& profile, const juce::String& text,
                               juce::StringArray& changedPaths)
{
    m_log.Warning(kSource, text);
    const auto path = profile.node + kErrorLeaf;
    if (m_studio.FindLeaf(path) == nullptr)
        return;
    SetLeaf(path, text, changedPaths);
    // Sent even when the text is the one sent last: it is a new failure.
    changedPaths.addIfNotAlreadyThere(path);
    m_sentErrors.addIfNotAlreadyThere(path);
}

void ProfileFiles::SetLeaf(const juce::String& path, const juce::var& value, juce::StringArray& changedPaths)
{
    if (const auto* leaf = m_studio.FindLeaf(path); leaf != nullptr && leaf->messageType.isNotEmpty())
        m_studio.UpdateValue(path, value, changedPaths);
}

} // namespace VantorOrvoCore
