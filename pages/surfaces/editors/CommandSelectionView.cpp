/*
 * Lets the user choose what one customisable key does: a DAW command, a keyboard macro or nothing.
 * ConfigureForKey() binds the view to a key by pointing the function subscription, the command
 * list, the macro view and a fresh short label at that key's path. A press on a mode button only
 * sends a command; the buttons and panels change when the core's answer reaches ProcessFunction().
 * SetPagePath() feeds the shortcut drop-down, and SetControlList() supplies the keys that the
 * arrows step through. Close() ends both subscriptions, so reopening needs SetPagePath() and
 * ConfigureForKey() again.
 */
#include "CommandSelectionView.h"

#include "BinaryData.h"
#include "CoreValueBounds.h"
#include "DeckCustomisableKey.h"
#include "DeckUserKeyArea.h"
#include "FontNames.h"
#include "LayerConfigConstants.h"
#include "UsKeyboardLayout.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"

namespace
{
juce::Font RobotoRegular(const VantorOrvoStyleManager& styles, float pointHeight)
{
    return styles.GetFont(VantorOrvo::FontNames::RobotoRegular).withPointHeight(pointHeight);
}

std::unique_ptr<juce::Drawable> Arrow(const void* data, size_t size, float opacity)
{
    // The button draws copies of its images, so the opacity goes into the picture itself.
    auto drawable = juce::Drawable::createFromImageData(data, size);
    // Data that cannot be parsed as an image gives a null drawable, which is passed on as it is.
    // The recolouring matches pure white only, so other colours in the picture keep their own
    // opacity.
    if (drawable != nullptr)
        drawable->replaceColour(juce::Colours::white, juce::Colours::white.withAlpha(opacity));
    return drawable;
}

void SetUpArrow(juce::DrawableButton& arrow, const void* data, size_t size)
{
    const auto normal = Arrow(data, size, 0.33f);
    const auto over = Arrow(data, size, 0.66f);
    // setImages() copies the drawables, so the two local ones may be destroyed when this function
    // returns.
    arrow.setImages(normal.get(), over.get());
    for (const auto id :
         {juce::DrawableButton::backgroundColourId, juce::DrawableButton::backgroundOnColourId,
          juce::DrawableButton::textColourId, juce::DrawableButton::textColourOnId})
        arrow.setColour(id, juce::Colours::transparentBlack);
    // These ids come from different enums, so they are cast to int to give the braced list a
    // single element type.
    for (const int id : {(int)juce::TextButton::buttonColourId, (int)juce::TextButton::buttonOnColourId,
                         (int)juce::ComboBox::outlineColourId})
        arrow.setColour(id, juce::Colours::transparentBlack);
}

// The core publishes a key's function as an enum value two levels below the key; ConfigureForKey()
// subscribes to this leaf and ProcessFunction() parses what arrives.
juce::String FunctionLeaf(const VantorOrvoVmPath& keyPath)
{
    return keyPath.Extend("FunctionalitySelection").Extend("EnumValue").GetPath();
}
} // namespace

