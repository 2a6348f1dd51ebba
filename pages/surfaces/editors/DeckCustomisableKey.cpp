/*
 * Builds one key's row from controls bound to nodes below the key's path and lets two subscribed
 * validity leaves steer it. Output validity shows or hides the whole row. Input validity is stored
 * by ProcessPayload and read by both paint and mouseDown, so the pencil is drawn exactly while a
 * press on the function label may open the editor. The function label's text also feeds the short
 * label's placeholder, and the colour palette is attached during layout, not during construction.
 */
#include "DeckCustomisableKey.h"

#include "CommandSelectionViewContainer.h"
#include "FontNames.h"
#include "LayerConfigConstants.h"
#include "ParsedArtwork.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"
#include "VmLeafNames.h"

#include <BinaryData.h>

namespace
{
namespace Leaf = VantorOrvo::LeafNames;

constexpr int kPaletteColumns = 4;
constexpr int kPaletteCellSize = 28;
constexpr int kPaletteSpacing = 5;

// Puts the opacity into the artwork's white, so the idle and the highlighted pencil are two
// recoloured copies of one drawing. The result is null when no copy could be made, which paint
// checks for.
std::unique_ptr<juce::Drawable> MakePencil(float opacity)
{
    auto pencil = ParsedArtwork::CopyOf(BinaryData::ico_pencil_svg, BinaryData::ico_pencil_svgSize);
    if (pencil != nullptr)
        pencil->replaceColour(juce::Colours::white, juce::Colours::white.withAlpha(opacity));
    return pencil;
}

void StyleRowLabel(juce::Label& label, const VantorOrvoStyleManager& styles)
{
    label.setJustificationType(LayerConfigConstants::kRowLabelJustification);
    label.setFont(styles.GetFont(VantorOrvo::FontNames::RobotoRegular).withPointHeight(12.0f));
}
} // namespace

DeckCustomisableKey::DeckCustomisableKey(const VantorOrvoVmPath& keyPath,
                                         Vantor::TooltipManager& tooltipManager, const juce::String& keyName,
                                         bool hasColour, const VantorOrvo::PageContext& context)
    : DeckConfigRowBase(tooltipManager), m_keyPath(keyPath), m_commsManager(&context.commsManager),
      m_keyEditor(context.keyEditor)
{
    m_nameLabel.setText(keyName, juce::dontSendNotification);
    StyleRowLabel(m_nameLabel, context.styleManager);
    addAndMakeVisible(m_nameLabel);

    m_functionLabel =
        std::make_unique<VantorOrvoLabel>(m_commsManager, keyPath.Extend("UserKeyName"),
                                          juce::String(Leaf::StringDisplay), kFunctionLabelName, false, true);
    StyleRowLabel(*m_functionLabel, context.styleManager);
    m_functionLabel->setColour(juce::Label::backgroundColourId, VarnixGUICommon::kSettingsLabelBackground);
    // A key without a short label shows what it does in the label column.
    m_functionLabel->onTextChange = [this]
    {
        // This handler is installed before the short label is created, so a text change in between
        // would meet a null pointer.
        if (m_customNameLabel != nullptr)
            m_customNameLabel->m_placeholderText = m_functionLabel->getText();
    };
    m_functionLabel->setMouseCursor(juce::MouseCursor::PointingHandCursor);
    // The true also forwards presses on the label's nested children, and they arrive in this row's
    // own mouseDown.
    m_functionLabel->addMouseListener(this, true);
    m_functionLabel->setRepaintsOnMouseActivity(true);
    addAndMakeVisible(*m_functionLabel);
    m_controls.add(m_functionLabel.get());

    m_customNameLabel = std::make_unique<VantorOrvoLabel>(m_commsManager, keyPath.Extend("CustomName"),
                                                          juce::String(Leaf::StringDisplay),
                                                          kCustomNameLabelName, false, true);
    // The row listens for editorShown and editorHidden, which restyle the label around an edit.
    m_customNameLabel->addListener(this);
    m_customNameLabel->SetFilterNewTextCallback(&DeckCustomisableKey::FilterISO_IEC_8859_1);
    StyleRowLabel(*m_customNameLabel, context.styleManager);
    m_customNameLabel->setColour(juce::Label::backgroundColourId, VarnixGUICommon::kSettingsLabelBackground);
    // One click starts editing, a double click is not needed, and losing the focus keeps the typed
    // text instead of discarding it.
    m_customNameLabel->setEditable(true, false, false);
    m_customNameLabel->setRepaintsOnMouseActivity(true);
    addAndMakeVisible(*m_customNameLabel);
    m_controls.add(m_customNameLabel.get());

    m_pencil = MakePencil(0.33f);
    m_pencilHighlighted = MakePencil(0.66f);

    if (hasColour)
    {
        m_colourButton = std::make_unique<VantorColourPaletteButton>(keyPath.Extend("Colour"), false,
                                                                     juce::Colour(0x00000000), context);
        addAndMakeVisible(*m_colourButton);
        m_controls.add(m_colourButton.get());
    }

    // Subscribed last, when the controls that the payload handler and paint rely on exist. The two
    // ids are kept because ProcessPayload tells the leaves apart by them.
    const auto functionSelection = keyPath.Extend("FunctionalitySelection");
    m_outputValidTarget =
        m_commsManager->RegisterForNotifications(this, functionSelection.Extend(Leaf::OutputValid).GetPath());
    m_inputValidTarget =
        m_commsManager->RegisterForNotifications(this, functionSelection.Extend(Leaf::InputValid).GetPath());
}

