/*
 * Shows a track's plug-in names as clickable rows in a scrolling view and keeps them in step with
 * values held by the core. Payloads arrive in ProcessPayload, are told apart by the ids stored at
 * registration, and update the validity, an index or the row list. A click goes the other way: the
 * row calls back into the list, which sends an index and changes none of its own state, so
 * highlight and dot move when the core reports the new value. The indexes are stored apart from
 * the rows, so they may arrive before the strings do.
 */
#include "CollapsedPluginList.h"

#include "CommsManager.h"
#include "CoreValueBounds.h"
#include "PluginMixerConstants.h"
#include "StripPicture.h"
#include "VantorOrvoBaseWidget.h"

#include <BinaryData.h>

namespace PMC = PluginMixerConstants;

// The icon takes half the image's pixel size by integer division, so a 24 by 24 image would give a
// 12 by 12 dot. Both buttons report the row index given here, which stays fixed for the row's
// life.
CollapsedPluginListItem::CollapsedPluginListItem(int rowIndex, const juce::String& text,
                                                 const juce::Image& dot, Action select, Action makePrimary)
    : m_icon(0, 0, dot.getWidth() / 2, dot.getHeight() / 2), m_select(std::move(select)),
      m_makePrimary(std::move(makePrimary)), m_dot(dot, 4, false, 0.0f, 1.0f, true, juce::String()),
      m_name(text), m_rowIndex(rowIndex)
{
    m_dot.SetFrameConfig(VantorImageButton::Toggle);
    m_dot.SetClickBehaviour(Vantor::Buttons::PressRelease);
    m_dot.setMouseCursor(juce::MouseCursor::PointingHandCursor);
    m_dot.onClick = [this] { m_makePrimary(m_rowIndex); };
    addAndMakeVisible(m_dot);

    // The toggle state marks the visible plug-in, so a click must not flip it; UpdateListSelection
    // sets it from the core's index.
    m_name.setClickingTogglesState(false);
    m_name.setMouseCursor(juce::MouseCursor::PointingHandCursor);
    m_name.onClick = [this] { m_select(m_rowIndex); };
    addAndMakeVisible(m_name);
}

// The bottom pixel of the row stays free as a gap. A row 53 wide and 21 high has a 14-pixel dot
// column and 20 usable pixels of height, so the name starts at x 16 and is 37 wide. The clamps
// keep the name's size from going negative in a tiny row.
void CollapsedPluginListItem::resized()
{
    const int column = juce::jmin(getWidth(), 14);
    const int usable = juce::jmax(getHeight(), 1) - 1;
    m_dot.setBounds((column - m_icon.getWidth()) / 2, (usable - m_icon.getHeight()) / 2, m_icon.getWidth(),
                    m_icon.getHeight());
    m_name.setBounds(column + 2, 0, juce::jmax(getWidth() - column - 2, 0), usable);
}

//==============================================================================
CollapsedPluginList::CollapsedPluginList(const VantorOrvoVmPath& slotPath, CommsManager& comms,
                                         const juce::Font& font)
    : juce::Viewport(juce::String()), m_comms(comms),
      m_listPath(slotPath.Extend("CollapsedTrackPluginsList")), m_font(font),
      m_look(m_font, PMC::VantorOrvoLinkTextColour, PMC::PluginTextOffColour)
{
    m_selectedPath = m_listPath.Extend("SelectedIndexValue");
    m_primaryPath = m_listPath.Extend("TrackPrimaryIndex.IntValue");
    // Decoded when a row first draws it.
    m_dot =
        StripPicture::FromPng(BinaryData::Strip_PluginListDot_png, BinaryData::Strip_PluginListDot_pngSize);

    m_outputValidId = m_comms.RegisterForNotifications(this, m_listPath.Extend("OutputValid"));
    m_visibleId = m_comms.RegisterForNotifications(this, m_listPath.Extend("VisibleIndexValue"));
    m_primaryId = m_comms.RegisterForNotifications(this, m_primaryPath);
    m_selectedId = m_comms.RegisterForNotifications(this, m_selectedPath);
    m_stringsId = m_comms.RegisterForNotifications(this, m_listPath.Extend("DisplayStringsList"));

    // False leaves ownership of the content here: it is a member, so the viewport must not delete
    // it.
    setViewedComponent(&m_content, false);
    // Rows show only once the core says the list is valid.
    m_content.setVisible(false);
    setViewportIgnoreDragFlag(true);
    setScrollOnDragMode(juce::Viewport::ScrollOnDragMode::never);
    setScrollBarsShown(true, false, false, false);
    setScrollBarThickness(kScrollBarThickness);

    m_look.m_justification = juce::Justification::centredLeft;
    m_look.m_highlightColour = PMC::PluginListBgHoverColour;
    m_look.m_textInsets = juce::BorderSize<int>(0, 4, 0, 0);
    m_look.setColour(juce::ScrollBar::thumbColourId, PMC::PluginListScrollbarColour);
    UpdateSelectedTextColour();
    setLookAndFeel(&m_look);
}

