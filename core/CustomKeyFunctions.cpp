/*
 * Keeps the custom keys of the configured studio pages consistent: each key's displayed name
 * follows its function, its command index or its macro, and a page's command list follows its
 * layer option. The constructor reads the rules from the spec, and the keys' state itself stays in
 * the studio model. Initialise checks the pages and brings lists and names in line with the
 * starting data. After that, AcceptClientValue corrects a client's value in place, InvokeCommand
 * switches a key's function, and OnLeavesChanged works out what follows from changed leaves. The
 * last two and Initialise all end in Rename, which rebuilds a name from the studio's current
 * values.
 */
#include "CustomKeyFunctions.h"

#include "StudioModel.h"

namespace VantorOrvoCore
{

namespace
{
// These suffixes start with a dot, so they can be appended straight to a key path and endsWith
// matches a whole path segment.
const juce::String kFunction = ".FunctionalitySelection.EnumValue";
const juce::String kCommandIndex = ".CommandIndex.IntValue";
const juce::String kMacro = ".KeyCommand.KeyCommandArray";
const juce::String kName = ".UserKeyName.StringDisplay";

// The numbers are the values stored in the key's function leaf, so renumbering them changes what
// the studio data means.
enum Function
{
    NoSelection = 0,
    DawCommand = 1,
    KeyboardCommand = 2
};

// A missing leaf gives a void var, which casts to 0 and is not an array, so callers need no check
// of their own.
juce::var ValueOf(const StudioModel& studio, const juce::String& path)
{
    const auto* leaf = studio.FindLeaf(path);
    return leaf == nullptr ? juce::var() : leaf->value;
}

/** The key a leaf path lies below: the path up to its last "CustomKeys[i]". */
juce::String KeyOfLeaf(const juce::String& path)
{
    // For "Page.CustomKeys[3].UserKeyName.StringDisplay" this gives "Page.CustomKeys[3]". A path
    // without a complete "CustomKeys[i]" gives an empty string, which PageOfKey rejects.
    const int start = path.lastIndexOf(".CustomKeys[");
    const int end = start < 0 ? -1 : path.indexOfChar(start, ']');
    return end < 0 ? juce::String() : path.substring(0, end + 1);
}
} // namespace

CustomKeyFunctions::CustomKeyFunctions(const juce::var& spec)
{
    // getArray returns null for anything but an array, so an absent or mistyped entry leaves the
    // member empty; Initialise then refuses empty pages.
    if (auto* pages = spec.getProperty("pages", {}).getArray())
        for (const auto& page : *pages)
            m_pages.add(page.toString());
    m_commandList = spec.getProperty("commandList", "").toString();
    m_macroName = spec.getProperty("macroName", "Keyboard macro ({count})").toString();
    m_macroLimit = static_cast<int>(spec.getProperty("macroLimit", 2000));
    m_layerOption = spec.getProperty("layerOption", "").toString();
    if (auto* lists = spec.getProperty("commandLists", {}).getArray())
        for (const auto& list : *lists)
        {
            CommandList entry;
            if (auto* options = list.getProperty("options", {}).getArray())
                for (const auto& option : *options)
                    entry.options.add(static_cast<int>(option));
            entry.commands = list.getProperty("commands", juce::Array<juce::var>());
            m_commandLists.push_back(entry);
        }
}

juce::Result CustomKeyFunctions::Initialise(StudioModel& studio)
{
    // Every page is checked before the first update, so a failure leaves the studio unchanged.
    if (m_pages.isEmpty() || m_commandList.isEmpty())
        return juce::Result::fail("customKeyFunctions needs pages and a command list");
    for (const auto& page : m_pages)
        if (studio.FindLeaf(page + "." + m_commandList) == nullptr)
            return juce::Result::fail("customKeyFunctions: the studio has no " + page + "." + m_commandList);

    // The lists and names follow the options and functions the data starts with.
    juce::StringArray ignored;
    for (const auto& page : m_pages)
    {
        // The list has to be in place before the renaming, because Rename looks command names up
        // in it.
        ApplyCommandList(studio, page, ignored);
        RenameAll(studio, page, ignored);
    }
    return juce::Result::ok();
}

void CustomKeyFunctions::RenameAll(StudioModel& studio, const juce::String& page,
                                   juce::StringArray& changed) const
{
    // The second condition accepts the function leaf directly below a key and skips one nested
    // deeper that merely ends alike, so each key is renamed once.
    for (const auto& path : studio.GetLeafPathsBelow(page + "."))
        if (path.endsWith(kFunction) && KeyOfLeaf(path) + kFunction == path)
            Rename(studio, page, KeyOfLeaf(path), changed);
}

// The first list naming the page's current option wins. With no layer option configured, or an
// option in no list, the page keeps its present commands and the result is false.
bool CustomKeyFunctions::ApplyCommandList(StudioModel& studio, const juce::String& page,
                                          juce::StringArray& changed) const
{
    if (m_layerOption.isEmpty())
        return false;
    const int option = static_cast<int>(ValueOf(studio, page + "." + m_layerOption));
    for (const auto& list : m_commandLists)
        if (list.options.contains(option))
        {
            studio.UpdateValue(page + "." + m_commandList, list.commands, changed);
            return true;
        }
    return false;
}

// Rebuilds the macro from known properties alone. Entries that are dropped don't count towards the
// limit, and a value that is not an array becomes an empty macro.
juce::var CustomKeyFunctions::SanitisedMacro(const juce::var& macro) const
{
    juce::Array<juce::var> commands;
    if (const auto* entries = macro.getArray())
        for (const auto& entry : *entries)
        {
            if (commands.size() >= m_macroLimit)
                break;
            const int code = static_cast<int>(entry.getProperty("m_macScanCode", -1));
            // The mask keeps the low four bits, so 17 becomes 1 and 16 becomes 0.
            const int modifiers = static_cast<int>(entry.getProperty("m_modifiers", 0)) & 15;
            // A keystroke without a key is replayable only as modifiers alone.
            if (code < -1 || code > 127 || (code == -1 && modifiers == 0))
                continue;
            const int pcCode = static_cast<int>(entry.getProperty("m_pcScanCode", -1));
            const int delay = static_cast<int>(entry.getProperty("m_msDelayBefore", 0));

            auto command = std::make_unique<juce::DynamicObject>();
            command->setProperty("m_modifiers", modifiers);
            command->setProperty("m_macScanCode", code);
            command->setProperty("m_pcScanCode",
                                 juce::isPositiveAndNotGreaterThan(pcCode, 255) ? pcCode : -1);
            // The first kept keystroke has no delay, even when earlier entries were dropped: with
            // codes 200 and 5, the 200 is skipped and the 5 gets delay 0 whatever it asked for.
            // Later delays are held to 0 to 1000.
            command->setProperty("m_msDelayBefore", commands.isEmpty() ? 0 : juce::jlimit(0, 1000, delay));
            // The var takes over the reference-counted object, hence the release.
            commands.add(command.release());
        }
    return commands;
}

juce::String CustomKeyFunctions::PageOfKey(const StudioModel& studio, const juce::String& keyPath) const
{
    // A key counts only if it has a function leaf and lies below a configured page. The dot added
    // to the page keeps "Page1" from matching "Page10".
    if (keyPath.isEmpty() || studio.FindLeaf(keyPath + kFunction) == nullptr)
        return {};
    for (const auto& page : m_pages)
        if (keyPath.startsWith(page + "."))
            return page;
    return {};
}

juce::Array<juce::var> CustomKeyFunctions::Commands(const StudioModel& studio, const juce::String& page) const
{
    const auto list = ValueOf(studio, page + "." + m_commandList);
    return list.isArray() ? *list.getArray() : juce::Array<juce::var>();
}

// Corrects the value through the reference and returns true on every path, so a bad value is
// adjusted rather than refused. Paths outside the configured pages pass unchanged.
bool CustomKeyFunctions::AcceptClientValue(const StudioModel& studio, const juce::String& path,
                                           juce::var& value)
{
    if (path.endsWith(kMacro))
    {
        if (PageOfKey(studio, KeyOfLeaf(path)).isNotEmpty())
            value = SanitisedMacro(value);
        return true;
    }
    if (!path.endsWith(kCommandIndex))
        return true;
    const auto key = path.dropLastCharacters(kCommandIndex.length());
    const auto page = PageOfKey(studio, key);
    // With 12 commands, 40 becomes 11 and -7 becomes -1. With an empty list both limits are -1, so
    // the index becomes -1, which Rename shows as an empty name.
    if (page.isNotEmpty())
        value = juce::jlimit(-1, Commands(studio, page).size() - 1, static_cast<int>(value));
    return true;
}

bool CustomKeyFunctions::InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                                       CommandOutcome& outcome)
{
    const auto key = commandPath.upToLastOccurrenceOf(".", false, false);
    const auto command = commandPath.fromLastOccurrenceOf(".", false, false);
    const auto page = PageOfKey(studio, key);
    // The command must sit directly on the key; one nested deeper yields false with nothing
    // changed.
    if (page.isEmpty() || KeyOfLeaf(commandPath) != key)
        return false;

    // -1 marks an unknown command, since 0 is already NoSelection.
    int function = -1;
    if (command == "SetUseNoSelection")
        function = NoSelection;
    else if (command == "SetUseDawCommand")
        function = DawCommand;
    else if (command == "SetUseKeyCommand")
        function = KeyboardCommand;
    if (function < 0)
        return false;

    // The function is stored first because Rename reads it back from the studio.
    studio.UpdateValue(key + kFunction, function, outcome.changedPaths);
    Rename(studio, page, key, outcome.changedPaths);
    return true;
}

