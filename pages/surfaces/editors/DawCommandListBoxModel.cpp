/*
 * Fills the list box from two subscriptions: one below the page path brings the names, one below
 * the key path brings the selected index. User picks leave through SendSelectedRow, and
 * m_applyingCoreIndex keeps a selection made by ProcessCommandIndex from going out the same way.
 * An index is checked against the names held at the moment it arrives.
 */
#include "DawCommandListBoxModel.h"

#include "FontNames.h"
#include "LayerConfigConstants.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"

namespace
{
/** Covers a row of the list and hands it the left button's events only, so
    that middle and right presses neither select nor send anything. */
class LeftButtonRow : public juce::Component
{
public:
    void mouseDown(const juce::MouseEvent& e) override { Forward(e, &juce::Component::mouseDown); }
    // A release ends only a press that was let through.
    void mouseUp(const juce::MouseEvent& e) override
    {
        if (auto* row = getParentComponent())
            row->mouseUp(e.getEventRelativeTo(row));
    }
    void mouseDrag(const juce::MouseEvent& e) override { Forward(e, &juce::Component::mouseDrag); }
    void mouseDoubleClick(const juce::MouseEvent& e) override
    {
        Forward(e, &juce::Component::mouseDoubleClick);
    }

private:
    void Forward(const juce::MouseEvent& e, void (juce::Component::*handler)(const juce::MouseEvent&))
    {
        // The list box makes this component a child of its own row component, so the parent is
        // what does the selecting and needs the position in its own coordinates.
        auto* row = getParentComponent();
        if (row != nullptr && e.mods.isLeftButtonDown())
            (row->*handler)(e.getEventRelativeTo(row));
    }
};
} // namespace

DawCommandListBoxModel::DawCommandListBoxModel(juce::ListBox& listBox, CommsManager& comms,
                                               const VantorOrvoStyleManager& styles)
    : m_listBox(listBox), m_comms(comms),
      m_rowFont(styles.GetFont(VantorOrvo::FontNames::RobotoRegular).withPointHeight(12.0f)),
      m_listSubscription(comms, [this](const TargetedPayload& payload) { ProcessCommandNames(payload); }),
      m_indexSubscription(comms, [this](const TargetedPayload& payload) { ProcessCommandIndex(payload); })
{
}

DawCommandListBoxModel::~DawCommandListBoxModel()
{
    // Both callbacks capture this, so the subscriptions end before the members they use are
    // destroyed.
    m_listSubscription.Drop();
    m_indexSubscription.Drop();
}

void DawCommandListBoxModel::SetPagePath(const VantorOrvoVmPath& pagePath)
{
    if (pagePath.IsEmpty())
        m_listSubscription.Drop();
    else
        m_listSubscription.Subscribe(pagePath.Extend(kStrPathToDawCommandListExtension).GetPath());
}

void DawCommandListBoxModel::SetKeyPath(const VantorOrvoVmPath& keyPath)
{
    // Kept as well as subscribed, because SendSelectedRow builds its target from it; an empty path
    // therefore stops sending too.
    m_keyPath = keyPath;
    if (keyPath.IsEmpty())
        m_indexSubscription.Drop();
    else
        m_indexSubscription.Subscribe(
            keyPath.Extend(kStrVantorOrvoVmPathPostFixForDawCommandIndex).GetPath());
}

int DawCommandListBoxModel::getNumRows()
{
    return m_commandNames.size();
}

void DawCommandListBoxModel::paintListBoxItem(int rowNumber, juce::Graphics& g, int width, int height,
                                              bool rowIsSelected)
{
    g.setFont(m_rowFont);
    const auto name = m_commandNames[rowNumber]; // empty outside the names
    if (rowIsSelected)
    {
        g.setColour(LayerConfigConstants::kDropDownMenuFontColour);
        // The dot spans x 0 to 5 and the text starts at 9; in a row 25 high the dot's top is at
        // (25 - 5) / 2 = 10.
        g.fillEllipse(0.0f, (float)(height - 5) / 2.0f, 5.0f, 5.0f);
        g.drawText(name, 9, 0, width - 9, height, juce::Justification::left, true);
    }
    else
    {
        g.setColour(VarnixGUICommon::kSettingsLabelFontColour);
        g.drawText(name, 0, 0, width, height, juce::Justification::left, true);
    }
}

void DawCommandListBoxModel::SendSelectedRow()
{
    if (m_keyPath.IsEmpty())
        return;
    auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_Int32>();
    // The list box reports -1 when no row is selected, and that goes out unchanged.
    message->set_m_value(m_listBox.getSelectedRow(0));
    m_comms.SendValueChangedMsg(m_keyPath.Extend(kStrVantorOrvoVmPathPostFixForDawCommandIndex).GetPath(),
                                std::move(message));
}

void DawCommandListBoxModel::listBoxItemClicked(int, const juce::MouseEvent&)
{
    // A click on the row already selected changes no selection, so selectedRowsChanged stays
    // silent and this call sends the pick.
    SendSelectedRow();
}

void DawCommandListBoxModel::selectedRowsChanged(int lastRowSelected)
{
    // A negative row means the selection was cleared, which is not a pick.
    if (lastRowSelected >= 0 && !m_applyingCoreIndex)
        SendSelectedRow();
}

void DawCommandListBoxModel::ProcessCommandNames(const TargetedPayload& payload)
{
    if (!VantorOrvoBaseWidget::ParseStringArrayBody(payload, m_commandNames, m_comms))
        return;

    // The list box keeps its own row count and asks getNumRows again only when told to update.
    m_listBox.updateContent();
}

juce::Component* DawCommandListBoxModel::refreshComponentForRow(int, bool, juce::Component* existing)
{
    // The list box owns the returned component, and as a LeftButtonRow holds no row data, an
    // existing one serves whichever row it is handed back for.
    return existing != nullptr ? existing : new LeftButtonRow();
}

void DawCommandListBoxModel::ProcessCommandIndex(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Int32 message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;

    // selectRow calls selectedRowsChanged before it returns, so the flag must cover both branches;
    // the setter restores it on leaving the scope.
    const juce::ScopedValueSetter<bool> applying(m_applyingCoreIndex, true);
    const auto row = message.m_value();
    // With three names, 0 to 2 select a row, while -1 or 3 clears the selection. The first true
    // keeps the list from scrolling.
    if (juce::isPositiveAndBelow(row, m_commandNames.size()))
        m_listBox.selectRow(row, true, true);
    else
        m_listBox.deselectAllRows();
    m_listBox.repaint();
}
