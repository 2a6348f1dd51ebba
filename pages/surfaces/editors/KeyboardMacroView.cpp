/*
 * Edits the keystrokes of one macro key and sends them as a whole array. m_entries holds the data,
 * while m_shownRows holds components just for rows near the visible part or being edited; the
 * entry row below them takes the next keystroke. An arriving array goes into m_entries and from
 * there to the components through UpdateShownRows. A user's edit runs the other way, through
 * StoreRow into m_entries and then SendKeypressData. Edits are held back until the array of the
 * key set by SetKeyPath has arrived; clearing everything is not.
 */
#include "KeyboardMacroView.h"

#include "CoreValueBounds.h"
#include "FontNames.h"
#include "LayerConfigConstants.h"
#include "UsKeyboardLayout.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"

KeyboardMacroView::KeyboardMacroView(CommsManager& comms, const VantorOrvoStyleManager& styles)
    : m_comms(comms), m_styles(styles),
      m_font(styles.GetFont(VantorOrvo::FontNames::RobotoRegular).withPointHeight(12.0f)),
      m_subscription(comms, [this](const TargetedPayload& payload) { ProcessKeyCommandArray(payload); })
{
    m_viewport.setScrollBarsShown(true, false, false, false);
    m_viewport.setScrollBarThickness(kScrollBarThickness);
    auto& scrollBar = m_viewport.getVerticalScrollBar();
    scrollBar.setColour(juce::ScrollBar::backgroundColourId, juce::Colours::transparentBlack);
    scrollBar.setColour(juce::ScrollBar::trackColourId,
                        LayerConfigConstants::kcCommandSelectionScrollbarTrackColour);
    scrollBar.setColour(juce::ScrollBar::thumbColourId,
                        LayerConfigConstants::kcCommandSelectionScrollbarThumbColour);
    // The false leaves ownership of the container with the view, which holds it as a member.
    m_viewport.setViewedComponent(&m_rowsContainer, false);
    // Scrolling brings in components for rows coming into sight; without a refresh, those already
    // shown keep their contents.
    m_viewport.onVisibleAreaChanged = [this] { UpdateShownRows(false); };
    addAndMakeVisible(m_viewport);

    m_clearAllButton.addListener(this);
    addAndMakeVisible(m_clearAllButton);

    setWantsKeyboardFocus(true);
    setAlwaysOnTop(true);
}

KeyboardMacroView::~KeyboardMacroView()
{
    m_clearAllButton.removeListener(this);
    // Payloads and scroll callbacks both end in UpdateShownRows, so they are cut off before the
    // rows they work on are destroyed.
    m_subscription.Drop();
    m_viewport.onVisibleAreaChanged = nullptr;
    m_shownRows.clear();
    m_entryRow.reset();
}

KeyboardMacroRow& KeyboardMacroView::EntryRow()
{
    // Built on first need rather than with the view: the view is built with the key editor, which
    // exists for the whole run, and a text field anywhere keeps the framework's desktop mouse
    // timer waking the idle client ten times a second.
    if (m_entryRow == nullptr)
    {
        m_entryRow = std::make_unique<KeyboardMacroRow>(m_styles);
        m_entryRow->setWantsKeyboardFocus(true);
        m_entryRow->GetDelayField().setVisible(false);
        m_entryRow->GetClearButton().setVisible(false);
        // SendKeypressData reads the stroke straight from the entry row. It is not added to
        // m_entries here; it becomes a row once an array containing it arrives.
        m_entryRow->m_changeCallback = [this] { SendKeypressData(); };
        m_rowsContainer.addAndMakeVisible(*m_entryRow);
        UpdateEntryRowState();
        resized();
    }
    return *m_entryRow;
}

juce::String KeyboardMacroView::KeyCommandPath() const
{
    return m_keyPath.Extend("KeyCommand").Extend("KeyCommandArray").GetPath();
}

void KeyboardMacroView::SetKeyPath(const VantorOrvoVmPath& keyPath)
{
    m_keyPath = keyPath;
    // Cleared before subscribing, so that an array delivered during the Subscribe call would still
    // be counted as arrived.
    m_arrayArrived = false;
    ClearRows();
    // Letting go of a key needs no entry row; pointing at one does.
    if (m_entryRow != nullptr || !keyPath.IsEmpty())
        EntryRow().ResetRow();
    UpdateEntryRowState();
    resized();

    if (keyPath.IsEmpty())
        m_subscription.Drop();
    else
        m_subscription.Subscribe(KeyCommandPath());
}

void KeyboardMacroView::ClearRows()
{
    // Both lists must go together: the index in a shown row points into m_entries, and StoreRow
    // uses it without a range check.
    m_entries.clear();
    m_shownRows.clear();
}

