#pragma once

#include "VantorDropDownListBase.h"
#include "VmLeafNames.h"

/** A drop-down over an enumeration node of the core: lists the valid values by
    their entry names, selects the current value and sends the user's pick.
    E is the enumeration, ValueMessage its `ZelProperty_` message and
    ArrayMessage its `ZelPropertyEnumArray_` message. Item ids are value + 1. */
template <typename E, typename ValueMessage, typename ArrayMessage>
class VantorEnumDropDown : public VantorDropDownListBase
{
public:
    explicit VantorEnumDropDown(const VantorOrvoVmPath& path, bool upperCase = false,
                                const juce::String& subPathLeaf = {}, CommsManager* commsManager = nullptr)
        : VantorDropDownListBase(path, true, subPathLeaf, commsManager), m_upperCase(upperCase),
          m_sendPath(path.Extend(VantorOrvo::LeafNames::EnumValue).GetPath())
    {
        AddBinding(path, VantorOrvo::LeafNames::ValidEnumEntryNames,
                   [this](const TargetedPayload& p) { OnValidEnumEntryNamesChanged(p); });
        AddBinding(path, VantorOrvo::LeafNames::ValidEnumValues,
                   [this](const TargetedPayload& p) { OnValidEnumValuesChanged(p); });
        AddBinding(path, VantorOrvo::LeafNames::EnumValue,
                   [this](const TargetedPayload& p) { OnEnumValueChanged(p); });
        onChange = [this] { OnPick(); };
    }

    /** Shows the entries' short names ("ValidEnumEntryShortNames") in place of their
        names; call before the first registration. */
    void UseShortNames()
    {
        RemoveBasePropertyName(VantorOrvo::LeafNames::ValidEnumEntryNames);
        AddBinding(GetBasePath(), VantorOrvo::LeafNames::ValidEnumEntryShortNames,
                   [this](const TargetedPayload& p) { OnValidEnumEntryNamesChanged(p); });
    }

    void CreateMenuItems()
    {
        if (m_entryNames.size() != m_validValues.size())
            return;

        clear(juce::dontSendNotification);
        AddFirstRow();
        const auto count = m_validValues.size();
        for (int i = 0; i < count; ++i)
        {
            const auto id = ItemIdOf((int)m_validValues[i]);
            const auto text = m_upperCase ? m_entryNames[i].toUpperCase() : m_entryNames[i];
            // The combo box refuses an empty name and the id 0 (value -1).
            if (text.isNotEmpty() && id != 0)
                addItem(text, id);
            if (m_addSeparators && i != count - 1)
                addSeparator();
        }
        AddLastRow();
        setSelectedId(m_selectedId, juce::dontSendNotification);
    }

    void OnValidEnumEntryNamesChanged(const TargetedPayload& payload)
    {
        if (ParseStringArrayBody(payload, m_entryNames, *m_commsManager,
                                 VantorOrvo::CoreValueBounds::kMaxEnumerators))
            CreateMenuItems();
    }

    void OnValidEnumValuesChanged(const TargetedPayload& payload)
    {
        if (ParseEnumArrayBody<ArrayMessage>(payload, m_validValues, *m_commsManager))
            CreateMenuItems();
    }

    void OnEnumValueChanged(const TargetedPayload& payload)
    {
        ValueMessage message;
        if (!ParsePayloadBody(payload, message))
            return;

        const auto id = ItemIdOf((int)message.m_value());
        if (id == 0 && message.m_value() != -1)
            m_commsManager->ReportValueOutOfBounds(payload.m_targetId, juce::String((int)message.m_value()),
                                                   "the drop-down shows no entry for it");
        else
            m_commsManager->NoteValueWithinBounds(payload.m_targetId);
        setSelectedId(id, juce::dontSendNotification);
        repaint();
        m_selectedId = id;
    }

    bool m_upperCase;
    juce::String m_sendPath;
    int m_selectedId = 1;
    juce::StringArray m_entryNames;
    juce::Array<E> m_validValues;

private:
    void OnPick()
    {
        const auto id = getSelectedId();
        if (id <= 0)
            return;

        auto message = std::make_unique<ValueMessage>();
        message->set_m_value((E)(id - 1));
        m_commsManager->SendValueChangedMsg(m_sendPath, std::move(message));
    }
};

/** The same choice as a context menu: an empty component whose right click opens
    the menu of an enumeration drop-down it holds (not as a child) and registers
    for as long as it lives. */
template <typename E, typename ValueMessage, typename ArrayMessage>
class VantorEnumContextMenu : public juce::Component
{
public:
    explicit VantorEnumContextMenu(const VantorOrvoVmPath& path, bool unusedFlag = false,
                                   CommsManager* commsManager = nullptr)
        : m_dropDown(path, true, {}, commsManager)
    {
        juce::ignoreUnused(unusedFlag);
        m_dropDown.RegisterForNotifications();
    }

    ~VantorEnumContextMenu() override { m_dropDown.DeregisterForNotifications(); }

    void mouseDown(const juce::MouseEvent& e) override
    {
        if (e.mods.isRightButtonDown())
            m_dropDown.showPopup();
    }

    void lookAndFeelChanged() override { m_dropDown.setLookAndFeel(&getLookAndFeel()); }

    VantorEnumDropDown<E, ValueMessage, ArrayMessage> m_dropDown;
};
