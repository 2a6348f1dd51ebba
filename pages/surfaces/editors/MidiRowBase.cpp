/*
 * Provides the column building, layout and editor styling shared by the MIDI rows. A derived
 * constructor calls the Add...Column methods from left to right; each creates a control bound
 * below m_rowPath and hands it to AddColumn, which records it with its width. resized then walks
 * both lists in that order, so the order of the calls is the order on screen. The settings content
 * reads the same control list to draw its captions.
 */
#include "MidiRowBase.h"

#include "DeckCustomisableKey.h"
#include "FontNames.h"
#include "LayerConfigConstants.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"

namespace
{
const juce::String kDigits = "0123456789";
} // namespace

int MidiRowBase::NumberOrUnset(const juce::String& text)
{
    // -1 stands for "no number" and is what clearing the field yields.
    return text.isEmpty() ? -1 : VantorOrvo::ParseLeadingDigitsSaturating(text);
}

int MidiRowBase::ChannelOrUnset(const juce::String& text)
{
    const auto number = NumberOrUnset(text);
    // Channels count from 1, so a 0 is treated like an empty field: both give -1.
    return number <= 0 ? -1 : number;
}

juce::String MidiRowBase::KeepLatin1(juce::TextEditor& editor, const juce::String& newInput)
{
    return DeckCustomisableKey::FilterISO_IEC_8859_1(editor, newInput);
}

MidiRowBase::MidiRowBase(const VantorOrvoVmPath& rowPath, Vantor::TooltipManager& tooltipManager,
                         const juce::String& name, const VantorOrvo::PageContext& context)
    : DeckConfigRowBase(tooltipManager), m_commsManager(&context.commsManager), m_context(context),
      m_font(context.styleManager.GetFont(VantorOrvo::FontNames::RobotoRegular).withPointHeight(12.0f)),
      m_rowPath(rowPath)
{
    m_nameLabel.setText(name, juce::dontSendNotification);
    m_nameLabel.setJustificationType(LayerConfigConstants::kRowLabelJustification);
    m_nameLabel.setFont(m_font);
    addAndMakeVisible(m_nameLabel);
}

MidiRowBase::~MidiRowBase()
{
    // Only the text label has this row as a listener, and it is null in a row without a text
    // column.
    if (m_textLabel != nullptr)
        m_textLabel->removeListener(this);
}

void MidiRowBase::AddColumn(juce::Component& control, int width)
{
    addAndMakeVisible(control);
    // Both lists must grow together, since resized uses one index for the two. The control itself
    // stays owned by the caller's unique_ptr member.
    m_controls.add(&control);
    m_widths.push_back(width);
}

void MidiRowBase::AddNumberColumn(const juce::String& columnPath, const juce::String& caption,
                                  TextToNumber textToNumber)
{
    auto label = std::make_unique<NumberLabel>(m_commsManager, m_rowPath.Extend(columnPath),
                                               std::move(textToNumber), kDigits);
    // The name doubles as the column caption, which MidiCcSettingsContent::paint reads with
    // getName.
    label->setName(caption);
    label->setJustificationType(juce::Justification::centred);
    label->setFont(m_font);
    label->setColour(juce::Label::backgroundColourId, VarnixGUICommon::kSettingsLabelBackground);
    label->setBorderSize(LayerConfigConstants::kBorderEditPencilPadding);
    // A single click opens the editor, and losing the focus keeps the typed text instead of
    // discarding it.
    label->setEditable(true, false, false);
    label->setRepaintsOnMouseActivity(true);
    label->onEditorShow = [this] { ExecuteAutoScrollCallback(); };
    AddColumn(*label, kNumberWidth);
    // Moving the pointer does not move the label, so the address stored by AddColumn stays valid.
    m_numberLabels.push_back(std::move(label));
}

void MidiRowBase::AddTextColumn(int width)
{
    m_textLabel = std::make_unique<VantorOrvoLabel>(m_commsManager, m_rowPath.Extend("Name"),
                                                    juce::String("StringDisplay"), "LABEL", false, true);
    m_textLabel->addListener(this);
    m_textLabel->SetFilterNewTextCallback(&KeepLatin1);
    m_textLabel->setJustificationType(juce::Justification::centred);
    m_textLabel->setFont(m_font);
    m_textLabel->setColour(juce::Label::backgroundColourId, VarnixGUICommon::kSettingsLabelBackground);
    m_textLabel->setBorderSize({0, 0, 0, 0});
    m_textLabel->setEditable(true, false, false);
    m_textLabel->setRepaintsOnMouseActivity(true);
    m_textLabel->onEditorShow = [this] { ExecuteAutoScrollCallback(); };
    AddColumn(*m_textLabel, width);
}

void MidiRowBase::AddColourColumn()
{
    m_colourButton = std::make_unique<VantorColourPaletteButton>(m_rowPath.Extend("Colour"), false,
                                                                 juce::Colour(0x00000000), m_context);
    m_colourButton->setName("COLOUR");
    AddColumn(*m_colourButton, kColourWidth);
}

MidiRowBase::NumberLabel* MidiRowBase::FindNumberLabel(const juce::String& columnPath) const
{
    // NumberLabel reports its path down to the value, so "IntValue" is appended before comparing;
    // a column that was not added gives null.
    const auto path = m_rowPath.Extend(columnPath).Extend("IntValue").GetPath();
    for (const auto& label : m_numberLabels)
        if (label->GetFullValuePath().GetPath() == path)
            return label.get();
    return nullptr;
}

void MidiRowBase::resized()
{
    auto area = getLocalBounds();
    area.removeFromTop(kVerticalInset);
    area.removeFromBottom(kVerticalInset);

    m_nameLabel.setBounds(area.removeFromLeft(kNameWidth));
    for (int i = 0; i < m_controls.size(); ++i)
    {
        area.removeFromLeft(kColumnGap);
        // Widths are fixed. In a row that is too narrow, removeFromLeft hands out what is left, so
        // the last columns shrink, down to zero.
        m_controls[i]->setBounds(area.removeFromLeft(m_widths[static_cast<size_t>(i)]));
    }

    // The palette is attached once, at the first layout.
    if (m_colourButton != nullptr && !m_paletteAttached)
    {
        m_palettePopover = m_colourButton->AttachPalette(m_tooltipManager, nullptr, 4, 28, 5);
        m_paletteAttached = true;
    }
}

// Empty because the listener interface requires it; this row only reacts to the editor opening and
// closing.
void MidiRowBase::labelTextChanged(juce::Label*) {}

void MidiRowBase::editorShown(juce::Label* label, juce::TextEditor& editor)
{
    // The editor keeps the label's size, border and justification, shifted 1 pixel left and 2 up.
    // The label's background drops to alpha 0x33 (51 of 255, a fifth) until editorHidden restores
    // it.
    editor.setBounds(-1, -2, label->getWidth(), label->getHeight());
    editor.setBorder(label->getBorderSize());
    editor.setJustification(label->getJustificationType());
    label->setColour(juce::Label::backgroundColourId,
                     VarnixGUICommon::kSettingsLabelBackground.withAlpha(static_cast<juce::uint8>(0x33)));
}

void MidiRowBase::editorHidden(juce::Label* label, juce::TextEditor&)
{
    label->setColour(juce::Label::backgroundColourId, VarnixGUICommon::kSettingsLabelBackground);
}
