/*
 * Builds one channel's column of sections under a strip path and greys parts of it as boolean
 * notifications come in. The constructor makes the children, wires the listeners and registers
 * last; ProcessPayload then matches a payload's id to a stored one, keeps the value in m_states
 * and has ManageGreyedOutSections work out the look from all the states together. The name and the
 * fader value share one row, and the value label's visibility callback swaps them. The destructor
 * undoes the registrations and listeners before deleting the objects they point to.
 */
#include "AIMStrip.h"

#include "AIMAuxSection.h"
#include "AIMFaderReadOut.h"
#include "AIMFaderSection.h"
#include "AIMLine3_4AuxSection.h"
#include "AIMMeterSection.h"
#include "CommsManager.h"
#include "FontNames.h"
#include "PropertyTypes.pb.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoLabel.h"
#include "VantorOrvoStyleManager.h"

namespace
{
// Gives both labels of the name row the same look, so that only the text changes when one replaces
// the other. The editing colours match the resting ones and the outline is transparent, so opening
// the editor does not change the row's look either.
void StyleNameLabel(VantorOrvoLabel& label, const juce::Font& font)
{
    label.setJustificationType(juce::Justification::centred);
    label.setFont(font);
    label.setColour(juce::Label::backgroundColourId, AIMGUIConstants::kcScribbleStripBgColour);
    label.setColour(juce::Label::backgroundWhenEditingColourId, AIMGUIConstants::kcScribbleStripBgColour);
    label.setColour(juce::Label::outlineWhenEditingColourId, juce::Colours::transparentBlack);
    label.setColour(juce::Label::textColourId, AIMGUIConstants::kcScribbleStripTextColour);
    label.setColour(juce::Label::textWhenEditingColourId, AIMGUIConstants::kcScribbleStripTextColour);
    label.setBorderSize(juce::BorderSize<int>(0));
    // A double click edits; losing the focus keeps what was typed.
    label.setEditable(false, true, false);
}
} // namespace

AIMStrip::AIMStrip(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& pagePath,
                   const VantorOrvoVmPath& stripPath, Vantor::TooltipManager& tooltipManager, int stripNumber,
                   AIMGUIConstants::AudioInterfaceType model, AIMGUIConstants::StripType kind)
    : m_commsManager(context.commsManager), m_stripPath(stripPath), m_tooltipManager(tooltipManager),
      m_stripNumber(stripNumber), m_kind(kind), m_model(model)
{
    auto& commsManager = m_commsManager;
    const auto font = context.styleManager.GetFont(VantorOrvo::FontNames::LatoBold).withPointHeight(10.0f);
    const AIMSectionContext sections(context);
    // Made before the value label, which is attached to this section's fader further down.
    m_faderSection =
        std::make_unique<AIMFaderSection>(sections, stripPath, tooltipManager, kind, model, stripNumber);
    addAndMakeVisible(*m_faderSection);
    addAndMakeVisible(m_nameRow);

    m_scribbleStrip =
        std::make_unique<VantorOrvoLabel>(&commsManager, stripPath.Extend("ScribbleStrip"),
                                          juce::String("LabelDisplayText"), juce::String(), true, true);
    StyleNameLabel(*m_scribbleStrip, font);
    m_scribbleStrip->addListener(this);
    m_nameRow.addAndMakeVisible(*m_scribbleStrip);

    m_valueLabel = std::make_unique<AIMFaderReadOut>(commsManager, stripPath.Extend("Fader"), kValueShownMs);
    StyleNameLabel(*m_valueLabel, font);
    m_valueLabel->addListener(this);
    m_valueLabel->addComponentListener(this);
    // Added hidden, so the row starts with the channel's name.
    m_nameRow.addChildComponent(*m_valueLabel);
    // Passing true also forwards mouse events from the fader's own child components. The fader
    // keeps a plain pointer to the label, so the destructor has to remove it before the label is
    // deleted.
    m_faderSection->GetFader().addMouseListener(m_valueLabel.get(), true);

    m_line34Section =
        std::make_unique<AIMLine3_4AuxSection>(sections, stripPath, "Line_3_4", tooltipManager, "LINE 3-4");
    addAndMakeVisible(*m_line34Section);
    m_hpbSection = std::make_unique<AIMAuxSection>(sections, stripPath, "HPB", tooltipManager, "HP B");
    addAndMakeVisible(*m_hpbSection);
    m_hpaSection = std::make_unique<AIMAuxSection>(sections, stripPath, "HPA", tooltipManager, "HP A");
    addAndMakeVisible(*m_hpaSection);
    m_meterSection =
        std::make_unique<AIMMeterSection>(sections, stripPath, tooltipManager, model, kind, stripNumber);
    addAndMakeVisible(*m_meterSection);

    // Needs all the sections to exist. All states start false, and a false SourceValid counts as
    // no source, so a new strip is greyed until a notification says otherwise.
    ManageGreyedOutSections();

    const auto path = [](const VantorOrvoVmPath& base, const char* leaf)
    { return base.Extend(leaf).GetPath(); };
    // Registered once all the sections are made, because a payload leads to calls on them. The
    // first three states belong to this strip; the alternate speaker state lies under the page
    // path, so strips given the same page path share it.
    m_stateIds[DirectToBus] = m_commsManager.RegisterForNotifications(
        this, path(stripPath, "MeterSection.DirectSwitch.BoolLedState"));
    m_stateIds[MixRoutesOff] =
        m_commsManager.RegisterForNotifications(this, path(stripPath, "MeterSection.OffSwitch.BoolLedState"));
    m_stateIds[SourceValid] =
        m_commsManager.RegisterForNotifications(this, path(stripPath, "SourceValid.BoolLedState"));
    m_stateIds[AltSpeakersOn] =
        m_commsManager.RegisterForNotifications(this, path(pagePath, "AltSpkEnableButton.BoolLedState"));
    m_mirrorValidityId =
        m_commsManager.RegisterForNotifications(this, path(stripPath, "MirrorRouting.OutputValid"));
}