// The look is detached first because it is a member and is destroyed before the Viewport base.
// Rows leave the content before they are deleted, and the viewport lets go of the content while
// that member still exists.
CollapsedPluginList::~CollapsedPluginList()
{
    setLookAndFeel(nullptr);
    m_comms.UnregisterForNotifications(this);
    m_content.removeAllChildren();
    m_rows.clear();
    setViewedComponent(nullptr, false);
}

void CollapsedPluginList::resized()
{
    juce::Viewport::resized();
    UpdateListLayout();
}

void CollapsedPluginList::ProcessPayload(const TargetedPayload& payload)
{
    const auto id = payload.m_targetId;
    if (id == m_outputValidId)
    {
        Vantor::ZelProperties::ZelProperty_OutputValidity message;
        // Any value but 2 hides the content. Other payloads are still applied meanwhile, so the
        // rows are current when they show again.
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            m_content.setVisible((int)message.m_value() == 2);
    }
    else if (id == m_visibleId || id == m_primaryId || id == m_selectedId)
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        const int value = message.m_value();
        if (id == m_visibleId)
        {
            // A negative visible index is dropped and the last highlight stays, unlike the primary
            // index, where -1 is accepted and clears the dots.
            if (value < 0 || value == m_visibleIndex)
                return;
            m_visibleIndex = value;
            UpdateListSelection();
        }
        else if (id == m_primaryId)
        {
            if (value == m_primaryIndex)
                return;
            m_primaryIndex = value;
            UpdateTrackPrimarySelection();
        }
        else
        {
            // This index decides whether a click needs sending and, by its sign, the text colour;
            // it moves no highlight.
            m_selectedIndex = value;
            const bool hasSelection = value >= 0;
            if (hasSelection != m_hasSelection)
            {
                m_hasSelection = hasSelection;
                UpdateSelectedTextColour();
            }
        }
    }
    else if (id == m_stringsId)
    {
        juce::StringArray strings;
        // A failed parse or an empty list leaves the old rows in place, and a list equal to the
        // current one keeps its row objects.
        if (!VantorOrvo::CoreValueBounds::ParseStrings(payload, m_comms, strings, kMaxRows) ||
            strings.isEmpty())
            return;
        if (strings != m_strings)
            RebuildRows(strings);
    }
}

// Fresh rows start with both toggles off, so highlight and dot are applied again from the stored
// indexes even though those have not changed. Layout has to come first, because
// UpdateListSelection reads the row bounds to scroll.
void CollapsedPluginList::RebuildRows(const juce::StringArray& strings)
{
    m_strings = strings;
    m_content.removeAllChildren();
    m_rows.clear();
    for (int i = 0; i < m_strings.size(); ++i)
    {
        auto* row = m_rows.add(new CollapsedPluginListItem(
            i, m_strings[i], m_dot, [this](int index) { Select(index); },
            [this](int index) { MakePrimary(index); }));
        m_content.addAndMakeVisible(*row);
    }
    UpdateListLayout();
    UpdateListSelection();
    UpdateTrackPrimarySelection();
}

