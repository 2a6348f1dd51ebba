#include "AIMLine3_4AuxSection.h"

#include "AIMImages.h"
#include "CommsManager.h"
#include "InputFilters.h"
#include "PropertyTypes.pb.h"
#include "VantorOrvoBaseWidget.h"
#include "VmLeafNames.h"

using Details = Vantor::HelpPopoverContent::HelpDetails;

AIMLine3_4AuxSection::AIMLine3_4AuxSection(const AIMSectionContext& context,
                                           const VantorOrvoVmPath& stripPath, const juce::String& leaf,
                                           Vantor::TooltipManager& tooltipManager, const juce::String& title)
    : AIMAuxSection(context, stripPath, leaf, tooltipManager, title)
{
    // Shown and hidden by the split alone; still enabled by its input validity.
    m_panSwitch->RemoveBasePropertyName(VantorOrvo::LeafNames::OutputValid);
    m_panSwitch->setVisible(true);
    m_splitBackground =
        AIMImage(BinaryData::AIMSendBackgroundSplit_png, BinaryData::AIMSendBackgroundSplit_pngSize);

    m_line4Label.setText("LINE 4", juce::dontSendNotification);
    StyleTitle(m_line4Label);
    addChildComponent(m_line4Label);

    m_line4Mute = MakeSwitch(m_muteStrip, "Line4Mute");
    m_line4Level = MakeKnob(m_knobStrip, "Line4Gain", "AltGainRotary", true);
    m_splitId = m_context.commsManager.RegisterForNotifications(
        this, m_sendPath.Extend("Line4Gain.OutputValid").GetPath());
    m_switchSize = {m_line4Mute->GetFrameWidth() / 2, m_line4Mute->GetFrameHeight() / 2};
    // Called here because the base constructor cannot reach this class's override.
    UpdateBackground();
}

AIMLine3_4AuxSection::~AIMLine3_4AuxSection()
{
    m_context.commsManager.UnregisterForNotifications(this);
}

void AIMLine3_4AuxSection::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_splitId)
    {
        AIMAuxSection::ProcessPayload(payload);
        return;
    }
    Vantor::ZelProperties::ZelProperty_OutputValidity message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;
    // Only the value 2 means split; any other value joins the pair again.
    m_split = message.m_value() == 2;
    // Set before UpdateBackground, which chooses the control to bring forward by this switch's
    // visibility.
    m_panSwitch->setVisible(!m_split);
    m_titleLabel.setText(m_split ? "LINE 3" : m_title, juce::dontSendNotification);
    m_line4Label.setVisible(m_split);
    if (m_tooltipsAdded)
        UpdateHelp();
    UpdateBackground();
}

void AIMLine3_4AuxSection::UpdateBackground()
{
    ShowBackground(m_split ? m_splitBackground : m_backgrounds[m_panValid ? 0 : 1]);
    if (m_panSwitch->isVisible())
        m_panSwitch->toFront(false);
    else
        m_line4Mute->toFront(false);
    resized();
}

void AIMLine3_4AuxSection::resized()
{
    // The base layout runs first, so that the split's bounds for the shared mute and level are the
    // ones that last.
    AIMAuxSection::resized();
    if (!m_split)
        return; // the LINE 4 controls keep the bounds they last had
    const auto w = getWidth();
    const auto at = [](juce::Point<int> size, int x, int y)
    { return juce::Rectangle<int>(x, y, size.x, size.y); };
    // The right half of the section: at a width of 105 it starts at 53 and is 52 wide, ending at
    // the edge.
    m_line4Label.setBounds(w - w / 2, 58, w / 2, 11);
    m_mute->setBounds(at(m_switchSize, 7, 13));
    m_level->setBounds(at(m_knobSize, 55, 5));
    m_line4Level->setBounds(at(m_knobSize, 4, 60));
    m_line4Mute->setBounds(at(m_switchSize, 58, 68));
}

void AIMLine3_4AuxSection::AddTooltips()
{
    if (!m_tooltipsAdded)
        if (auto* root = m_context.RootAbove(*this))
        {
            const auto& records = HelpRecords();
            AddHelpPopover(*root, *m_line4Mute, records[MuteHelp], true);
            AddHelpPopover(*root, *m_line4Level, records[LevelHelp], true);
            AddValuePopoverToRotary(*root, *m_line4Level, Vantor::InputFilters::RealAndOffAllowedChars, -1,
                                    kLevelValueWidth, true);
        }
    AIMAuxSection::AddTooltips();
}

void AIMLine3_4AuxSection::UpdateHelp()
{
    AIMAuxSection::UpdateHelp();
    const auto& records = HelpRecords();
    const auto line =
        [this, &records](juce::Component* level, juce::Component* mute, const juce::String& name)
    {
        const auto titled = [&](const Details& record)
        {
            // Everything is captured by value, because the text may be built after this call has
            // returned.
            return [record, name, channel = m_channelName]
            {
                return record.WithAngleBracketsReplacedInTitle(name)
                    .WithSquareBracketsReplacedInPages(channel)
                    .WithAngleBracketsReplacedInPages(name);
            };
        };
        m_tooltipManager.UpdateAllHelpText(level, titled(records[LevelHelp]));
        m_tooltipManager.UpdateAllHelpText(mute, titled(records[MuteHelp]));
    };
    // While joined, both sets of controls take the pair's title.
    line(m_level.get(), m_mute.get(), m_split ? "LINE 3" : m_title);
    line(m_line4Level.get(), m_line4Mute.get(), m_split ? "LINE 4" : m_title);
}
