#pragma once

#include <functional>

#include "MeterSource.h"
#include "StudioBehaviour.h"
#include "TimedActions.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace VantorOrvoCore
{

/** One property of the simulated studio, addressed by its full dotted path. */
struct StudioLeaf
{
    juce::String path;
    /** The PropertyTypes message the value travels as; empty for a value a client set on a path
        the studio data does not declare, which is then kept and echoed as received. */
    juce::String messageType;
    juce::var value;
    juce::var defaultValue;
    juce::MemoryBlock rawBody;
    /** The message body of `value`, made when it is first sent: a page's thousands of
        subscriptions are answered without running the message reflection for each. Cleared
        whenever the value is stored. */
    mutable juce::MemoryBlock encodedBody;
    mutable bool encodedBodyValid = false;
};

/** Whether `path` names something below the node `node` ("Page.Strip" is below "Page"). Asked of
    every changed path by rules that care about a few nodes, so it builds no text. */
inline bool IsBelowNode(const juce::String& path, const juce::String& node)
{
    return path.startsWith(node) && path[node.length()] == '.';
}

/** What a command did to the studio. */
struct CommandOutcome
{
    /** False when neither the studio data nor the standard switch commands give the command a meaning. */
    bool recognised = false;
    /** Paths whose values changed, in the order they changed. */
    juce::StringArray changedPaths;
    /** Commands the core is to send to its clients (page commands). */
    juce::StringArray clientCommands;
    /** What the studio has to say about the command for the log, such as why it ignored it. */
    juce::StringArray notes;
};

/** The view model of the simulated studio: every leaf with its message type and value, and the
    rules by which commands and values affect more than one leaf (switch behaviour, exclusive
    selections, device lists with the counts and orders that follow them), and the behaviours
    beyond those rules that the data configures (`StudioBehaviour`).

    It is filled from a studio data file and knows nothing of connections or clients.
*/
class StudioModel
{
public:
    /** Replaces the whole model with the content of a studio data file (JSON). */
    juce::Result LoadFromJson(const juce::String& text);

    /** Gives the text of a studio data file named in an "include" list, or
        fails. */
    using IncludeResolver = std::function<juce::Result(const juce::String& name, juce::String& text)>;

    /** As above; files named in the data's "include" lists are read through
        `resolver` and loaded first, each once. */
    juce::Result LoadFromJson(const juce::String& text, const IncludeResolver& resolver);

    const StudioLeaf* FindLeaf(const juce::String& path) const;
    /** The path whose target id (the 64-bit path hash) this is, or an empty text. */
    juce::String FindPath(juce::int64 targetId) const;
    int GetNumLeaves() const { return static_cast<int>(m_leaves.size()); }

    /** The body of the leaf's message holding its current value. */
    juce::Result EncodeLeaf(const juce::String& path, juce::MemoryBlock& body) const;
    /** The same for a leaf found already. */
    juce::Result EncodeLeaf(const StudioLeaf& leaf, juce::MemoryBlock& body) const;

    /** Counts the leaves declared and taken away: while it stays the same, a leaf found stays
        where it is. */
    juce::uint64 GetLayoutVersion() const noexcept { return m_layoutVersion; }

    /** Stores a value that a client sent as a message body. A path the studio does not declare
        keeps the body as it came. Gives the changed paths: the path itself (a client's value is
        always echoed) and whatever the rules changed with it. */
    juce::Result SetValueFromBody(const juce::String& path, const void* data, size_t size,
                                  juce::StringArray& changedPaths);

    /** Holds a value to the studio's limits as a client's value would be (clamped in place);
        false when the studio would refuse it. Stores nothing. */
    bool CheckClientValue(const juce::String& path, juce::var& value) const;

    /** Stores a value of a declared leaf; gives the changed paths as above. */
    juce::Result SetValue(const juce::String& path, const juce::var& value, juce::StringArray& changedPaths);

    /** Runs a command given by its full path (a node path and the command's name). */
    CommandOutcome InvokeCommand(const juce::String& commandPath);

    /** Advances the studio's time to `nowMs` (studio milliseconds): runs the timed actions due
        by then and gives the paths they and the behaviours following them changed. */
    void Tick(juce::int64 nowMs, juce::StringArray& changedPaths);

    /** A client subscribed a leaf: tells the behaviours and gives the paths they changed. */
    void NoteSubscription(const juce::String& path, juce::StringArray& changedPaths);

    /** What the behaviours schedule for later. */
    TimedActions& GetTimedActions() noexcept { return m_timedActions; }

    /** Stores a value of a declared leaf as the studio itself changes it (not a client): the
        path is given as changed only when the value changed. For behaviours. */
    void UpdateValue(const juce::String& path, const juce::var& value, juce::StringArray& changedPaths);

    /** Declares `path` with the message type and current value of the declared leaf `modelPath`,
        unless `path` is declared already. For behaviours that give several nodes the same leaves. */
    juce::Result DeclareLeafLike(const juce::String& path, const juce::String& modelPath);

    /** The paths of every leaf whose path starts with `prefix`, in path order. */
    juce::StringArray GetLeafPathsBelow(const juce::String& prefix) const;

    const juce::StringArray& GetFeatures() const { return m_features; }

    /** The behaviours made from the data, in the data's order. */
    const std::vector<std::unique_ptr<StudioBehaviour>>& GetBehaviours() const { return m_behaviours; }

    /** The entries of a top-level list that the model itself does not read (such as
        "reportDumps"), gathered from every file in load order; parts of the core service are
        configured by them. Empty when no file has the list. */
    juce::Array<juce::var> GetSection(const juce::String& name) const;
    const std::vector<MeterSource>& GetMeterSources() const { return m_meterSources; }
    juce::String GetStudioName() const { return m_studioName; }

    /** The target id of a path: the same 64-bit hash the client computes. */
    static juce::int64 TargetIdOf(const juce::String& path);
    /** A command path with every array index replaced by "*", as command rules are keyed. */
    static juce::String GeneralisePath(const juce::String& path);

private:
    struct DeviceList
    {
        juce::String path;
        juce::var itemTemplate;
        int initialSize = 0;
        int size = 0;
        juce::String orderPath;
    };

    struct Counter
    {
        juce::String path;
        juce::StringArray lists;
        /** Only items whose leaves hold these values count (every item when empty). */
        juce::NamedValueSet where;
    };

    juce::Result LoadDocument(const juce::var& root, const IncludeResolver& resolver,
                              juce::StringArray& loaded, int depth);
    juce::Result LoadNode(const juce::var& node);
    juce::Result LoadNodeAt(const juce::String& path, const juce::Array<int>& indexes, const juce::var& node);
    juce::Result LoadList(const juce::var& list);
    juce::Result CreateBehaviours(juce::StringArray& changedPaths);
    void RunBehaviours(juce::StringArray& changedPaths);
    juce::Result AddLeaves(const juce::String& basePath, const juce::var& leaves,
                           const juce::Array<int>& indexes);
    juce::Result AddLeaf(const juce::String& path, const juce::String& messageType, const juce::var& value);
    void RemoveLeavesBelow(const juce::String& prefix);
    /** Makes `leaf`, held in m_leaves, found by its path's id. */
    void Index(StudioLeaf& leaf);
    StudioLeaf* FindStoredLeaf(const juce::String& path);

    void StoreValue(const juce::String& path, const juce::var& value, juce::StringArray& changedPaths);
    void SetSwitch(const juce::String& nodePath, bool on, juce::StringArray& changedPaths);
    void ApplyExclusive(const juce::String& changedPath, juce::StringArray& changedPaths);
    void RunActions(const juce::String& nodePath, const juce::var& actions, CommandOutcome& outcome);
    bool AppendListItem(const juce::String& listPath, juce::StringArray& changedPaths);
    bool RemoveAddedListItem(const juce::String& listPath, juce::StringArray& changedPaths);
    void UpdateCounters(juce::StringArray& changedPaths);
    juce::String ResolvePath(const juce::String& nodePath, const juce::String& relative) const;

    std::map<juce::String, StudioLeaf> m_leaves;
    /** Every leaf of m_leaves by its path's id (a map's entries stay where they are). */
    std::unordered_map<juce::int64, StudioLeaf*> m_leavesById;
    /** Leaves indexed under an id another path had taken: until there is one, a path whose id is
        not indexed is not a leaf, and a lookup that misses (a rule asking for a leaf that only
        some nodes have) never walks the ordered map. */
    int m_sharedIds = 0;
    juce::uint64 m_layoutVersion = 0;
    std::map<juce::String, juce::String> m_pressBehaviours;
    std::map<juce::String, juce::var> m_commandRules;
    std::vector<juce::StringArray> m_exclusiveGroups;
    std::map<juce::String, DeviceList> m_lists;
    std::vector<Counter> m_counters;
    std::vector<MeterSource> m_meterSources;
    juce::StringArray m_features;
    juce::String m_studioName;
    std::map<juce::String, juce::var> m_leafSets;
    juce::Array<juce::var> m_behaviourSpecs;
    std::map<juce::String, juce::Array<juce::var>> m_sections;
    std::vector<std::unique_ptr<StudioBehaviour>> m_behaviours;
    // Declared after the behaviours so that it goes first: its actions refer to them.
    TimedActions m_timedActions;
};

} // namespace VantorOrvoCore
