/*
 * Shows a string array as rows and keeps the selection in step with a 0-based index. A row's id is
 * its index plus 1 throughout: both payload handlers add 1, and a pick takes it off again before
 * sending. Selections made from payloads send no notification, so they do not come back as picks.
 */
#include "VantorDropDownStringList.h"

VantorDropDownStringList::VantorDropDownStringList(const VantorOrvoVmPath& path, bool followValidity,
                                                   const juce::String& subPathLeaf,
                                                   const juce::String& listLeaf,
                                                   const juce::String& selectionLeaf,
                                                   CommsManager* commsManager)
    : VantorDropDownListBase(path, followValidity, subPathLeaf, commsManager),
      m_selectionPath(path.Extend(selectionLeaf).GetPath())
{
    // Both leaves lie below `path` itself, not below the base path that subPathLeaf extends.
    // m_selectionPath is built the same way, so a pick is written where the selection is read.
    AddBinding(path, listLeaf, [this](const TargetedPayload& p) { OnDropDownListContentsChanged(p); });
    AddBinding(path, selectionLeaf, [this](const TargetedPayload& p) { OnDropDownSelectionChanged(p); });
    onChange = [this] { OnLocalSelectionValueChanged(); };
}

VantorDropDownStringList::VantorDropDownStringList(const VantorOrvoVmPath& path, bool followValidity,
                                                   const VantorOrvoVmPath& listPath,
                                                   const juce::String& listLeaf,
                                                   const VantorOrvoVmPath& selectionPath,
                                                   const juce::String& selectionLeaf,
                                                   CommsManager* commsManager)
    : VantorDropDownListBase(path, followValidity, {}, commsManager),
      m_selectionPath(selectionPath.Extend(selectionLeaf).GetPath())
{
    AddBinding(listPath, listLeaf, [this](const TargetedPayload& p) { OnDropDownListContentsChanged(p); });
    AddBinding(selectionPath, selectionLeaf,
               [this](const TargetedPayload& p) { OnDropDownSelectionChanged(p); });
    onChange = [this] { OnLocalSelectionValueChanged(); };
}

VantorDropDownStringList::~VantorDropDownStringList()
{
    // The bindings call virtual handlers through `this`, so they are dropped before this part of
    // the object is gone.
    m_commsManager->UnregisterForNotifications(this);
}

void VantorDropDownStringList::OnDropDownListContentsChanged(const TargetedPayload& payload)
{
    juce::StringArray items;
    if (!ParseStringArrayBody(payload, items, *m_commsManager))
        return;

    // Clearing also drops the selection, so its id is noted first and set again once a non-empty
    // row with the same id is added.
    const auto selectedId = getSelectedId();
    clear(juce::dontSendNotification);
    // The custom rows come only with a non-empty array.
    if (items.isEmpty())
        return;

    AddFirstRow();
    int added = 0;
    const auto count = items.size();
    for (int i = 0; i < count; ++i)
    {
        const auto& text = items.getReference(i);
        if (text.isEmpty())
            continue;

        // Empty texts get no row but still use up an index: "A", "", "C" give ids 1 and 3, so
        // picking "C" sends 2, its place in the full array.
        const auto id = i + 1;
        addItem(text, id);
        if (id == selectedId)
            setSelectedId(id, juce::dontSendNotification);
        ++added;
        if (m_addSeparators && i != count - 1)
            addSeparator();
    }
    AddLastRow();

    // When all texts are empty, added stays 0 and the box is disabled, even if custom rows were
    // put in.
    setEnabled(added > 0);
    repaint();
}

void VantorDropDownStringList::OnDropDownSelectionChanged(const TargetedPayload& payload)
{
    // Index 2 selects id 3, while index -1 becomes id 0, which leaves nothing selected.
    Vantor::ZelProperties::ZelProperty_Int32 message;
    if (ParsePayloadBody(payload, message))
        setSelectedId(ItemIdOf(message.m_value()), juce::dontSendNotification);
}

void VantorDropDownStringList::OnLocalSelectionValueChanged()
{
    const auto id = getSelectedId();
    // Stops both 0, which means no selection, and the -1 of a custom row, since neither stands for
    // an index.
    if (id <= 0)
        return;

    auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_Int32>();
    message->set_m_value(id - 1);
    m_commsManager->SendValueChangedMsg(m_selectionPath, std::move(message));
}

void VantorDropDownStringList::OnSourceConnectionStateChanged(const TargetedPayload& payload)
{
    // Setting the colour makes the combo box build its text box again, which is how the visible
    // text takes it on.
    Vantor::ZelProperties::ZelProperty_Boolean message;
    if (ParsePayloadBody(payload, message))
        setColour(juce::ComboBox::textColourId,
                  message.m_value() ? m_colourWhenSourceTrue : m_colourWhenSourceFalse);
}