KeyboardMacroRow* KeyboardMacroView::GetRow(int index) const noexcept
{
    // Searches the components, not the entries, so an existing row that is out of sight can give
    // null.
    for (const auto& shown : m_shownRows)
        if (shown.index == index)
            return shown.row.get();
    return nullptr;
}

void KeyboardMacroView::AppendKeypress(const Vantor::KeyStroke& stroke, int delayMs)
{
    if (GetNumRows() >= m_rowLimit)
        return;

    AddRow(stroke, delayMs);
    // Makes the container one row taller, which scrolls to the new end and creates the components
    // now needed there.
    resized();
}

void KeyboardMacroView::AddRow(const Vantor::KeyStroke& stroke, int delayMs)
{
    // A stroke with key code 0 stands for no key and adds no row, so an arriving array can yield
    // fewer rows than it has commands.
    if (GetNumRows() >= m_rowLimit || stroke.keyCode == 0)
        return;
    m_entries.push_back({stroke, delayMs, true});
}

void KeyboardMacroView::UpdateShownRows(bool refresh)
{
    const auto count = GetNumRows();
    const auto top = m_viewport.getViewPositionY();
    // The range runs from first up to but not including end. If rows were 30 high with 2 kept
    // beyond sight, a view 100 high scrolled to 300 would cover rows 8 to 15.
    const auto first = juce::jmax(0, top / kRowHeight - kRowsBeyondSight);
    const auto end =
        juce::jmin(count, (top + m_viewport.getMaximumVisibleHeight()) / kRowHeight + 1 + kRowsBeyondSight);

    // A row being edited keeps its component wherever it has scrolled to, so that its field
    // keeps the keyboard focus and what is being typed.
    const auto keeps = [first, end, count](const ShownRow& shown)
    {
        // The index is checked against count too, so a focused row whose entry has been removed is
        // let go.
        return (shown.index >= first && shown.index < end) ||
               (shown.index < count && shown.row->hasKeyboardFocus(true));
    };

    std::vector<std::unique_ptr<KeyboardMacroRow>> spare;
    std::vector<bool> covered((size_t)juce::jmax(0, end - first), false);
    for (auto it = m_shownRows.begin(); it != m_shownRows.end();)
    {
        if (keeps(*it))
        {
            // A focused row kept outside the range has no slot in covered, and marking it would
            // write out of bounds.
            if (it->index >= first && it->index < end)
                covered[(size_t)(it->index - first)] = true;
            if (refresh)
                ShowEntry(*it->row, it->index, true);
            ++it;
        }
        else
        {
            // Components that left the range are set aside for rows entering it, so scrolling
            // mostly reuses text fields instead of building new ones.
            spare.push_back(std::move(it->row));
            it = m_shownRows.erase(it);
        }
    }

    for (int index = first; index < end; ++index)
    {
        if (covered[(size_t)(index - first)])
            continue;
        std::unique_ptr<KeyboardMacroRow> row;
        if (!spare.empty())
        {
            row = std::move(spare.back());
            spare.pop_back();
        }
        else
        {
            row = std::make_unique<KeyboardMacroRow>(m_styles);
            auto* made = row.get();
            // Captures the component, not its index, because the component may later show another
            // row; StoreRow finds the present index. Storing has to come first, since
            // SendKeypressData reads m_entries.
            made->m_changeCallback = [this, made]
            {
                StoreRow(*made);
                SendKeypressData();
            };
            // Before the entry row, which stays last among the rows' components.
            m_rowsContainer.addAndMakeVisible(
                made,
                m_entryRow != nullptr ? m_rowsContainer.getIndexOfChildComponent(m_entryRow.get()) : -1);
        }
        ShowEntry(*row, index, false);
        m_shownRows.push_back({std::move(row), index});
    }
    // Components left over are dropped with `spare`.
}

void KeyboardMacroView::ShowEntry(KeyboardMacroRow& row, int index, bool sameRow)
{
    const auto& entry = m_entries[(size_t)index];
    // A component handed to another row forgets the modifiers held over the one before.
    if (!sameRow)
        row.ResetRow();
    // Stored without notification; otherwise merely showing an entry would send the array back.
    row.SetMacro(entry.stroke, entry.delayMs, false);
    if (row.GetDelayField().isVisible() != entry.delayShown)
    {
        // The row itself paints the "ms" beside the number when the delay field is visible, so it
        // must be repainted with the change.
        row.GetDelayField().setVisible(entry.delayShown);
        row.repaint();
    }
    row.setBounds(0, index * kRowHeight, juce::jmax(m_rowsContainer.getWidth() - 4, 0), kRowHeight);
}