// Layer options are handled before single keys, so the second pass names keys from the list
// already switched.
void CustomKeyFunctions::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                         juce::StringArray& furtherChanges)
{
    // A layer's option may change the selected layer's protocol family: its command list is sent
    // again, and the keys' names follow it.
    for (const auto& page : m_pages)
        for (const auto& path : changedPaths)
            if (m_layerOption.isNotEmpty() && IsBelowNode(path, page) &&
                (path == page + "." + m_layerOption || path.endsWith(".LayerOptionSelection.EnumValue")))
            {
                if (ApplyCommandList(studio, page, furtherChanges))
                {
                    // Adds the list's path whether or not UpdateValue reported it, without listing
                    // it twice.
                    furtherChanges.addIfNotAlreadyThere(page + "." + m_commandList);
                    RenameAll(studio, page, furtherChanges);
                }
                // One matching path is enough, as the whole page has just been handled.
                break;
            }

    for (const auto& path : changedPaths)
        if (path.endsWith(kCommandIndex) || path.endsWith(kMacro))
        {
            const auto key = KeyOfLeaf(path);
            if (const auto page = PageOfKey(studio, key); page.isNotEmpty())
                Rename(studio, page, key, furtherChanges);
        }
}

void CustomKeyFunctions::Rename(StudioModel& studio, const juce::String& page, const juce::String& keyPath,
                                juce::StringArray& changed) const
{
    // A key without a name leaf has nothing to update.
    if (studio.FindLeaf(keyPath + kName) == nullptr)
        return;

    juce::String name;
    switch (static_cast<int>(ValueOf(studio, keyPath + kFunction)))
    {
    case DawCommand:
    {
        const auto commands = Commands(studio, page);
        const int index = static_cast<int>(ValueOf(studio, keyPath + kCommandIndex));
        // An index of -1, or one past the end after a switch to a shorter list, gives an empty
        // name.
        name = juce::isPositiveAndBelow(index, commands.size()) ? commands[index].toString() : juce::String();
        break;
    }
    case KeyboardCommand:
    {
        const auto macro = ValueOf(studio, keyPath + kMacro);
        // A macro of three keystrokes gives "Keyboard macro (3)" with the default pattern.
        name = m_macroName.replace("{count}", juce::String(macro.isArray() ? macro.size() : 0));
        break;
    }
    // NoSelection and unknown functions clear the name.
    default:
        break;
    }
    studio.UpdateValue(keyPath + kName, name, changed);
}

} // namespace VantorOrvoCore