// Width is given up for the scroll bar only when the rows are taller than the view. Ten rows need
// 210 pixels, so in a view 60 wide and 100 high each row is 60 - 5 - 2 = 53 wide. An empty list
// still gets the height of one row.
void CollapsedPluginList::UpdateListLayout()
{
    const int total = juce::jmax(m_rows.size(), 1) * kRowHeight;
    const int allowance = getHeight() < total ? kScrollBarThickness : 0;
    const int width = juce::jmax(0, getWidth() - allowance - 2);
    m_content.setSize(width, total);
    for (int i = 0; i < m_rows.size(); ++i)
    {
        const int top = i * kRowHeight;
        m_rows[i]->setBounds(0, top, width, juce::jmin(kRowHeight, total - top));
    }
}

void CollapsedPluginList::UpdateListSelection()
{
    for (auto* row : m_rows)
    {
        const bool visible = row->GetRowIndex() == m_visibleIndex;
        row->GetName().setToggleState(visible, juce::dontSendNotification);
        if (!visible)
            continue;

        // Only existing rows: an index beyond the list scrolls nowhere.
        const auto view = getViewArea();
        const auto bounds = row->getBounds();
        // Keeps a 10-pixel margin around the visible row. In a view 100 high at the top, row 6
        // spans 126 to 147, past 90, so the view moves to 147 - 100 + 10 = 57. For row 0 the
        // target is -10, which Viewport limits to 0.
        if (bounds.getY() < view.getY() + kScrollMargin)
            setViewPosition(bounds.getX(), bounds.getY() - kScrollMargin);
        else if (bounds.getBottom() > view.getBottom() - kScrollMargin)
            setViewPosition(view.getX(), bounds.getBottom() - view.getHeight() + kScrollMargin);
    }
}

// Row indexes start at 0, so a primary index of -1 matches no row and clears the marked dot. Dots
// already in the right state are skipped; for the others the images are updated after the toggle
// state has changed.
void CollapsedPluginList::UpdateTrackPrimarySelection()
{
    for (auto* row : m_rows)
    {
        auto& dot = row->GetDot();
        const bool primary = row->GetRowIndex() == m_primaryIndex;
        if (dot.getToggleState() == primary)
            continue;
        dot.setToggleState(primary, juce::dontSendNotification);
        dot.SetFrameConfig(dot.GetFrameConfig());
        dot.UpdateImages();
    }
}

// The "on" text colour applies to the toggled name, which is the visible row, and depends on
// whether the core reports a selection. Changing a look's colour does not redraw anything, hence
// the repaint.
void CollapsedPluginList::UpdateSelectedTextColour()
{
    m_look.setColour(juce::TextButton::textColourOnId,
                     m_hasSelection ? PMC::VantorOrvoLinkTextColour : PMC::PluginListCurrentItemColour);
    repaint();
}

// The stored index is not changed here, so until the core reports the new one, a repeated click
// sends again.
void CollapsedPluginList::Select(int rowIndex)
{
    if (rowIndex != m_selectedIndex)
        SendInt(m_selectedPath, rowIndex);
}

// Clicking the dot of the primary row sends -1 to clear it; clicking row 2 while another row is
// primary sends 2. The decision rests on the dot's state, which follows the last index the core
// reported.
void CollapsedPluginList::MakePrimary(int rowIndex)
{
    const bool isPrimary =
        juce::isPositiveAndBelow(rowIndex, m_rows.size()) && m_rows[rowIndex]->GetDot().getToggleState();
    SendInt(m_primaryPath, isPrimary ? -1 : rowIndex);
}

void CollapsedPluginList::SendInt(const juce::String& path, int value)
{
    auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_Int32>();
    message->set_m_value(value);
    m_comms.SendValueChangedMsg(path, std::move(message));
}