CommandSelectionView::CommandSelectionView(CommsManager& comms, const VantorOrvoStyleManager& styles)
    : m_comms(comms), m_styles(styles),
      m_functionSubscription(comms, [this](const TargetedPayload& payload) { ProcessFunction(payload); }),
      m_shortcutSubscription(comms, [this](const TargetedPayload& payload) { ProcessShortcuts(payload); }),
      m_commandListModel(m_commandList, comms, styles), m_macroView(comms, styles)
{
    const auto& points = VarnixGUICommon::kSettingsPopup9SliceImagePoints;
    m_background = std::make_unique<NineSliceImage>(
        juce::ImageCache::getFromMemory(BinaryData::SettingsPopup_png, BinaryData::SettingsPopup_pngSize),
        points[0], points[1]);
    // The background stays an invisible child because paint() draws it by hand. As a visible child
    // it would be painted after this view's own paint() and cover the dividers and the panel fill.
    addChildComponent(*m_background);

    for (auto* button : {&m_dawCommandButton, &m_keyboardMacroButton, &m_noneButton})
    {
        button->setLookAndFeel(&m_optionButtonLook);
        // Listening for the mouse rather than for clicks makes the mode buttons act on the press,
        // in mouseDown(). The add and close buttons further down use a button listener and act on
        // the click instead.
        button->addMouseListener(this, false);
        addAndMakeVisible(button);
    }

    SetUpArrow(m_previousArrow, BinaryData::ico_triangle_left_svg, BinaryData::ico_triangle_left_svgSize);
    SetUpArrow(m_nextArrow, BinaryData::ico_triangle_right_svg, BinaryData::ico_triangle_right_svgSize);
    for (auto* arrow : {&m_previousArrow, &m_nextArrow})
    {
        arrow->addMouseListener(this, false);
        addAndMakeVisible(arrow);
    }

    const auto headingFont = RobotoRegular(m_styles, 19.0f);
    const std::pair<juce::Label*, juce::Justification> heading[] = {
        {&m_unitLabel, juce::Justification::centredRight},
        {&m_titleLabel, juce::Justification::centred},
        {&m_keyNameLabel, juce::Justification::centredLeft}};
    for (const auto& [label, justification] : heading)
    {
        label->setJustificationType(justification);
        // Without a border the text has the label's full width, which lets resized() make the
        // title label exactly as wide as its measured text.
        label->setBorderSize({});
        label->setFont(headingFont);
        addAndMakeVisible(label);
    }
    m_captionLabel.setFont(RobotoRegular(m_styles, 14.0f));
    m_captionLabel.setBorderSize({});
    addAndMakeVisible(m_captionLabel);

    m_commandList.setModel(&m_commandListModel);
    m_commandList.updateContent();
    m_commandList.setColour(juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    auto& scrollBar = m_commandList.getVerticalScrollBar();
    scrollBar.setColour(juce::ScrollBar::backgroundColourId, juce::Colours::transparentBlack);
    scrollBar.setColour(juce::ScrollBar::trackColourId,
                        LayerConfigConstants::kcCommandSelectionScrollbarTrackColour);
    scrollBar.setColour(juce::ScrollBar::thumbColourId,
                        LayerConfigConstants::kcCommandSelectionScrollbarThumbColour);
    m_commandList.getViewport()->setScrollBarThickness(10);
    // The command list and the macro view start hidden; ProcessFunction() shows the one that fits
    // the key's function. The shortcut controls below wait for a non-empty list in
    // ProcessShortcuts().
    addChildComponent(m_commandList);

    addChildComponent(m_macroView);
    addChildComponent(m_shortcutDropDown);

    // Narrow as it is, the button keeps room for its "<" by drawing small end indents.
    m_addShortcutButton.setConnectedEdges(juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    m_addShortcutButton.addListener(this);
    addChildComponent(m_addShortcutButton);
    m_closeButton.addListener(this);
    addAndMakeVisible(m_closeButton);

    setVisible(false);
}

CommandSelectionView::~CommandSelectionView()
{
    // Both subscriptions call back into this object through a captured pointer, so they end before
    // anything they touch is taken apart.
    m_functionSubscription.Drop();
    m_shortcutSubscription.Drop();
    if (m_shortLabel != nullptr)
    {
        m_shortLabel->removeListener(this);
        m_shortLabel->DeregisterForNotifications();
    }
    // The list box keeps a raw pointer to its model, so it is detached before either member is
    // destroyed.
    m_commandList.setModel(nullptr);
    for (auto* button : {&m_dawCommandButton, &m_keyboardMacroButton, &m_noneButton})
    {
        button->removeMouseListener(this);
        // The look-and-feel is a member of this view, and JUCE requires that no component still
        // uses one when it is destroyed.
        button->setLookAndFeel(nullptr);
    }
    m_previousArrow.removeMouseListener(this);
    m_nextArrow.removeMouseListener(this);
    m_addShortcutButton.removeListener(this);
    m_closeButton.removeListener(this);
}

// Gives null when no key has been set, after ReleaseKeysAndPage(), or once the key component has
// been deleted. The stored key path is a separate member and does not change when the component
// goes away.
DeckCustomisableKey* CommandSelectionView::GetCurrentKey() const noexcept
{
    return m_currentKey.getComponent();
}

// An empty path detaches the view from its page. This is the one place that subscribes to the
// shortcut list, so after Close() it has to be called again before new shortcuts can arrive.
void CommandSelectionView::SetPagePath(const VantorOrvoVmPath& pagePath)
{
    m_pagePath = pagePath;
    m_commandListModel.SetPagePath(pagePath);
    if (pagePath.IsEmpty())
        m_shortcutSubscription.Drop();
    else
        m_shortcutSubscription.Subscribe(pagePath.Extend("PredefinedShortcuts").Extend("KeyCommandArray"));
}

// A null key is ignored and the previous key stays bound. The mode buttons and panels go on
// showing the previous key's function until a payload for the new key arrives.
void CommandSelectionView::ConfigureForKey(DeckCustomisableKey* key)
{
    if (key == nullptr)
        return;

    m_currentKey = key;
    // The path is stored first because ReplaceShortLabel() and the subscription below read it from
    // the member.
    m_keyPath = key->GetKeyPath();

    // The editor lives outside the settings content: a key outside an area has no heading.
    const auto* area = dynamic_cast<DeckUserKeyArea*>(key->getParentComponent());
    m_unitLabel.setText(area != nullptr ? "UNIT " + juce::String(area->GetUnitNumber()) : juce::String(),
                        juce::dontSendNotification);
    // The two-character line break is replaced before the single one, so "A\r\nB" becomes "A B".
    // In the opposite order the carriage return would be left in the title.
    m_titleLabel.setText(area != nullptr ? area->GetTitle().replace("\r\n", " ").replace("\n", " ")
                                         : juce::String(),
                         juce::dontSendNotification);
    m_keyNameLabel.setText(key->GetNameLabel().getText(), juce::dontSendNotification);

    m_functionSubscription.Subscribe(FunctionLeaf(m_keyPath));
    m_commandListModel.SetKeyPath(m_keyPath);
    m_macroView.SetKeyPath(m_keyPath);
    ReplaceShortLabel();

    // Setting the texts does not lay out the heading again, and the new short label has no bounds
    // yet, so the layout is run by hand even though the view's size is unchanged.
    resized();
    repaint();
}

// The label gets its path in the constructor, so changing key means replacing the label. The old
// one is unhooked from listener and notifications before it is deleted.
void CommandSelectionView::ReplaceShortLabel()
{
    if (m_shortLabel != nullptr)
    {
        m_shortLabel->removeListener(this);
        m_shortLabel->DeregisterForNotifications();
        m_shortLabel.reset();
    }

    m_shortLabel = std::make_unique<VantorOrvoLabel>(
        &m_comms, m_keyPath.Extend("CustomName"), juce::String("StringDisplay"), juce::String(), true, true);
    m_shortLabel->addListener(this);
    m_shortLabel->SetFilterNewTextCallback(&DeckCustomisableKey::FilterISO_IEC_8859_1);
    // The editor is not inside a registered page container: the label subscribes itself.
    m_shortLabel->RegisterForNotifications();
    m_shortLabel->setColour(juce::Label::backgroundColourId, LayerConfigConstants::kDawCommandListBackground);
    m_shortLabel->setJustificationType(juce::Justification::left);
    m_shortLabel->setFont(RobotoRegular(m_styles, 12.0f));
    // A single click starts editing, and losing the focus keeps the typed text instead of
    // discarding it.
    m_shortLabel->setEditable(true, false, false);
    addAndMakeVisible(*m_shortLabel);
}

// Builds two lookups that StepToKey() uses together: path to position, and position to key.
// Positions run from 0 without gaps, and if two keys share a path the later position wins. Entries
// must not be null, since each one's path is read here.
void CommandSelectionView::SetControlList(const juce::Array<DeckCustomisableKey*>& keys)
{
    m_positions.clear();
    m_keys.clear();
    for (int i = 0; i < keys.size(); ++i)
    {
        m_positions[keys[i]->GetKeyPath().GetPath()] = i;
        m_keys[i] = keys[i];
    }
}

// Moves to the neighbouring key and wraps at the ends. With three keys, forward from position 2
// looks for 3, finds nothing and takes the first; back from 0 looks for -1 and takes the last. A
// current key that is not in the list counts as position 0, and with an empty list the view stays
// where it is.
void CommandSelectionView::StepToKey(bool forward)
{
    // This runs while the stored path and the macro view still belong to the key being left;
    // ConfigureForKey() changes both.
    SendMacro();

    const auto found = m_positions.find(m_keyPath.GetPath());
    const auto p = found == m_positions.end() ? 0 : found->second;
    const auto q = forward ? p + 1 : p - 1;

    if (const auto key = m_keys.find(q); key != m_keys.end())
        ConfigureForKey(key->second);
    else if (!m_keys.empty())
        ConfigureForKey(forward ? m_keys.begin()->second : m_keys.rbegin()->second);
}

// Forgets the key list, the current key and the page. Unlike Close(), it neither calls SendMacro()
// nor changes what is visible. With the key path empty, later presses on the mode buttons send
// nothing.
void CommandSelectionView::ReleaseKeysAndPage()
{
    m_positions.clear();
    m_keys.clear();
    m_currentKey = nullptr;
    m_keyPath = {};
    m_functionSubscription.Drop();
    m_commandListModel.SetKeyPath({});
    m_macroView.SetKeyPath({});
    if (m_shortLabel != nullptr)
    {
        m_shortLabel->removeListener(this);
        m_shortLabel->DeregisterForNotifications();
        removeChildComponent(m_shortLabel.get());
        m_shortLabel.reset();
    }
    SetPagePath({});
}

void CommandSelectionView::mouseDown(const juce::MouseEvent& e)
{
    // Presses on the view itself arrive here as well as those on the five buttons it listens to;
    // eventComponent tells them apart, and a press on the bare view matches no branch.
    if (!e.mods.isLeftButtonDown())
        return;

    const auto command = [this](const char* name)
    {
        if (!m_keyPath.IsEmpty())
            m_comms.CallInvokeCommandFor(m_keyPath.Extend(name).GetPath());
    };

    if (e.eventComponent == &m_noneButton)
        command("SetUseNoSelection");
    else if (e.eventComponent == &m_dawCommandButton)
        command("SetUseDawCommand");
    else if (e.eventComponent == &m_keyboardMacroButton)
        command("SetUseKeyCommand");
    else if (e.eventComponent == &m_previousArrow)
        StepToKey(false);
    else if (e.eventComponent == &m_nextArrow)
        StepToKey(true);
}

void CommandSelectionView::buttonClicked(juce::Button* button)
{
    if (button == &m_closeButton)
        Close();
    else if (button == &m_addShortcutButton && !m_shortcuts.empty())
        if (const auto found = m_shortcuts.find(m_shortcutDropDown.getSelectedId());
            found != m_shortcuts.end())
            m_macroView.AppendKeypress(found->second, 0);
}

// Hides the parent rather than this view. The two panels are hidden as well, so on reopening
// neither shows until a function payload for the key has arrived.
void CommandSelectionView::Close()
{
    SendMacro();
    m_functionSubscription.Drop();
    m_shortcutSubscription.Drop();
    m_commandList.setVisible(false);
    m_macroView.setVisible(false);
    if (auto* parent = getParentComponent())
        parent->setVisible(false);
}

void CommandSelectionView::ProcessFunction(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_SoftKeyFunctionType message;
    // A payload that does not parse leaves the mode, the buttons and the panels as they were.
    if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
    {
        m_function = (int)message.m_value();
        const auto daw = m_function == Vantor::ZelProperties::DawCommand;
        const auto macro = m_function == Vantor::ZelProperties::KeyboardCommand;

        m_dawCommandButton.setToggleState(daw, juce::dontSendNotification);
        m_keyboardMacroButton.setToggleState(macro, juce::dontSendNotification);
        // "None" lights up for every value other than the two known functions, so one of the three
        // buttons is always on. The states are set without notification because they reflect the
        // core's value and are not a user's choice.
        m_noneButton.setToggleState(!daw && !macro, juce::dontSendNotification);
        m_commandList.setVisible(daw);
        m_macroView.setVisible(macro);

        juce::Component* focus = daw     ? static_cast<juce::Component*>(&m_commandList)
                                 : macro ? static_cast<juce::Component*>(&m_macroView)
                                         : &m_noneButton;
        // Focus can only go to a component that is on screen, and a payload may arrive while the
        // view is hidden. The check has to follow the visibility changes above, or a panel that
        // was just shown would be missed.
        if (focus->isShowing())
            focus->grabKeyboardFocus();
    }
    repaint();
}

void CommandSelectionView::ProcessShortcuts(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelKeyCommandArray array;
    if (VantorOrvoBaseWidget::ParsePayloadBody(payload, array))
    {
        m_shortcuts.clear();
        m_shortcutDropDown.clear(juce::dontSendNotification);
        // The number of entries comes from the message, so the loop runs to the count returned by
        // ListSize(), which is given kMaxShortcuts, and not to the raw size.
        const auto count = VantorOrvo::CoreValueBounds::ListSize(array.m_value_size(), payload, m_comms,
                                                                 "the shortcut list", kMaxShortcuts);
        for (int i = 0; i < count; ++i)
        {
            const auto& command = array.m_value(i);
            const auto stroke =
                Vantor::UsKeyboardLayout::StrokeFromScanCode(command.m_macscancode(), command.m_modifiers());
            // Ids are the index plus one because a combo box reserves 0 for "nothing selected". If
            // the second of three strokes has no text, the items get ids 1 and 3, and each still
            // finds its own stroke in the map.
            m_shortcuts[i + 1] = stroke;
            // A keystroke with neither key nor modifier has no text to show.
            if (const auto text = stroke.GetTextDescription(); text.isNotEmpty())
                m_shortcutDropDown.addItem(text, i + 1);
        }
        if (!m_shortcuts.empty())
        {
            m_shortcutDropDown.setVisible(true);
            m_addShortcutButton.setVisible(true);
            m_shortcutDropDown.setSelectedId(1, juce::dontSendNotification);
        }
    }
    repaint();
}

void CommandSelectionView::editorShown(juce::Label* label, juce::TextEditor& editor)
{
    // Coordinates are relative to the label, the editor's parent. The editor keeps the label's
    // size but sits three pixels higher, and takes over its justification so that the text keeps
    // its alignment while being edited.
    editor.setBounds(0, -3, label->getWidth(), label->getHeight());
    editor.setJustification(label->getJustificationType());
}

// Cuts the area into a heading, a right column and a left column. The jmin() limits keep each cut
// within what is left, so a very small view gives empty areas, not negative ones. At 800 by 500
// the content is 756 by 456, the heading takes 105 rows and the right column starts at x 642.
void CommandSelectionView::resized()
{
    const auto bounds = getLocalBounds();
    m_background->setBounds(bounds);

    const auto content = bounds.reduced(22);
    auto body = content;
    const auto headingArea = body.removeFromTop(juce::jmin(105, content.getHeight()));
    m_horizontalDivider = {content.getX(), body.getY(), content.getWidth(), 1};

    auto left = body;
    const auto right = left.removeFromRight(juce::jmin(136, body.getWidth()));
    m_verticalDivider = {right.getX(), body.getY() + 1, 1, body.getHeight()};

    // Right column: CLOSE at the bottom, the shortcut row at the top.
    auto inner = right.reduced(38);
    m_closeButton.setBounds(inner.removeFromBottom(juce::jmin(29, inner.getHeight())));
    const auto rowHeight = juce::jmin(29, inner.getHeight());
    // The row is measured from the whole right column because the inset one is too narrow: of 136
    // pixels it leaves 60, while this row gets 116, split into 20 for the button, a gap of 5 and
    // 91 for the drop-down.
    auto shortcutRow =
        juce::Rectangle<int>(right.getX() + 10, inner.getY(), right.getWidth() - 20, rowHeight);
    m_addShortcutButton.setBounds(shortcutRow.removeFromLeft(20));
    shortcutRow.removeFromLeft(5);
    m_shortcutDropDown.setBounds(shortcutRow);

    // Heading: the arrows at both ends, the title centred between them.
    auto heading = headingArea.reduced(38, 0);
    m_previousArrow.setBounds(heading.removeFromLeft(juce::jmin(38, heading.getWidth())));
    m_nextArrow.setBounds(heading.removeFromRight(juce::jmin(38, heading.getWidth())));
    const auto titleWidth =
        (int)std::ceil(m_titleLabel.getFont().getStringWidthFloat(m_titleLabel.getText()));
    // The 40 stands for the two dot gaps. With 604 pixels between the arrows and a title of 200,
    // the unit label gets 182 and the key name the same, which centres the title. A title of 600
    // gives a negative width, which becomes 0, and the title is cut to 584.
    const auto unitWidth = juce::jmin((heading.getWidth() - titleWidth - 40) / 2, heading.getWidth());
    m_unitLabel.setBounds(heading.removeFromLeft(juce::jmax(unitWidth, 0)));
    m_leftDotGap = heading.removeFromLeft(juce::jmin(20, heading.getWidth()));
    m_titleLabel.setBounds(heading.removeFromLeft(juce::jmin(titleWidth, heading.getWidth())));
    m_rightDotGap = heading.removeFromLeft(juce::jmin(20, heading.getWidth()));
    m_keyNameLabel.setBounds(heading);

    // Left column: the mode buttons, the short label at the bottom, the panel beside them.
    left = left.reduced(38);
    // The buttons take a 180-pixel column less a 38-pixel gap before the panel, so 142 when there
    // is room. A narrower view shrinks this, down to 0 at 38 pixels or less.
    const auto buttonsWidth = juce::jmin(left.getWidth(), 180) - juce::jmin(left.getWidth(), 38);
    auto buttons = left.withWidth(buttonsWidth);
    m_dawCommandButton.setBounds(buttons.removeFromTop(juce::jmin(19, buttons.getHeight())));
    buttons.removeFromTop(juce::jmin(19, buttons.getHeight()));
    m_keyboardMacroButton.setBounds(buttons.removeFromTop(juce::jmin(19, buttons.getHeight())));
    buttons.removeFromTop(juce::jmin(19, buttons.getHeight()));
    m_noneButton.setBounds(buttons.removeFromTop(juce::jmin(19, buttons.getHeight())));
    if (m_shortLabel != nullptr)
    {
        // The label and its caption are stacked upwards from the bottom of the same column, the
        // caption ending up above the label. Without a label the caption keeps its old bounds.
        auto bottom = left.withWidth(buttonsWidth);
        m_shortLabel->setBounds(bottom.removeFromBottom(juce::jmin(38, bottom.getHeight())));
        m_captionLabel.setBounds(bottom.removeFromBottom(juce::jmin(38, bottom.getHeight())));
    }

    const auto column = juce::jmin(left.getWidth(), 180);
    m_panelArea = {left.getX() + column, left.getY(), left.getWidth() - column, left.getHeight()};
    // The panel is inset by 19 pixels on the left but 14 on the right, as 5 are added back to the
    // width. A panel area 364 wide gives a panel of 331.
    const auto panel = juce::Rectangle<int>(m_panelArea.getX() + 19, m_panelArea.getY() + 10,
                                            juce::jmax(m_panelArea.getWidth() - 38 + 5, 5),
                                            juce::jmax(m_panelArea.getHeight() - 20, 0));
    m_commandList.setBounds(panel);
    m_macroView.setBounds(panel);
}

void CommandSelectionView::paint(juce::Graphics& g)
{
    m_background->paint(g);

    g.setColour(LayerConfigConstants::kSettingsDividingLineColour);
    g.fillRect(m_horizontalDivider);
    g.fillRect(m_verticalDivider);

    // The fill belongs to the command list and macro panels, which are transparent or sit inside
    // it. It is drawn for every non-zero function value, after the background so that it stays
    // visible.
    if (m_function != 0)
    {
        g.setColour(LayerConfigConstants::kDawCommandListBackground);
        g.fillRect(m_panelArea);
    }

    g.setColour(VarnixGUICommon::kSettingsLabelFontColour);
    for (const auto& gap : {m_leftDotGap, m_rightDotGap})
    {
        const auto centre =
            juce::Point<int>(gap.getX() + gap.getWidth() / 2, gap.getY() + gap.getHeight() / 2);
        // The dot is 6 pixels wide and centred in its gap: a gap from x 280 to 300 has its centre
        // at 290, so the dot spans 287 to 293.
        g.fillEllipse(juce::Rectangle<float>(6.0f, 6.0f).withCentre(centre.toFloat()));
    }
}