void KeyboardMacroView::StoreRow(const KeyboardMacroRow& row)
{
    // Finds the entry by the component's address. A row that is not among the shown ones changes
    // nothing.
    for (const auto& shown : m_shownRows)
        if (shown.row.get() == &row)
        {
            auto& entry = m_entries[(size_t)shown.index];
            entry.stroke = row.GetKeystroke().value_or(Vantor::KeyStroke{});
            entry.delayMs = row.GetDelay();
            return;
        }
}

void KeyboardMacroView::SendKeypressData()
{
    // Rows shown before this key's own array arrived belong to no key yet.
    if (!m_arrayArrived || m_keyPath.IsEmpty())
        return;

    Vantor::ZelProperties::ZelKeyCommandArray array;
    const auto add = [&array](const Vantor::KeyStroke& stroke, int delay)
    {
        auto* command = array.add_m_value();
        command->set_m_modifiers(stroke.modifiers);
        // The platform key code travels in this field, the one ProcessKeyCommandArray reads back.
        command->set_m_macscancode(stroke.platformKeyCode);
        command->set_m_pcscancode(-1);
        command->set_m_msdelaybefore(delay);
    };

    const auto count = juce::jmin(GetNumRows(), m_rowLimit);
    for (int i = 0; i < count; ++i)
    {
        const auto& entry = m_entries[(size_t)i];
        // Blank entries are left out, so clearing the middle one of three rows sends two commands.
        // Entry 0 goes out with delay 0 whatever it holds: delays of 50 and 100 are sent as 0 and
        // 100.
        if (entry.stroke.keyCode != 0)
            add(entry.stroke, i == 0 ? 0 : entry.delayMs);
    }
    // A stroke waiting in the entry row is sent last, provided the limit leaves room for it.
    if (GetNumRows() < m_rowLimit && m_entryRow != nullptr)
    {
        const auto& stroke = m_entryRow->GetKeystroke();
        if (stroke.has_value() && stroke->keyCode != 0)
            add(*stroke, m_entryRow->GetDelay());
    }

    m_comms.SendValueChangedMsg(
        KeyCommandPath(), std::make_unique<Vantor::ZelProperties::ZelKeyCommandArray>(std::move(array)));
}

void KeyboardMacroView::ProcessKeyCommandArray(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelKeyCommandArray array;
    // A body that cannot be parsed leaves the entries, the entry row and m_arrayArrived as they
    // were.
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, array))
        return;

    m_arrayArrived = true;
    // A stroke sent from the entry row should now be in the array; if it stayed here too, the next
    // edit would send it twice.
    EntryRow().ResetRow();

    const auto n = VantorOrvo::CoreValueBounds::ListSize(array.m_value_size(), payload, m_comms,
                                                         "the keyboard macro", m_rowLimit);
    const auto rowsBefore = GetNumRows();
    // Shrinking happens here, growing in the loop through AddRow: with 5 entries and 3 commands
    // two are cut, with 2 entries and 4 commands two are overwritten and up to two added.
    if (rowsBefore > n)
        m_entries.resize((size_t)n);

    // Only the entries change here; the components in sight follow once the whole array is in.
    for (int i = 0; i < n; ++i)
    {
        const auto& command = array.m_value(i);
        const auto stroke =
            Vantor::UsKeyboardLayout::StrokeFromScanCode(command.m_macscancode(), command.m_modifiers());
        if (i < GetNumRows())
        {
            m_entries[(size_t)i].stroke = stroke;
            m_entries[(size_t)i].delayMs = command.m_msdelaybefore();
        }
        else
        {
            AddRow(stroke, command.m_msdelaybefore());
        }
        // Nothing comes before the first keystroke, so its delay is hidden, in line with
        // SendKeypressData sending 0 for it.
        if (i == 0 && !m_entries.empty())
            m_entries.front().delayShown = false;
    }
    // Skipped when the number of rows is unchanged, as the rows then keep their places and just
    // their contents need refreshing.
    if (GetNumRows() != rowsBefore || n == 0)
        resized();
    // Needed even after resized, which leaves the contents of rows already shown untouched.
    UpdateShownRows(true);

    UpdateEntryRowState();
}

void KeyboardMacroView::ModifierKeysChangedElsewhere(const juce::ModifierKeys& modifiers)
{
    // Each row acts only while its own command field has the focus.
    for (const auto& shown : m_shownRows)
        shown.row->modifierKeysChanged(modifiers);
    if (m_entryRow != nullptr)
        m_entryRow->modifierKeysChanged(modifiers);
}