// Detaches the row from the manager and both labels while they can still be reached: the members
// are destroyed after this body has run.
DeckCustomisableKey::~DeckCustomisableKey()
{
    m_commsManager->UnregisterForNotifications(this);
    m_customNameLabel->removeListener(this);
    m_functionLabel->removeMouseListener(this);
    // The colour button closes its palette when it goes.
    m_colourButton.reset();
}

// Acts on value changes of the two stored targets and ignores everything else. A body that does
// not parse leaves the previous state as it was.
void DeckCustomisableKey::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_type != PayloadValueChanged)
        return;

    if (payload.m_targetId == m_inputValidTarget)
    {
        Vantor::ZelProperties::ZelProperty_InputValidity message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        // The pencil is drawn by paint and is no component of its own, so a changed state becomes
        // visible through a repaint.
        m_functionSelectionInputValidity = static_cast<int>(message.m_value());
        repaint();
    }
    else if (payload.m_targetId == m_outputValidTarget)
    {
        Vantor::ZelProperties::ZelProperty_OutputValidity message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        setVisible(message.m_value() == Vantor::ZelProperties::OutputValid);
    }
}

// The row also receives presses on its own background, where eventComponent is the row itself.
// Comparing it with the function label filters those out, and without a key editor the label does
// nothing.
void DeckCustomisableKey::mouseDown(const juce::MouseEvent& event)
{
    if (!event.mods.isLeftButtonDown() ||
        m_functionSelectionInputValidity != Vantor::ZelProperties::InputValid ||
        event.eventComponent != m_functionLabel.get() || m_keyEditor == nullptr)
        return;

    // Several keys share this editor, so it is pointed at this key before it becomes visible.
    m_keyEditor->m_view.ConfigureForKey(this);
    m_keyEditor->setVisible(true);
}

// A parent paints before its children, so the pencil lies beneath the function label and shows as
// far as the label's fill lets it through.
void DeckCustomisableKey::paint(juce::Graphics& g)
{
    if (m_functionSelectionInputValidity != Vantor::ZelProperties::InputValid)
        return;

    // The pencil gets the last 38 pixels of the label, or the whole label if that is narrower.
    // With the label at 90 to 370, its area starts at 332.
    const auto b = m_functionLabel->getBounds();
    const auto s = juce::jmin(b.getWidth(), 38);
    const auto& pencil = m_functionLabel->isMouseOver(true) ? m_pencilHighlighted : m_pencil;
    if (pencil != nullptr)
        pencil->drawWithin(g, juce::Rectangle<int>(b.getRight() - s, b.getY(), s, b.getHeight()).toFloat(),
                           juce::RectanglePlacement::centred, 1.0f);
}

// In a row wide enough, the name covers 0 to 80, the function 90 to 370, the short label 380 to
// 560 and the colour button 570 to 625. In a narrower row the rightmost columns shrink first, down
// to zero width.
void DeckCustomisableKey::resized()
{
    auto band = getLocalBounds();
    band.removeFromTop(5);
    band.removeFromBottom(5);

    m_nameLabel.setBounds(band.removeFromLeft(80));
    band.removeFromLeft(10);
    m_functionLabel->setBounds(band.removeFromLeft(280));
    band.removeFromLeft(10);
    m_customNameLabel->setBounds(band.removeFromLeft(180));

    if (m_colourButton == nullptr)
        return;

    band.removeFromLeft(10);
    m_colourButton->setBounds(band.removeFromLeft(55));

    // Attached at the first layout, once the button has its bounds; the flag keeps later layouts
    // from attaching again. The popover is held by a SafePointer, which turns null when the
    // popover is deleted.
    if (!m_paletteAttached)
    {
        m_palettePopover = m_colourButton->AttachPalette(m_tooltipManager, nullptr, kPaletteColumns,
                                                         kPaletteCellSize, kPaletteSpacing);
        m_paletteAttached = true;
    }
}

// The listener interface demands this method; the row itself does nothing with the new text.
void DeckCustomisableKey::labelTextChanged(juce::Label*) {}

// The bounds are relative to the label. Taking over its border and justification keeps the text
// close to where the label drew it.
void DeckCustomisableKey::editorShown(juce::Label* label, juce::TextEditor& editor)
{
    if (label == nullptr)
        return;
    editor.setBounds(-1, -2, label->getWidth(), label->getHeight());
    editor.setBorder(label->getBorderSize());
    editor.setJustification(label->getJustificationType());
    // 0x33 is 51 of 255, a fifth of full opacity, until editorHidden restores the colour. The cast
    // selects the byte overload of withAlpha; the float one expects 0 to 1.
    label->setColour(juce::Label::backgroundColourId,
                     VarnixGUICommon::kSettingsLabelBackground.withAlpha(static_cast<juce::uint8>(0x33)));
}

void DeckCustomisableKey::editorHidden(juce::Label* label, juce::TextEditor&)
{
    if (label != nullptr)
        label->setColour(juce::Label::backgroundColourId, VarnixGUICommon::kSettingsLabelBackground);
}

// Drops unsuitable characters without a substitute, so the result can be shorter or empty. For
// example, "A", "é" (0xe9), "€" (0x20ac) and a line feed (0x0a) come out as "Aé".
juce::String DeckCustomisableKey::FilterISO_IEC_8859_1(juce::TextEditor&, const juce::String& newText)
{
    // The surface's display shows Latin-1; control characters (C0, DEL, C1) are
    // not text and would end up in the key's label.
    juce::String kept;
    for (auto it = newText.getCharPointer(); !it.isEmpty(); ++it)
    {
        const auto c = *it;
        const auto isControl = c < 0x20 || (c >= 0x7f && c <= 0x9f);
        if (c <= 0xff && !isControl)
            kept += juce::String::charToString(c);
    }
    return kept;
}
