/*
 * Holds a simulated studio as values ("leaves") under dotted paths, loads them from JSON and
 * carries out the values and commands that clients send. Loading reads included documents before
 * the rest of their includer, then fills the counters, then creates the behaviours, which may
 * refer to any leaf. Typed leaves then change through StoreValue, which normalises a value and
 * records real changes, and SetValue, InvokeCommand, Tick and NoteSubscription finish with
 * RunBehaviours so that behaviours can follow them. Leaves live in a map ordered by path; a second
 * index by hashed id points into it and must be kept in step.
 */
#include "StudioModel.h"

#include "NestingDepth.h"
#include "PathRanges.h"
#include "PropertyCodec.h"
#include "StudioBehaviours.h"
#include "VantorTargetHash.h"

#include <cstring>

namespace VantorOrvoCore
{

namespace
{
// A node counts as a switch when it has a typed leaf of this name directly below it. The name is
// joined to node paths with a dot, and ApplyExclusive cuts it off again by its length.
const juce::String kLedState = "BoolLedState";
// Flips the state on a complete press and release; when the halves arrive separately, it is on
// from the press to the release.
const juce::String kToggle = "toggle";
// On from the press to the release when the halves arrive separately; a combined press and release
// leaves the state alone.
const juce::String kHold = "hold";
// Presses are recognised but do not move the switch state; SendOn and SendOff still do. This is
// also the default for nodes without a switch leaf.
const juce::String kTrigger = "trigger";
// A latching switch toggles on a press (whichever half the client sends) and ignores releases.
const juce::String kLatch = "latch";

// Behaviours that keep reacting to each other's changes are stopped after this many rounds.
constexpr int kMaxBehaviourRounds = 8;

// Takes the message name and value out of either notation without checking them; AddLeaf finds out
// whether the message can hold the value.
juce::Result ReadLeafSpec(const juce::String& path, const juce::var& spec, juce::String& type,
                          juce::var& value)
{
    // The first element must be a string, so an empty array or one that starts with a number falls
    // through to the failure below.
    if (auto* list = spec.getArray(); list != nullptr && !list->isEmpty() && list->getFirst().isString())
    {
        type = list->getFirst().toString();
        // A list holding just the message name gives a void value, and further elements after the
        // second are ignored.
        value = list->size() > 1 ? list->getReference(1) : juce::var();
        return juce::Result::ok();
    }
    if (auto* object = spec.getDynamicObject(); object != nullptr && object->hasProperty("type"))
    {
        type = object->getProperty("type").toString();
        value = object->getProperty("value");
        return juce::Result::ok();
    }
    return juce::Result::fail(path + ": a leaf is [message, value] or {\"type\": message, \"value\": value}");
}

// Compares two values by their encoded bytes, so values of different var types count as equal when
// the message writes them alike. A value that cannot be encoded counts as different, which makes
// StoreValue report a change rather than hide one.
bool SameBody(const juce::String& type, const juce::var& a, const juce::var& b)
{
    juce::MemoryBlock first, second;
    if (PropertyCodec::Encode(type, a, first).failed() || PropertyCodec::Encode(type, b, second).failed())
        return false;
    // Compared by hand: empty blocks hold no data pointer at all.
    return first.getSize() == second.getSize() &&
           (first.isEmpty() || std::memcmp(first.getData(), second.getData(), first.getSize()) == 0);
}
} // namespace

// Two different paths may hash to the same id, so an id alone does not prove which leaf is meant;
// Index and FindStoredLeaf deal with that case.
juce::int64 StudioModel::TargetIdOf(const juce::String& path)
{
    return VantorTargetHash(path);
}

// Replaces the content of each bracket pair with a star, so one command rule can serve every item
// of a list: "A[3].B[12].Remove" becomes "A[*].B[*].Remove". A bracket that is not closed ends the
// work, and the rest of the text is kept unchanged.
juce::String StudioModel::GeneralisePath(const juce::String& path)
{
    juce::String result;
    auto remaining = path;
    for (;;)
    {
        const int open = remaining.indexOfChar('[');
        const int close = open < 0 ? -1 : remaining.indexOfChar(open, ']');
        if (open < 0 || close < 0)
            return result + remaining;
        result += remaining.substring(0, open) + "[*]";
        remaining = remaining.substring(close + 1);
    }
}

// For data that stands alone: the resolver given here fails for any name, so a document with a
// non-empty "include" list is refused, while others load normally.
juce::Result StudioModel::LoadFromJson(const juce::String& text)
{
    return LoadFromJson(
        text, [](const juce::String& name, juce::String&)
        { return juce::Result::fail("cannot include " + name + ": no files to include from"); });
}

namespace
{
juce::Result ParseStudioJson(const juce::String& text, juce::var& root)
{
    // A data file may come from the command line; the reader recurses once per level.
    if (!NestingDepth::JsonWithinLimit(text))
        return juce::Result::fail("studio data nests deeper than " + juce::String(NestingDepth::kLimit) +
                                  " levels");
    auto parsed = juce::JSON::parse(text, root);
    if (parsed.failed())
        return juce::Result::fail("studio data is not valid JSON: " + parsed.getErrorMessage());
    // An array is valid JSON too, but the sections are looked up by name, which needs an object.
    if (root.getDynamicObject() == nullptr)
        return juce::Result::fail("studio data must be a JSON object");
    return juce::Result::ok();
}
} // namespace

// Discards the present studio before reading the new one. After a failure the model therefore
// holds whatever was loaded up to that point, and the earlier studio is gone.
juce::Result StudioModel::LoadFromJson(const juce::String& text, const IncludeResolver& resolver)
{
    *this = StudioModel();

    juce::var root;
    if (auto result = ParseStudioJson(text, root); result.failed())
        return result;

    // Taken from the main document alone; a "studio" entry in an included one is not read.
    m_studioName = root.getProperty("studio", "").toString();

    juce::StringArray loaded;
    if (auto result = LoadDocument(root, resolver, loaded, 0); result.failed())
        return result;

    // Counters are filled before the behaviours exist, so Initialise already sees the right
    // totals. The list is not handed to the caller, but it is what the behaviours are told has
    // changed when CreateBehaviours runs its first round.
    juce::StringArray ignored;
    UpdateCounters(ignored);
    return CreateBehaviours(ignored);
}

// Creates and initialises the behaviours one by one in the order of the data. That order lasts: it
// is also the order in which they are asked about client values and commands.
juce::Result StudioModel::CreateBehaviours(juce::StringArray& changedPaths)
{
    // Made once everything is loaded: a behaviour may refer to leaves of any file.
    for (const auto& spec : m_behaviourSpecs)
    {
        std::unique_ptr<StudioBehaviour> behaviour;
        if (auto result = CreateStudioBehaviour(spec, behaviour); result.failed())
            return result;
        // The behaviour joins m_behaviours only after this succeeds, so while it initialises, the
        // model consults just the ones created before it.
        if (auto result = behaviour->Initialise(*this); result.failed())
            return result;
        m_behaviours.push_back(std::move(behaviour));
    }
    // With an empty list, no behaviour's OnLeavesChanged is called here.
    RunBehaviours(changedPaths);
    return juce::Result::ok();
}

// Lets behaviours follow changes, and follow each other's changes, until a round brings nothing
// new. If A changes x and behaviour B answers by changing y, round one hands out x and round two
// hands out y. `changedPaths` is both the input and the collected result.
void StudioModel::RunBehaviours(juce::StringArray& changedPaths)
{
    auto pending = changedPaths;
    for (int round = 0; round < kMaxBehaviourRounds && !pending.isEmpty(); ++round)
    {
        juce::StringArray further;
        // Every behaviour in a round gets the same `pending` list. What one of them changes
        // reaches the others, and itself, in the next round.
        for (auto& behaviour : m_behaviours)
            behaviour->OnLeavesChanged(*this, pending, further);
        for (const auto& path : further)
            changedPaths.addIfNotAlreadyThere(path);
        // Only the newest changes go on, or each round would repeat the earlier ones. Changes made
        // in the last permitted round are still reported to the caller, but no behaviour is told
        // of them.
        pending = further;
    }
}

// Reads one document and, first, everything it includes. Since AddLeaf and LoadList replace what
// is already there, a document can override its includes. The order of the sections matters as
// well: leaf sets precede the nodes that name them, lists precede the counters over them, and
// nodes and lists precede the exclusive groups, whose switch leaves must exist.
juce::Result StudioModel::LoadDocument(const juce::var& root, const IncludeResolver& resolver,
                                       juce::StringArray& loaded, int depth)
{
    // Pages keep their properties in files of their own; the main file names them.
    if (auto* includes = root.getProperty("include", {}).getArray())
    {
        // The main document has depth 0, so includes can reach down to depth 8, where a document
        // may no longer have an "include" list of its own.
        if (depth >= 8)
            return juce::Result::fail("studio data includes nest too deeply");

        for (const auto& entry : *includes)
        {
            const auto name = entry.toString();
            // A document named by several others is read once, at its first mention. Names are
            // compared as plain text.
            if (loaded.contains(name))
                continue;
            // Noted before the document is read, so two documents that include each other do not
            // go round in a circle.
            loaded.add(name);

            juce::String text;
            if (auto result = resolver(name, text); result.failed())
                return result;
            juce::var included;
            if (auto result = ParseStudioJson(text, included); result.failed())
                return juce::Result::fail(name + ": " + result.getErrorMessage());
            // Each level puts its own name in front, so the message shows the chain of includes
            // that led to the error.
            if (auto result = LoadDocument(included, resolver, loaded, depth + 1); result.failed())
                return juce::Result::fail(name + ": " + result.getErrorMessage());
        }
    }

    if (auto* features = root.getProperty("features", {}).getArray())
        for (const auto& feature : *features)
            m_features.addIfNotAlreadyThere(feature.toString());

    // Named sets of leaves that nodes take in by name.
    if (auto* sets = root.getProperty("leafSets", {}).getDynamicObject())
        for (const auto& set : sets->getProperties())
        {
            // Checked here so that the error names the set rather than the first node that uses
            // it. A later set with the same name replaces the earlier one for the nodes read after
            // it.
            if (set.value.getDynamicObject() == nullptr)
                return juce::Result::fail("the leaf set " + set.name.toString() + " must be an object");
            m_leafSets[set.name.toString()] = set.value;
        }

    if (auto* nodes = root.getProperty("nodes", {}).getArray())
        for (const auto& node : *nodes)
            if (auto result = LoadNode(node); result.failed())
                return result;

    if (auto* lists = root.getProperty("lists", {}).getArray())
        for (const auto& list : *lists)
            if (auto result = LoadList(list); result.failed())
                return result;

    if (auto* counters = root.getProperty("counters", {}).getArray())
    {
        for (const auto& spec : *counters)
        {
            Counter counter;
            counter.path = spec.getProperty("path", "").toString();
            if (auto* lists = spec.getProperty("lists", {}).getArray())
                for (const auto& list : *lists)
                    counter.lists.add(list.toString());
            // Maps leaf names below a list item to the values they must have for the item to
            // count. Without "where", all items count.
            if (auto* where = spec.getProperty("where", {}).getDynamicObject())
                counter.where = where->getProperties();
            if (counter.path.isEmpty())
                return juce::Result::fail("a counter needs a path");
            // UpdateCounters looks lists up with operator[], which would create an empty list for
            // an unknown name, so unknown names have to be stopped here.
            for (const auto& list : counter.lists)
                if (m_lists.count(list) == 0)
                    return juce::Result::fail(counter.path + " counts an undeclared list " + list);
            // The zero is a placeholder until UpdateCounters runs, once all documents are loaded.
            if (auto result = AddLeaf(counter.path, "ZelProperty_Int32", 0); result.failed())
                return result;
            m_counters.push_back(counter);
        }
    }

    if (auto* groups = root.getProperty("exclusive", {}).getArray())
    {
        for (const auto& group : *groups)
        {
            juce::StringArray members;
            if (auto* list = group.getArray())
                for (const auto& member : *list)
                    members.add(member.toString());
            // Members are node paths without the switch leaf's name. Each switch must already be
            // declared, in this document or in one read before it.
            for (const auto& member : members)
                if (FindLeaf(member + "." + kLedState) == nullptr)
                    return juce::Result::fail("exclusive member " + member + " has no " + kLedState);
            m_exclusiveGroups.push_back(members);
        }
    }

    if (auto* commands = root.getProperty("commands", {}).getDynamicObject())
        for (const auto& command : commands->getProperties())
        {
            // Rules for one command from several files all apply.
            auto& rules = m_commandRules[command.name.toString()];
            // Lists are joined, in the order the documents are read. The first rules for a command
            // find an empty entry and are simply assigned.
            if (rules.isArray() && command.value.isArray())
                for (const auto& rule : *command.value.getArray())
                    rules.append(rule);
            else
                rules = command.value;
        }

    if (auto* behaviours = root.getProperty("behaviours", {}).getArray())
        for (const auto& spec : *behaviours)
            m_behaviourSpecs.add(spec);

    // Lists the model does not read are kept for the parts of the service they configure.
    static const juce::StringArray modelKeys{"studio",   "features",  "include",  "nodes",  "lists",
                                             "counters", "exclusive", "commands", "meters", "behaviours"};
    // Lists under other names are gathered per name across all documents, for GetSection to
    // return. An unknown entry that is not a list is dropped without an error.
    if (auto* object = root.getDynamicObject())
        for (const auto& property : object->getProperties())
            if (auto* entries = property.value.getArray();
                entries != nullptr && !modelKeys.contains(property.name.toString()))
                m_sections[property.name.toString()].addArray(*entries);

    if (auto* meters = root.getProperty("meters", {}).getArray())
    {
        for (const auto& spec : *meters)
        {
            MeterSource source;
            source.meterGroup = spec.getProperty("group", 0);
            source.meterDataType = spec.getProperty("dataType", 0);
            // Raised to at least 1, whatever the data says.
            source.valuesPerSlot = juce::jmax(1, static_cast<int>(spec.getProperty("valuesPerSlot", 1)));
            source.minimum = static_cast<float>(static_cast<double>(spec.getProperty("minimum", 0.0)));
            source.maximum = static_cast<float>(static_cast<double>(spec.getProperty("maximum", 1.0)));
            source.hasPeaks = spec.getProperty("hasPeaks", true);
            source.hasOverloads = spec.getProperty("hasOverloads", true);
            if (auto* slots = spec.getProperty("slots", {}).getArray())
                for (const auto& slot : *slots)
                    source.slots.add(static_cast<int>(slot));
            // An empty range is refused too: the maximum has to be strictly above the minimum.
            if (source.slots.isEmpty() || source.maximum <= source.minimum)
                return juce::Result::fail("a meter needs slots and a maximum above its minimum");
            // Optional. The defaults rest the level on the minimum with no swing and put the
            // transient at the maximum, so an empty "programme" object passes the check below.
            if (const auto programme = spec.getProperty("programme", {}); programme.isObject())
            {
                const auto read = [&programme](const char* name, double fallback)
                { return static_cast<double>(programme.getProperty(name, fallback)); };
                MeterSource::Programme material;
                material.level = static_cast<float>(read("level", source.minimum));
                material.swing = static_cast<float>(read("swing", 0.0));
                material.transientLevel = static_cast<float>(read("transientLevel", source.maximum));
                material.transientSeconds = read("transientSeconds", 7.0);
                // The swing goes both ways from the level. In a range of -60 to 0, a level of -20
                // with a swing of 6 covers -26 to -14 and is accepted, while a level of -57 with
                // the same swing would reach -63 and is refused.
                if (material.swing < 0.0f || material.transientSeconds <= 0.0 ||
                    material.level - material.swing < source.minimum ||
                    material.level + material.swing > source.maximum ||
                    material.transientLevel > source.maximum)
                    return juce::Result::fail("a meter's programme must lie within its range");
                source.programme = material;
            }
            if (const auto gate = spec.getProperty("gate", {}); gate.isObject())
            {
                MeterSource::Gate cycle;
                cycle.playSeconds = gate.getProperty("playSeconds", cycle.playSeconds);
                cycle.quietSeconds = gate.getProperty("quietSeconds", cycle.quietSeconds);
                cycle.fallPerSecond =
                    static_cast<float>(static_cast<double>(gate.getProperty("fallPerSecond", 40.0)));
                // A meter follows either a programme or a gate cycle, not both. The range must
                // include 0: -20 to 0 is accepted, -60 to -10 is not.
                if (source.programme.has_value() || cycle.playSeconds <= 0.0 || cycle.quietSeconds <= 0.0 ||
                    cycle.fallPerSecond <= 0.0f || source.minimum > 0.0f || source.maximum < 0.0f)
                    return juce::Result::fail("a gate meter needs its cycle's times and fall, a range "
                                              "holding 0 and no level programme");
                source.gate = cycle;
            }
            m_meterSources.push_back(source);
        }
    }

    return juce::Result::ok();
}

// Unfolds the node's path or paths and loads the same description at each resulting place. The
// indexes of each expansion travel along so that leaf texts can use them.
juce::Result StudioModel::LoadNode(const juce::var& node)
{
    // A node may stand for several: a list of paths, each of which may hold ranges.
    const auto pathSpec = node.getProperty("path", {});
    juce::StringArray paths;
    if (auto* list = pathSpec.getArray())
        for (const auto& entry : *list)
            paths.add(entry.toString());
    else
        paths.add(pathSpec.toString());

    for (const auto& path : paths)
    {
        // A node without a "path" ends up here as well, since a missing property reads as empty
        // text.
        if (path.isEmpty())
            return juce::Result::fail("a node needs a path");
        juce::Array<PathRanges::Expansion> expansions;
        if (auto result = PathRanges::Expand(path, expansions); result.failed())
            return result;
        for (const auto& expansion : expansions)
            if (auto result = LoadNodeAt(expansion.path, expansion.indexes, node); result.failed())
                return result;
    }
    return juce::Result::ok();
}

juce::Result StudioModel::LoadNodeAt(const juce::String& path, const juce::Array<int>& indexes,
                                     const juce::var& node)
{
    // Without "press", nothing is recorded and InvokeCommand decides by whether the node has a
    // switch leaf. A press kind recorded for this path by an earlier entry stays in force.
    const auto press = node.getProperty("press", "").toString();
    if (press.isNotEmpty())
    {
        if (press != kToggle && press != kHold && press != kTrigger && press != kLatch)
            return juce::Result::fail(path + ": press is toggle, hold, trigger or latch");
        m_pressBehaviours[path] = press;
    }

    // Leaves come from the named sets first, then from the node's own list; the indexes of
    // the node's path reach the texts of all of them.
    const auto sets = node.getProperty("leafSets", {});
    // One set may be given as plain text, several as a list.
    juce::StringArray setNames;
    if (auto* list = sets.getArray())
        for (const auto& entry : *list)
            setNames.add(entry.toString());
    else if (sets.isString())
        setNames.add(sets.toString());
    // Sets are applied in the order given, and the node's own leaves last, so when two of them
    // declare the same leaf the later declaration wins.
    for (const auto& name : setNames)
    {
        const auto set = m_leafSets.find(name);
        if (set == m_leafSets.end())
            return juce::Result::fail(path + ": no leaf set " + name);
        if (auto result = AddLeaves(path, set->second, indexes); result.failed())
            return result;
    }

    // A node that names no set must have "leaves", and AddLeaves reports the missing object. With
    // a set, the node's own leaves are optional.
    if (setNames.isEmpty() || node.hasProperty("leaves"))
        return AddLeaves(path, node.getProperty("leaves", {}), indexes);
    return juce::Result::ok();
}

// Creates a list's items and, if it has one, its order leaf. Item paths count from 0 while order
// values count from 1, a difference that AppendListItem and RemoveAddedListItem rely on.
juce::Result StudioModel::LoadList(const juce::var& spec)
{
    DeviceList list;
    list.path = spec.getProperty("path", "").toString();
    list.itemTemplate = spec.getProperty("template", {});
    list.orderPath = spec.getProperty("order", "").toString();
    if (list.path.isEmpty())
        return juce::Result::fail("a list needs a path");

    // A list given again (by a studio that includes another) replaces it whole.
    if (m_lists.count(list.path) != 0)
        RemoveLeavesBelow(list.path + "[");

    if (auto* items = spec.getProperty("items", {}).getArray())
    {
        for (const auto& item : *items)
        {
            const auto itemPath = list.path + "[" + juce::String(list.size) + "]";
            // The item's own index is the first one that the texts of its leaves can take in.
            if (auto result = AddLeaves(itemPath, item, {list.size}); result.failed())
                return result;
            ++list.size;
        }
    }
    // The lower limit for RemoveAddedListItem: items that came with the data are not removed by
    // it.
    list.initialSize = list.size;

    if (list.orderPath.isNotEmpty())
    {
        juce::Array<juce::var> order;
        // Three items give the order 1, 2, 3, belonging to the paths [0], [1] and [2].
        for (int i = 1; i <= list.size; ++i)
            order.add(i);
        if (auto result = AddLeaf(list.orderPath, "ZelPropertyIntArray", order); result.failed())
            return result;
    }

    m_lists[list.path] = list;
    return juce::Result::ok();
}

// Adds every leaf of a JSON object below `basePath`. It stops at the first faulty leaf and leaves
// those already added in place, which is why AppendListItem clears up after a failure.
juce::Result StudioModel::AddLeaves(const juce::String& basePath, const juce::var& leaves,
                                    const juce::Array<int>& indexes)
{
    auto* object = leaves.getDynamicObject();
    if (object == nullptr)
        return juce::Result::fail(basePath + ": leaves must be an object");

    for (const auto& leaf : object->getProperties())
    {
        juce::String type;
        juce::var value;
        if (auto result = ReadLeafSpec(basePath + "." + leaf.name.toString(), leaf.value, type, value);
            result.failed())
            return result;

        // A leaf name may hold ranges of its own.
        juce::Array<PathRanges::Expansion> expansions;
        if (auto result = PathRanges::Expand(basePath + "." + leaf.name.toString(), expansions);
            result.failed())
            return result;
        for (const auto& expansion : expansions)
        {
            // The indexes of the base path come before those of the leaf name: a node expanded at
            // 2 with a leaf name expanded at 5 gives {2, 5}. Each expansion starts from a fresh
            // copy, so indexes do not pile up from one to the next.
            auto allIndexes = indexes;
            allIndexes.addArray(expansion.indexes);
            if (auto result = AddLeaf(expansion.path, type, PathRanges::Substitute(value, allIndexes));
                result.failed())
                return result;
        }
    }
    return juce::Result::ok();
}

// Declares a leaf or replaces one of the same path, including its default. Encoding the value
// first proves that the message exists and can hold it, so a faulty entry fails at loading.
juce::Result StudioModel::AddLeaf(const juce::String& path, const juce::String& messageType,
                                  const juce::var& value)
{
    juce::MemoryBlock body;
    if (auto result = PropertyCodec::Encode(messageType, value, body); result.failed())
        return juce::Result::fail(path + ": " + result.getErrorMessage());

    // Keep the value as the message reads it back, so enumerator names become numbers.
    juce::var stored;
    PropertyCodec::Decode(messageType, body.getData(), body.getSize(), stored);

    StudioLeaf leaf;
    leaf.path = path;
    leaf.messageType = messageType;
    leaf.value = stored;
    // What ResetToDefaultValue returns to.
    leaf.defaultValue = stored;
    // Map elements keep their address while others are added or removed, so the id index may hold
    // pointers to them.
    Index(m_leaves.insert_or_assign(path, std::move(leaf)).first->second);
    return juce::Result::ok();
}

// Gives a new path the message, current value and default of an existing leaf. A path that already
// exists is left untouched and counts as success.
juce::Result StudioModel::DeclareLeafLike(const juce::String& path, const juce::String& modelPath)
{
    if (m_leaves.count(path) != 0)
        return juce::Result::ok();
    const auto model = m_leaves.find(modelPath);
    // A leaf stored as raw bytes has no message to copy and cannot serve as a model.
    if (model == m_leaves.end() || model->second.messageType.isEmpty())
        return juce::Result::fail("no declared leaf " + modelPath);
    auto leaf = model->second;
    leaf.path = path;
    Index(m_leaves.insert_or_assign(path, std::move(leaf)).first->second);
    return juce::Result::ok();
}

// The prefix is plain text, so callers end it with a delimiter: "A[" removes the items of A but
// not those of "AB". The map is ordered by path, so all matches stand together and the walk can
// stop at the first path that differs.
void StudioModel::RemoveLeavesBelow(const juce::String& prefix)
{
    for (auto it = m_leaves.lower_bound(prefix); it != m_leaves.end() && it->first.startsWith(prefix);)
    {
        // The index entry goes first, while the leaf it points to still exists. If another path
        // with the same id has taken the entry over, it stays, because it points to a leaf that is
        // not being removed.
        if (const auto indexed = m_leavesById.find(TargetIdOf(it->first));
            indexed != m_leavesById.end() && indexed->second == &it->second)
            m_leavesById.erase(indexed);
        it = m_leaves.erase(it);
        ++m_layoutVersion;
    }
}

// Has to be called whenever a leaf is put into m_leaves; otherwise FindPath cannot find it, and
// FindStoredLeaf may miss it too.
void StudioModel::Index(StudioLeaf& leaf)
{
    ++m_layoutVersion;
    // An id seen for the first time gets a null pointer here, which the next line tells apart from
    // a collision.
    auto& indexed = m_leavesById[TargetIdOf(leaf.path)];
    // When two paths share an id, the one indexed last holds the entry. The count tells
    // FindStoredLeaf that the index no longer covers every leaf by itself.
    if (indexed != nullptr && indexed != &leaf && indexed->path != leaf.path)
        ++m_sharedIds;
    indexed = &leaf;
}

// The cast saves a second copy of the search; FindStoredLeaf only reads, and the result is const
// again.
const StudioLeaf* StudioModel::FindLeaf(const juce::String& path) const
{
    return const_cast<StudioModel*>(this)->FindStoredLeaf(path);
}

StudioLeaf* StudioModel::FindStoredLeaf(const juce::String& path)
{
    // A page's subscriptions ask for thousands of leaves whose paths share their first tens of
    // characters: found by the path's id rather than by comparing paths down the ordered map,
    // which took a third of the core's time answering them.
    const auto indexed = m_leavesById.find(TargetIdOf(path));
    // The path is compared as well, since the id may belong to another leaf.
    if (indexed != m_leavesById.end() && indexed->second->path == path)
        return indexed->second;
    // Without collisions every leaf is in the index, so a miss there is final and the slower
    // search of the ordered map is not needed.
    if (m_sharedIds == 0)
        return nullptr;
    const auto it = m_leaves.find(path);
    return it == m_leaves.end() ? nullptr : &it->second;
}

juce::Array<juce::var> StudioModel::GetSection(const juce::String& name) const
{
    const auto it = m_sections.find(name);
    return it == m_sections.end() ? juce::Array<juce::var>() : it->second;
}

// For an id shared by several paths this gives the one indexed last, and an empty string for an
// unknown id.
juce::String StudioModel::FindPath(juce::int64 targetId) const
{
    const auto it = m_leavesById.find(targetId);
    return it == m_leavesById.end() ? juce::String() : it->second->path;
}

juce::Result StudioModel::EncodeLeaf(const juce::String& path, juce::MemoryBlock& body) const
{
    const auto* leaf = FindLeaf(path);
    if (leaf == nullptr)
        return juce::Result::fail("no leaf " + path);
    return EncodeLeaf(*leaf, body);
}

juce::Result StudioModel::EncodeLeaf(const StudioLeaf& leaf, juce::MemoryBlock& body) const
{
    // An untyped leaf is sent back with exactly the bytes that were received for it.
    if (leaf.messageType.isEmpty())
    {
        body.replaceAll(leaf.rawBody.getData(), leaf.rawBody.getSize());
        return juce::Result::ok();
    }
    // The encoded form is kept with the leaf, so answering many requests for an unchanged value
    // encodes it once. StoreValue clears the flag whenever it writes the value.
    if (!leaf.encodedBodyValid)
    {
        if (auto result = PropertyCodec::Encode(leaf.messageType, leaf.value, leaf.encodedBody);
            result.failed())
            return result;
        leaf.encodedBodyValid = true;
    }
    body.replaceAll(leaf.encodedBody.getData(), leaf.encodedBody.getSize());
    return juce::Result::ok();
}

// Takes a value as it arrives on the wire. Typed leaves are decoded and go through SetValue.
juce::Result StudioModel::SetValueFromBody(const juce::String& path, const void* data, size_t size,
                                           juce::StringArray& changedPaths)
{
    const auto* found = FindStoredLeaf(path);
    // A path the studio does not declare is not an error: its bytes are stored as they are and
    // replace any earlier ones. This branch returns without consulting or informing the
    // behaviours.
    if (found == nullptr || found->messageType.isEmpty())
    {
        StudioLeaf leaf;
        leaf.path = path;
        leaf.rawBody.replaceAll(data, size);
        Index(m_leaves.insert_or_assign(path, std::move(leaf)).first->second);
        changedPaths.add(path);
        return juce::Result::ok();
    }

    // Parsing with the leaf's own message also takes an enumeration sent as a plain int32:
    // both forms have the same bytes.
    juce::var value;
    if (auto result = PropertyCodec::Decode(found->messageType, data, size, value); result.failed())
        return result;
    return SetValue(path, value, changedPaths);
}

// Stores a value on behalf of a client. Success means that the message could carry the value; a
// behaviour may still have altered or refused it.
juce::Result StudioModel::SetValue(const juce::String& path, const juce::var& value,
                                   juce::StringArray& changedPaths)
{
    const auto* leaf = FindLeaf(path);
    if (leaf == nullptr || leaf->messageType.isEmpty())
        return juce::Result::fail("no typed leaf " + path);

    // The encoded bytes are not used further. The attempt keeps a value that the message cannot
    // carry from reaching the behaviours.
    juce::MemoryBlock body;
    if (auto result = PropertyCodec::Encode(leaf->messageType, value, body); result.failed())
        return result;

    // A refused value is answered with the stored one; a clamped one is stored clamped.
    auto accepted = value;
    bool refused = false;
    // Each behaviour sees the value as the ones before it left it: if one limits 12 to 10, the
    // next is asked about 10. After a refusal the remaining ones are not asked.
    for (auto& behaviour : m_behaviours)
        refused = refused || !behaviour->AcceptClientValue(*this, path, accepted);

    if (!refused)
        StoreValue(path, accepted, changedPaths);
    // Added even if nothing was stored, so that the client is answered with the value that now
    // holds.
    changedPaths.addIfNotAlreadyThere(path);
    RunBehaviours(changedPaths);
    return juce::Result::ok();
}

// Asks the same questions as SetValue without storing anything. `value` is changed in place to
// what would be accepted, and it may already have been altered when the answer is false.
bool StudioModel::CheckClientValue(const juce::String& path, juce::var& value) const
{
    const auto* leaf = FindLeaf(path);
    juce::MemoryBlock body;
    if (leaf == nullptr || leaf->messageType.isEmpty() ||
        PropertyCodec::Encode(leaf->messageType, value, body).failed())
        return false;
    for (const auto& behaviour : m_behaviours)
        if (!behaviour->AcceptClientValue(*this, path, value))
            return false;
    return true;
}

// Unlike SetValue, this neither asks AcceptClientValue nor starts RunBehaviours. A behaviour can
// therefore use it within OnLeavesChanged without starting a round inside a round; the changes
// take effect through the list it passes.
void StudioModel::UpdateValue(const juce::String& path, const juce::var& value,
                              juce::StringArray& changedPaths)
{
    StoreValue(path, value, changedPaths);
}

// Returns copies in path order, so the caller can add or remove leaves while going through them.
juce::StringArray StudioModel::GetLeafPathsBelow(const juce::String& prefix) const
{
    juce::StringArray paths;
    for (auto it = m_leaves.lower_bound(prefix); it != m_leaves.end() && it->first.startsWith(prefix); ++it)
        paths.add(it->first);
    return paths;
}

// The common way to write a typed leaf after loading. It adds the path to `changedPaths` only if
// the encoded value differs. An unknown path, an untyped leaf and a value the message cannot hold
// are passed over without a report.
void StudioModel::StoreValue(const juce::String& path, const juce::var& value,
                             juce::StringArray& changedPaths)
{
    auto* found = FindStoredLeaf(path);
    if (found == nullptr)
        return;

    auto& leaf = *found;
    // Behaviours store many values that are already so (the validity of a whole page, say, for
    // each option change): an exact repeat of a plain value changes nothing and costs no encoding.
    if ((value.isInt() || value.isInt64() || value.isBool() || value.isString()) &&
        value.equalsWithSameType(leaf.value) && leaf.messageType.isNotEmpty())
        return;
    juce::MemoryBlock body;
    if (leaf.messageType.isEmpty() || PropertyCodec::Encode(leaf.messageType, value, body).failed())
        return;
    juce::var normalised;
    // The stored form is what the message reads back, as in AddLeaf, so later comparisons are
    // between like and like.
    PropertyCodec::Decode(leaf.messageType, body.getData(), body.getSize(), normalised);

    const bool changed = !SameBody(leaf.messageType, leaf.value, normalised);
    leaf.value = normalised;
    // Without this, EncodeLeaf would go on returning the bytes of the previous value.
    leaf.encodedBodyValid = false;
    if (!changed)
        return;

    changedPaths.addIfNotAlreadyThere(path);
    // Needs the new value in place, as it reads the switch state from the leaf.
    ApplyExclusive(path, changedPaths);
}

// Does nothing for a node without a switch leaf, because StoreValue ignores unknown paths.
void StudioModel::SetSwitch(const juce::String& nodePath, bool on, juce::StringArray& changedPaths)
{
    StoreValue(nodePath + "." + kLedState, on, changedPaths);
}

// Keeps at most one switch of a group on after one of them is turned on: with A on, turning B on
// stores off for A. Turning the last one off is allowed and leaves the whole group off.
void StudioModel::ApplyExclusive(const juce::String& changedPath, juce::StringArray& changedPaths)
{
    if (!changedPath.endsWith("." + kLedState))
        return;
    const auto* leaf = FindLeaf(changedPath);
    // A switch that went off ends here. This also ends the recursion, since SetSwitch comes back
    // through StoreValue for each member it turns off.
    if (leaf == nullptr || !static_cast<bool>(leaf->value))
        return;

    // The extra character is the dot: "X.Y.BoolLedState" gives "X.Y".
    const auto node = changedPath.dropLastCharacters(kLedState.length() + 1);
    // A node may belong to several groups, and the other members of each are turned off.
    for (const auto& group : m_exclusiveGroups)
        if (group.contains(node))
            for (const auto& other : group)
                if (other != node)
                    SetSwitch(other, false, changedPaths);
}

// Runs the actions that are due and then the behaviours that follow from them.
void StudioModel::Tick(juce::int64 nowMs, juce::StringArray& changedPaths)
{
    // A list of its own, because RunBehaviours treats all it is given as new; paths already in the
    // caller's list would otherwise be announced again.
    juce::StringArray changed;
    m_timedActions.Run(nowMs, changed);
    RunBehaviours(changed);
    for (const auto& path : changed)
        changedPaths.addIfNotAlreadyThere(path);
}

void StudioModel::NoteSubscription(const juce::String& path, juce::StringArray& changedPaths)
{
    juce::StringArray changed;
    for (auto& behaviour : m_behaviours)
        behaviour->OnSubscribed(*this, path, changed);
    // Runs after every behaviour has been told of the subscription, so they all follow the
    // combined changes.
    RunBehaviours(changed);
    for (const auto& changedPath : changed)
        changedPaths.addIfNotAlreadyThere(changedPath);
}

// Offers the command to the behaviours first, and the first one to take it ends the search.
// Otherwise the switch handling, the reset and the data's rule are tried in turn, and more than
// one may act on the same command. The behaviours then follow all the changes together.
CommandOutcome StudioModel::InvokeCommand(const juce::String& commandPath)
{
    CommandOutcome outcome;
    for (auto& behaviour : m_behaviours)
        if (behaviour->InvokeCommand(*this, commandPath, outcome))
        {
            outcome.recognised = true;
            RunBehaviours(outcome.changedPaths);
            return outcome;
        }

    // "X.Mute.SendOn" splits into the node "X.Mute" and the name "SendOn". Without a dot the node
    // is empty and the whole text is the name.
    const int dot = commandPath.lastIndexOfChar('.');
    const auto node = dot < 0 ? juce::String() : commandPath.substring(0, dot);
    const auto name = dot < 0 ? commandPath : commandPath.substring(dot + 1);

    const auto* ledLeaf = FindLeaf(node + "." + kLedState);
    // An untyped leaf does not make a switch, since it holds raw bytes and no boolean to flip.
    const bool hasSwitch = ledLeaf != nullptr && ledLeaf->messageType.isNotEmpty();
    const auto behaviourIt = m_pressBehaviours.find(node);
    const auto behaviour =
        behaviourIt != m_pressBehaviours.end() ? behaviourIt->second : (hasSwitch ? kToggle : kTrigger);

    if (hasSwitch)
    {
        if (name == "SendPrePress")
            outcome.recognised = true; // the state changes on the release half of the press
        else if (name == "SendPressRelease")
        {
            outcome.recognised = true;
            // Hold and trigger are recognised here without a change of state.
            if (behaviour == kToggle || behaviour == kLatch)
                SetSwitch(node, !static_cast<bool>(ledLeaf->value), outcome.changedPaths);
        }
        else if (behaviour == kLatch && (name == "SendPressOnly" || name == "SendRelease"))
        {
            outcome.recognised = true;
            if (name == "SendPressOnly")
                SetSwitch(node, !static_cast<bool>(ledLeaf->value), outcome.changedPaths);
        }
        else if (name == "SendPressOnly" || name == "SendRelease")
        {
            outcome.recognised = true;
            // Toggle and hold behave alike for separate halves: on at the press, off at the
            // release.
            if (behaviour != kTrigger)
                SetSwitch(node, name == "SendPressOnly", outcome.changedPaths);
        }
        else if (name == "SendOn" || name == "SendOff")
        {
            // Explicit states apply to every kind of press, trigger included.
            outcome.recognised = true;
            SetSwitch(node, name == "SendOn", outcome.changedPaths);
        }
    }

    if (name == "ResetToDefaultValue" && node.isNotEmpty())
    {
        // The dot keeps neighbours out: resetting "X.Gain" must not touch "X.Gain2". Leaves at any
        // depth below the node are included.
        const auto prefix = node + ".";
        for (auto it = m_leaves.lower_bound(prefix); it != m_leaves.end() && it->first.startsWith(prefix);
             ++it)
        {
            outcome.recognised = true;
            // StoreValue neither adds nor removes map entries, so the iterator stays valid.
            if (it->second.messageType.isNotEmpty())
                StoreValue(it->first, it->second.defaultValue, outcome.changedPaths);
        }
    }

    // A rule for the exact path wins over the one for all items, and only one of the two runs: for
    // "L[3].Remove" the rule of "L[*].Remove" serves when item 3 has none of its own.
    auto rule = m_commandRules.find(commandPath);
    if (rule == m_commandRules.end())
        rule = m_commandRules.find(GeneralisePath(commandPath));
    if (rule != m_commandRules.end())
    {
        outcome.recognised = true;
        // Runs after the switch handling, so a rule on a switch sees the new state and can
        // overwrite it.
        RunActions(node, rule->second, outcome);
    }
    RunBehaviours(outcome.changedPaths);
    return outcome;
}

// With the node "DataRoot.X", the text "Y.Value" becomes "DataRoot.X.Y.Value", while one that
// starts with "DataRoot" is taken as a full path.
juce::String StudioModel::ResolvePath(const juce::String& nodePath, const juce::String& relative) const
{
    if (relative.startsWith("DataRoot") || nodePath.isEmpty())
        return relative;
    return nodePath + "." + relative;
}

// Carries out a rule's actions in order, each seeing the results of those before it. Within one
// action the keys run in the order of this code, not in that of the JSON. Entries that are not
// objects are skipped.
void StudioModel::RunActions(const juce::String& nodePath, const juce::var& actions, CommandOutcome& outcome)
{
    auto* list = actions.getArray();
    if (list == nullptr)
        return;

    for (const auto& action : *list)
    {
        auto* object = action.getDynamicObject();
        if (object == nullptr)
            continue;

        if (object->hasProperty("set"))
            if (auto* values = object->getProperty("set").getDynamicObject())
                for (const auto& entry : values->getProperties())
                    StoreValue(ResolvePath(nodePath, entry.name.toString()), entry.value,
                               outcome.changedPaths);

        if (object->hasProperty("toggle"))
        {
            const auto path = ResolvePath(nodePath, object->getProperty("toggle").toString());
            // A path without a leaf is skipped, since there is no state to flip.
            if (const auto* leaf = FindLeaf(path))
                StoreValue(path, !static_cast<bool>(leaf->value), outcome.changedPaths);
        }

        if (object->hasProperty("increment"))
        {
            const auto path = ResolvePath(nodePath, object->getProperty("increment").toString());
            if (const auto* leaf = FindLeaf(path))
            {
                // Steps by 1 unless "by" is given; a negative number counts down.
                const int step =
                    object->getProperty("by").isVoid() ? 1 : static_cast<int>(object->getProperty("by"));
                int next = static_cast<int>(leaf->value) + step;
                // Each limit applies only if given, and the maximum comes last, so it wins if the
                // two conflict. A value of 9 with a step of 4 and a maximum of 10 gives 13 and is
                // stored as 10.
                if (!object->getProperty("minimum").isVoid())
                    next = juce::jmax(next, static_cast<int>(object->getProperty("minimum")));
                if (!object->getProperty("maximum").isVoid())
                    next = juce::jmin(next, static_cast<int>(object->getProperty("maximum")));
                StoreValue(path, next, outcome.changedPaths);
            }
        }

        // List paths are used as written and not resolved against the node.
        if (object->hasProperty("append"))
            AppendListItem(object->getProperty("append").toString(), outcome.changedPaths);

        if (object->hasProperty("removeAdded"))
            RemoveAddedListItem(object->getProperty("removeAdded").toString(), outcome.changedPaths);

        // Only collected here, for the caller of InvokeCommand to deal with.
        if (object->hasProperty("clientCommand"))
            outcome.clientCommands.add(object->getProperty("clientCommand").toString());
    }
}

// Adds one item made from the list's template. The new leaves are not put into `changedPaths`;
// only the order leaf and the counters are reported there.
bool StudioModel::AppendListItem(const juce::String& listPath, juce::StringArray& changedPaths)
{
    auto it = m_lists.find(listPath);
    if (it == m_lists.end() || it->second.itemTemplate.getDynamicObject() == nullptr)
        return false;

    auto& list = it->second;
    // The size is also the next free index: a list of three has the items 0 to 2, and the new one
    // becomes [3].
    const auto itemPath = list.path + "[" + juce::String(list.size) + "]";
    if (AddLeaves(itemPath, list.itemTemplate, {list.size}).failed())
    {
        // Some of the template's leaves may have been added before the failure; they must go,
        // because the size has not grown to include them.
        RemoveLeavesBelow(itemPath + ".");
        return false;
    }
    ++list.size;

    if (list.orderPath.isNotEmpty())
        if (const auto* order = FindLeaf(list.orderPath))
        {
            auto values = order->value.isArray() ? *order->value.getArray() : juce::Array<juce::var>();
            // The size has already grown, so this is the new item's number counted from 1: the
            // item at [3] is listed as 4.
            values.add(list.size);
            StoreValue(list.orderPath, values, changedPaths);
        }

    // Comes last, since it reads the new size and the new item's leaves.
    UpdateCounters(changedPaths);
    return true;
}

// Undoes AppendListItem by removing the last item, and refuses once the list is back to the size
// it was loaded with.
bool StudioModel::RemoveAddedListItem(const juce::String& listPath, juce::StringArray& changedPaths)
{
    auto it = m_lists.find(listPath);
    if (it == m_lists.end() || it->second.size <= it->second.initialSize)
        return false;

    auto& list = it->second;
    --list.size;
    // After the decrement the size is the index of the item being removed. The closing "]." limits
    // the removal to what lies below that one item.
    RemoveLeavesBelow(list.path + "[" + juce::String(list.size) + "].");

    if (list.orderPath.isNotEmpty())
        if (const auto* order = FindLeaf(list.orderPath))
        {
            juce::Array<juce::var> values;
            if (order->value.isArray())
                for (const auto& entry : *order->value.getArray())
                    if (static_cast<int>(entry) != list.size + 1)
                        values.add(entry);
            StoreValue(list.orderPath, values, changedPaths);
        }

    UpdateCounters(changedPaths);
    return true;
}

// Recounts every counter from the beginning, adding up the matching items of all its lists, so no
// running total has to be kept right.
void StudioModel::UpdateCounters(juce::StringArray& changedPaths)
{
    for (const auto& counter : m_counters)
    {
        int total = 0;
        for (const auto& list : counter.lists)
        {
            const auto size = m_lists[list].size;
            for (int item = 0; item < size; ++item)
            {
                bool counts = true;
                for (const auto& condition : counter.where)
                {
                    const auto* leaf =
                        FindLeaf(list + "[" + juce::String(item) + "]." + condition.name.toString());
                    // All conditions must hold, and an item that lacks one of the leaves does not
                    // count.
                    counts = counts && leaf != nullptr && leaf->value == condition.value;
                }
                total += counts ? 1 : 0;
            }
        }
        // A total that has not changed adds nothing to `changedPaths`.
        StoreValue(counter.path, total, changedPaths);
    }
}

} // namespace VantorOrvoCore