void KeyboardMacroView::UpdateEntryRowState()
{
    if (m_entryRow == nullptr)
        return;

    auto& field = m_entryRow->GetCommandField();
    // The same limit test as in SendKeypressData, so the entry row is disabled when its stroke
    // would not be sent.
    if (GetNumRows() < m_rowLimit)
    {
        m_entryRow->setEnabled(true);
        field.setTextToShowWhenEmpty(kEntryPlaceholder, VarnixGUICommon::kSettingsLabelFontColour);
    }
    else
    {
        m_entryRow->setEnabled(false);
        field.setTextToShowWhenEmpty(kLimitPlaceholder,
                                     VarnixGUICommon::kSettingsLabelFontColour.darker(0.4f));
    }
    field.repaint();
}

void KeyboardMacroView::buttonClicked(juce::Button* button)
{
    if (button != &m_clearAllButton)
        return;

    ClearRows();
    auto& entryRow = EntryRow();
    entryRow.ResetRow();
    resized();
    // JUCE expects a component to be showing when it grabs the focus. The entry row passes the
    // focus on to its command field, ready for a new first keystroke.
    if (entryRow.isShowing())
        entryRow.grabKeyboardFocus();

    // The user's explicit choice for this key: sent even before its array arrived.
    if (!m_keyPath.IsEmpty())
        m_comms.SendValueChangedMsg(KeyCommandPath(),
                                    std::make_unique<Vantor::ZelProperties::ZelKeyCommandArray>());
}

void KeyboardMacroView::focusGained(juce::Component::FocusChangeType cause)
{
    // First step of a chain: the view hands a direct focus request to the entry row, and that row
    // hands it to its command field.
    if (cause == juce::Component::focusChangedDirectly && m_entryRow != nullptr && m_entryRow->isShowing())
        m_entryRow->grabKeyboardFocus();
}

void KeyboardMacroView::visibilityChanged()
{
    // Being shown is the first real need for the entry row, so it is built by now if SetKeyPath
    // has not done so.
    if (isVisible())
        EntryRow();
}

void KeyboardMacroView::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto buttonHeight = juce::jmin(h, kRowHeight);
    const auto buttonWidth = juce::jmin(w, 100);
    m_clearAllButton.setBounds(w - buttonWidth, h - buttonHeight, buttonWidth, buttonHeight);
    const auto h2 = h - buttonHeight;

    // Leaves 21 pixels above for the column headers drawn in paint and 10 between the rows and the
    // clear button.
    m_viewport.setBounds(0, 21, w, juce::jmax(h2 - 31, 0));

    // Has to be read before setSize, as the comparison below decides whether the list has grown.
    const auto oldHeight = m_rowsContainer.getHeight();
    const auto containerWidth = juce::jmax(m_viewport.getWidth() - kScrollBarThickness, 0);
    // One row more than there are entries, for the entry row at the bottom.
    const auto containerHeight = kRowHeight * (GetNumRows() + 1);
    m_rowsContainer.setSize(containerWidth, containerHeight);

    if (m_entryRow != nullptr)
        m_entryRow->setBounds(0, kRowHeight * GetNumRows(), juce::jmax(containerWidth - 4, 0), kRowHeight);

    // Growth scrolls to the end so that the entry row stays in sight; when the list shrinks, no
    // scrolling is asked for here.
    if (containerHeight > oldHeight)
        m_viewport.setViewPosition(0, juce::jmax(0, containerHeight - m_viewport.getMaximumVisibleHeight()));
    UpdateShownRows(false);
    // UpdateShownRows without a refresh places just the rows it newly fills, so those kept get
    // their new width here.
    for (const auto& shown : m_shownRows)
        shown.row->setBounds(0, shown.index * kRowHeight, juce::jmax(containerWidth - 4, 0), kRowHeight);
}

void KeyboardMacroView::RowsViewport::visibleAreaChanged(const juce::Rectangle<int>&)
{
    // The view empties the callback while it is being destroyed, so it may be unset here.
    if (onVisibleAreaChanged)
        onVisibleAreaChanged();
}

void KeyboardMacroView::paint(juce::Graphics& g)
{
    const auto x = m_viewport.getX();
    const auto w = m_viewport.getWidth();
    // The last 80 pixels are kept free of headers. With w at 500, columns is 420: "Delay" gets 60
    // pixels from x + 4 and "Keyboard Command" 356 from x + 64.
    const auto columns = juce::jmax(w - 80, 0);
    const auto a = juce::jmin(columns, 64);

    g.setFont(m_font);
    const auto header = [&g, this](const juce::String& text, int hx, int hw)
    {
        g.setColour(VarnixGUICommon::kSettingsLabelFontColour);
        g.drawText(text, hx, 0, hw, 12, juce::Justification::bottomLeft, false);
        g.setColour(LayerConfigConstants::kSettingsDividingLineColour);
        g.fillRect(hx, 12, (int)std::ceil(m_font.getStringWidthFloat(text)), 1);
    };
    header("Delay", x + 4, juce::jmax(a - 4, 0));
    header("Keyboard Command", x + a, columns - a);
}