AIMStrip::~AIMStrip()
{
    // Stops the notifications first, then detaches the listeners while both ends are still alive,
    // and only then deletes the fader section and the two labels.
    m_commsManager.UnregisterForNotifications(this);
    m_faderSection->GetFader().removeMouseListener(m_valueLabel.get());
    m_valueLabel->removeListener(this);
    m_valueLabel->removeComponentListener(this);
    m_scribbleStrip->removeListener(this);
    m_faderSection.reset();
    m_valueLabel.reset();
    m_scribbleStrip.reset();
}

void AIMStrip::ProcessPayload(const TargetedPayload& payload)
{
    for (int state = 0; state < kNumChannelStates; ++state)
        if (payload.m_targetId == m_stateIds[state])
        {
            Vantor::ZelProperties::ZelProperty_Boolean message;
            // An unreadable body leaves the state as it was.
            if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
                return;
            // Stores the new value and compares it with the old one in a single step, so a
            // repeated value causes no further work.
            if (std::exchange(m_states[state], message.m_value()) != message.m_value())
                ManageGreyedOutSections();
            return;
        }

    if (payload.m_targetId == m_mirrorValidityId)
    {
        // The mirror routing section takes room only where the model offers it.
        Vantor::ZelProperties::ZelProperty_OutputValidity message;
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            resized();
    }
}

void AIMStrip::ManageGreyedOutSections()
{
    const bool greyed = m_states[DirectToBus] || m_states[MixRoutesOff] || !m_states[SourceValid];
    m_hpaSection->SetGreyedOut(greyed);
    m_hpbSection->SetGreyedOut(greyed);
    m_faderSection->SetGreyedOut(greyed);
    m_line34Section->SetGreyedOut(greyed || m_states[AltSpeakersOn]);
    // Disabling the row also disables the labels inside it, so the name cannot be edited while
    // greyed.
    m_nameRow.setEnabled(!greyed);
    if (std::exchange(m_greyedOut, greyed) != greyed)
        repaint();
}

void AIMStrip::visibilityChanged()
{
    // The null check covers a call that comes before the constructor has made the label. Each time
    // the strip is shown again the delay starts anew.
    if (isVisible() && m_valueLabel != nullptr)
        m_valueLabel->StartFollowing(kAutoHideArmDelayMs);
}

void AIMStrip::paintOverChildren(juce::Graphics& g)
{
    // Drawn over the children because the name row is itself a child and would hide anything
    // painted beneath it. The other sections are greyed through their own SetGreyedOut.
    if (m_greyedOut)
    {
        g.setColour(AIMGUIConstants::kGreyedOutSectionColour);
        g.fillRect(m_nameRow.getBounds());
    }
}

void AIMStrip::resized()
{
    const auto width = getWidth();
    auto left = getHeight();
    // Leaving here also puts off the tooltips below until the strip has a real size.
    if (width <= 0 || left <= 0)
        return;

    // Each row takes what it needs of the height still left, from the bottom up.
    const auto take = [&left](int height)
    {
        // When height runs short the upper rows shrink first. At height 800 the fader, name row,
        // three sends and their gaps take 622, leaving 178 for the meters; at 280 the name row
        // gets 5 and everything above it gets 0.
        const auto taken = juce::jmin(height, left);
        left -= taken;
        return taken;
    };
    auto row = take(kFaderSectionHeight);
    m_faderSection->setBounds(0, left, width, row);
    row = take(kNameRowHeight);
    m_nameRow.setBounds(0, left, width, row);
    m_scribbleStrip->setBounds(m_nameRow.getLocalBounds());
    m_valueLabel->setBounds(m_nameRow.getLocalBounds());
    for (auto* send :
         {static_cast<AIMAuxSection*>(m_line34Section.get()), m_hpbSection.get(), m_hpaSection.get()})
    {
        row = take(kSendSectionHeight);
        send->setBounds(0, left, width, row);
        take(kSendGap);
    }
    m_meterSection->setBounds(0, 0, width, left);

    if (!m_tooltipsAdded)
    {
        m_tooltipsAdded = true;
        m_hpaSection->AddTooltips();
        m_hpbSection->AddTooltips();
        m_line34Section->AddTooltips();
    }
}

void AIMStrip::editorShown(juce::Label*, juce::TextEditor& editor)
{
    // Runs for either label of the name row, as both have the strip as listener, and keeps the
    // text centred while it is typed.
    editor.setIndents(4, 0);
    editor.setJustification(juce::Justification::centred);
}

void AIMStrip::componentVisibilityChanged(juce::Component& component)
{
    // The fader's value stands in for the channel's name while it shows.
    if (&component == m_valueLabel.get())
        m_scribbleStrip->setVisible(!m_valueLabel->isVisible());
}
