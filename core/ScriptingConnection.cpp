/*
 * Simulates a connection that can be restarted, showing its state as a colour and its availability
 * as two validity leaves per manager. Initialise must succeed before the other calls, because they
 * read leaves through FindLeaf without a check. Changes of layer options lead to UpdateValidity,
 * while a button release or a first subscription leads to Connect, which sets the connecting
 * colour and schedules the final one. The watched and connecting flags of each manager keep these
 * triggers from starting a connection twice.
 */
#include "ScriptingConnection.h"

#include "DataLists.h"
#include "StudioModel.h"

namespace VantorOrvoCore
{

namespace
{
constexpr int kValid = 2;
constexpr int kInvalid = 1;

} // namespace

ScriptingConnection::ScriptingConnection(const juce::var& spec)
    : m_connectingMs(static_cast<int>(spec.getProperty("connectingMs", 2000))),
      m_connectingColour(spec.getProperty("connectingColour", 8)),
      m_activeColour(spec.getProperty("activeColour", 3))
{
    if (auto* options = spec.getProperty("validForOptions", {}).getArray())
        for (const auto& option : *options)
            m_validForOptions.add(static_cast<int>(option));
    // The list is filled only here. Connect hands references to its elements to delayed actions,
    // so adding or removing managers later would leave those references dangling.
    if (auto* managers = spec.getProperty("managers", {}).getArray())
        for (const auto& entry : *managers)
            m_managers.push_back({entry.getProperty("path", "").toString(),
                                  ReadTexts(entry.getProperty("layerOptions", {})),
                                  static_cast<bool>(entry.getProperty("connectWhenWatched", false)),
                                  static_cast<int>(entry.getProperty("activeColour", m_activeColour))});
}

juce::Result ScriptingConnection::Initialise(StudioModel& studio)
{
    if (m_managers.empty())
        return juce::Result::fail("scriptingConnection needs managers");
    for (const auto& manager : m_managers)
    {
        // Every path that UpdateValidity reads is checked here, together with the leaves each
        // manager writes, so a misspelt path stops the start-up with its name in the message.
        auto required = manager.layerOptions;
        for (const auto* leaf : {".MainColour", ".InputValid", ".OutputValid"})
            required.add(manager.path + leaf);
        for (const auto& path : required)
            if (studio.FindLeaf(path) == nullptr)
                return juce::Result::fail("scriptingConnection: the studio has no " + path);
        // The changes made while setting up are discarded and not passed to the caller.
        juce::StringArray ignored;
        UpdateValidity(studio, manager, ignored);
    }
    return juce::Result::ok();
}

void ScriptingConnection::UpdateValidity(StudioModel& studio, const Manager& manager,
                                         juce::StringArray& changes) const
{
    // Without this return, a manager that has no layer options would count as unused and have its
    // validity overwritten with kInvalid.
    if (manager.layerOptions.isEmpty())
        return;
    bool used = false;
    // One matching layer is enough. With validForOptions [1], layers set to 0 and 1 make the
    // manager valid, and layers set to 0 and 2 make it invalid.
    for (const auto& path : manager.layerOptions)
        used = used || m_validForOptions.contains(static_cast<int>(studio.FindLeaf(path)->value));
    studio.UpdateValue(manager.path + ".InputValid", used ? kValid : kInvalid, changes);
    studio.UpdateValue(manager.path + ".OutputValid", used ? kValid : kInvalid, changes);
}

void ScriptingConnection::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                          juce::StringArray& furtherChanges)
{
    for (const auto& manager : m_managers)
        for (const auto& path : manager.layerOptions)
            if (changedPaths.contains(path))
            {
                UpdateValidity(studio, manager, furtherChanges);
                // UpdateValidity looks at all layers of the manager, so one run per round is
                // enough however many of them changed.
                break;
            }
}

void ScriptingConnection::OnSubscribed(StudioModel& studio, const juce::String& path,
                                       juce::StringArray& changes)
{
    for (auto& manager : m_managers)
        if (manager.connectWhenWatched && !manager.watched && path == manager.path + ".MainColour")
        {
            // Set even when a restart is already running, so a later subscription does not start
            // another one. Validity plays no part on this route.
            manager.watched = true;
            if (!manager.connecting)
                Connect(studio, manager, changes);
        }
}

bool ScriptingConnection::InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                                        CommandOutcome& outcome)
{
    for (auto& manager : m_managers)
    {
        // Claimed as handled without any effect, so a full press restarts the connection once and
        // not twice.
        if (commandPath == manager.path + ".SendPrePress")
            return true; // the press acts on its release half
        if (commandPath != manager.path + ".SendPressRelease")
            continue;

        // Validity is tested before the running restart, so a press that fails both tests gets the
        // note about the layers.
        if (static_cast<int>(studio.FindLeaf(manager.path + ".InputValid")->value) != kValid)
        {
            outcome.notes.add("Scripting connection restart ignored: no layer of the page uses it");
            return true;
        }
        if (manager.connecting)
        {
            outcome.notes.add("Scripting connection restart ignored: it is already restarting");
            return true;
        }

        Connect(studio, manager, outcome.changedPaths);
        outcome.notes.add("Scripting connection restarting");
        return true;
    }
    return false;
}

void ScriptingConnection::Connect(StudioModel& studio, Manager& manager, juce::StringArray& changes)
{
    // Stays set until the delayed action runs, and InvokeCommand refuses presses meanwhile. With
    // the defaults the colour is 8 for 2000 ms and then 3.
    manager.connecting = true;
    studio.UpdateValue(manager.path + ".MainColour", m_connectingColour, changes);
    // The action runs after this call has returned, so it reports through its own list and must
    // not capture changes.
    studio.GetTimedActions().After(m_connectingMs,
                                   [&studio, &manager](juce::StringArray& later)
                                   {
                                       manager.connecting = false;
                                       studio.UpdateValue(manager.path + ".MainColour", manager.activeColour,
                                                          later);
                                   });
}

} // namespace VantorOrvoCore
