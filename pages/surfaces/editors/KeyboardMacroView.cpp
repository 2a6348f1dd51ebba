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
    m_viewport.setViewedComponent(&m_rowsContainer, false);
    addAndMakeVisible(m_viewport);

    m_clearAllButton.addListener(this);
    addAndMakeVisible(m_clearAllButton);

    setWantsKeyboardFocus(true);
    setAlwaysOnTop(true);
}

KeyboardMacroView::~KeyboardMacroView()
{
    m_clearAllButton.removeListener(this);
    m_subscription.Drop();
    m_rows.clear();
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
    for (auto* row : m_rows)
        m_rowsContainer.removeChildComponent(row);
    m_rows.clear();
}

void KeyboardMacroView::AppendKeypress(const Vantor::KeyStroke& stroke, int delayMs)
{
    if (m_rows.size() >= m_rowLimit)
        return;

    AddRow(stroke, delayMs);
    resized();
}

void KeyboardMacroView::AddRow(const Vantor::KeyStroke& stroke, int delayMs)
{
    if (m_rows.size() >= m_rowLimit || stroke.keyCode == 0)
        return;
    auto* row = m_rows.add(std::make_unique<KeyboardMacroRow>(m_styles));
    row->SetMacro(stroke, delayMs, false);
    row->m_changeCallback = [this] { SendKeypressData(); };
    m_rowsContainer.addAndMakeVisible(row);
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
        command->set_m_macscancode(stroke.platformKeyCode);
        command->set_m_pcscancode(-1);
        command->set_m_msdelaybefore(delay);
    };

    const auto count = juce::jmin(m_rows.size(), m_rowLimit);
    for (int i = 0; i < count; ++i)
    {
        const auto& stroke = m_rows[i]->GetKeystroke();
        if (stroke.has_value() && stroke->keyCode != 0)
            add(*stroke, i == 0 ? 0 : m_rows[i]->GetDelay());
    }
    if (m_rows.size() < m_rowLimit && m_entryRow != nullptr)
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
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, array))
        return;

    m_arrayArrived = true;
    EntryRow().ResetRow();

    const auto n = VantorOrvo::CoreValueBounds::ListSize(array.m_value_size(), payload, m_comms,
                                                         "the keyboard macro", m_rowLimit);
    if (m_rows.size() > n)
    {
        while (m_rows.size() > n)
        {
            m_rowsContainer.removeChildComponent(m_rows.getLast());
            m_rows.removeLast();
        }
        resized();
    }

    // The rows are laid out once for the whole array: laid out after each new row, a macro of
    // the most rows took the message thread for a long while.
    const auto rowsBefore = m_rows.size();
    for (int i = 0; i < n; ++i)
    {
        const auto& command = array.m_value(i);
        const auto stroke =
            Vantor::UsKeyboardLayout::StrokeFromScanCode(command.m_macscancode(), command.m_modifiers());
        if (auto* row = m_rows[i])
            row->SetMacro(stroke, command.m_msdelaybefore(), false);
        else
            AddRow(stroke, command.m_msdelaybefore());
        if (i == 0 && !m_rows.isEmpty())
            m_rows[0]->GetDelayField().setVisible(false);
    }
    if (m_rows.size() != rowsBefore || n == 0)
        resized();

    UpdateEntryRowState();
}

void KeyboardMacroView::ModifierKeysChangedElsewhere(const juce::ModifierKeys& modifiers)
{
    // Each row acts only while its own command field has the focus.
    for (auto* row : m_rows)
        row->modifierKeysChanged(modifiers);
    if (m_entryRow != nullptr)
        m_entryRow->modifierKeysChanged(modifiers);
}

void KeyboardMacroView::UpdateEntryRowState()
{
    if (m_entryRow == nullptr)
        return;

    auto& field = m_entryRow->GetCommandField();
    if (m_rows.size() < m_rowLimit)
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
    if (entryRow.isShowing())
        entryRow.grabKeyboardFocus();

    // The user's explicit choice for this key: sent even before its array arrived.
    if (!m_keyPath.IsEmpty())
        m_comms.SendValueChangedMsg(KeyCommandPath(),
                                    std::make_unique<Vantor::ZelProperties::ZelKeyCommandArray>());
}

void KeyboardMacroView::focusGained(juce::Component::FocusChangeType cause)
{
    if (cause == juce::Component::focusChangedDirectly && m_entryRow != nullptr && m_entryRow->isShowing())
        m_entryRow->grabKeyboardFocus();
}

void KeyboardMacroView::visibilityChanged()
{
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

    m_viewport.setBounds(0, 21, w, juce::jmax(h2 - 31, 0));

    const auto oldHeight = m_rowsContainer.getHeight();
    const auto containerWidth = juce::jmax(m_viewport.getWidth() - kScrollBarThickness, 0);
    const auto containerHeight = kRowHeight * (m_rows.size() + 1);
    m_rowsContainer.setSize(containerWidth, containerHeight);

    const auto rowWidth = containerWidth - 4;
    int y = 0;
    for (auto* row : m_rows)
    {
        row->setBounds(0, y, rowWidth, kRowHeight);
        y += kRowHeight;
    }
    if (m_entryRow != nullptr)
        m_entryRow->setBounds(0, y, rowWidth, kRowHeight);

    if (containerHeight > oldHeight)
        m_viewport.setViewPosition(0, juce::jmax(0, containerHeight - m_viewport.getMaximumVisibleHeight()));
}

void KeyboardMacroView::paint(juce::Graphics& g)
{
    const auto x = m_viewport.getX();
    const auto w = m_viewport.getWidth();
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
