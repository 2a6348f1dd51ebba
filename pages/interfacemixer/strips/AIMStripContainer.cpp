/*
 * Makes a model's input strips from an ordered list and turns view and stereo flags into
 * visibility, width and positions. A payload updates one stored flag, UpdateVisibilityAndWidth
 * applies it, and a changed width reaches resized through setBounds. m_numBuilt is the position in
 * the list: building moves it forward and taking apart moves it back, so strips leave in the
 * reverse of the order they came. The groups own the strips while the two maps hold plain
 * pointers, so map entries must go before their strip does.
 */
#include "AIMStripContainer.h"

#include "FontNames.h"
#include "PropertyTypes.pb.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VantorTargetHash.h"

namespace
{
// The result indexes the strip groups, captions, view flags and flag ids alike. A kind not named
// in the switch falls into group 2 with the playback returns.
int GroupOf(AIMGUIConstants::StripType kind)
{
    switch (kind)
    {
    case AIMGUIConstants::AnalogueInput:
    case AIMGUIConstants::TalkbackChan:
        return 0;
    case AIMGUIConstants::SpdifInput:
    case AIMGUIConstants::DigitalInput:
        return 1;
    case AIMGUIConstants::PlaybackReturn:
        break;
    }
    return 2;
}
} // namespace

AIMStripContainer::AIMStripContainer(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& pagePath,
                                     Vantor::TooltipManager& tooltipManager,
                                     AIMGUIConstants::AudioInterfaceType model, Strips strips)
    : m_commsManager(context.commsManager), m_context(context), m_pagePath(pagePath),
      m_tooltipManager(tooltipManager), m_model(model)
{
    using namespace AIMGUIConstants;
    // This order is the order on screen. It must keep the kinds of one group together and the
    // groups ascending, because TakeApartLastStrip expects the newest strip at the end of its
    // group, and folding expects linked pairs to start at even places in a group.
    for (const auto kind : {AnalogueInput, TalkbackChan, SpdifInput, DigitalInput, PlaybackReturn})
        for (int i = 0; i < GetChannelCountForStripType(model, kind); ++i)
            m_toBuild.push_back({kind, i});

    // m_showEachStrip is still false here, so strips made in one go do not each trigger a layout.
    if (strips == Strips::AtOnce)
        while (BuildNextStrip() != nullptr)
        {
        }
    // Made later, a strip comes onto the screen as soon as it is made.
    m_showEachStrip = true;

    // Listed by group index, as are the titles below; both must agree with GroupOf.
    const char* views[] = {"ViewState.AnalogueInputsView.BoolLedState",
                           "ViewState.DigitalInputsView.BoolLedState",
                           "ViewState.PlaybackReturnsView.BoolLedState"};
    for (int group = 0; group < kNumGroups; ++group)
        m_viewFlagIds[group] =
            m_commsManager.RegisterForNotifications(this, pagePath.Extend(views[group]).GetPath());

    const char* titles[] = {"ANALOGUE INPUTS", "DIGITAL INPUTS", "PLAYBACK RETURNS"};
    const auto font = context.styleManager.GetFont(VantorOrvo::FontNames::LatoBold).withPointHeight(11.0f);
    for (int group = 0; group < kNumGroups; ++group)
    {
        auto& caption = m_captions[group];
        caption.setText(titles[group], juce::dontSendNotification);
        caption.setLookAndFeel(&m_captionLook);
        caption.setJustificationType(juce::Justification::centred);
        caption.setFont(font);
        caption.setColour(juce::Label::textColourId, kcStripLabelTextColour);
        caption.setColour(juce::Label::backgroundColourId, kcMeterSectionForegroundColour);
        if (group == 0)
            caption.setBorderSize(juce::BorderSize<int>(0));
        addAndMakeVisible(caption);
    }
}

AIMStrip* AIMStripContainer::BuildNextStrip()
{
    if (m_numBuilt >= (int)m_toBuild.size())
        return nullptr;

    // The list's index counts from 0, while the strip number handed to the strip counts from 1.
    const auto [kind, i] = m_toBuild[(size_t)m_numBuilt++];
    const auto stripPath = m_pagePath.Extend(AIMGUIConstants::GetVmPathForStrip(m_model, kind, i));
    auto* strip = new AIMStrip(m_context, m_pagePath, stripPath, m_tooltipManager, i + 1, m_model, kind);
    // Added hidden; UpdateVisibilityAndWidth decides whether it shows.
    addChildComponent(strip);
    // The id returned by the registration is the key by which ProcessPayload finds the strip.
    // Talkback strips are not registered for a stereo flag, so they never fold.
    if (kind != AIMGUIConstants::TalkbackChan)
        m_stripsByStereoId[m_commsManager.RegisterForNotifications(
            this, stripPath.Extend("Stereo.BoolLedState").GetPath())] = strip;
    m_groups[GroupOf(kind)].add(strip);

    if (m_showEachStrip)
        UpdateVisibilityAndWidth();
    return strip;
}

bool AIMStripContainer::TakeApartLastStrip()
{
    if (m_numBuilt == 0)
        return false;

    const auto [kind, i] = m_toBuild[(size_t)--m_numBuilt];
    auto& group = m_groups[GroupOf(kind)];
    // The strips were added in list order, so the last one built is the last of its group.
    auto* strip = group.getLast();
    strip->DeregisterChildren();
    if (kind != AIMGUIConstants::TalkbackChan)
    {
        const auto stereoPath = m_pagePath.Extend(AIMGUIConstants::GetVmPathForStrip(m_model, kind, i))
                                    .Extend("Stereo.BoolLedState")
                                    .GetPath();
        // Drops this one path only, as the container still listens for the remaining strips and
        // the view flags. The path has to be put together exactly as in BuildNextStrip, since its
        // hash must equal the id used as the key there.
        m_commsManager.UnRegisterSpecificPropertyForNotifications(this, stereoPath);
        m_stripsByStereoId.erase(VantorTargetHash(stereoPath));
    }
    // Must come before the strip is deleted: the map is keyed by address, and a later strip at the
    // same address would otherwise inherit the old flag.
    m_stereoByStrip.erase(strip);
    // The array owns its strips, so this deletes the strip as well.
    group.removeLast();
    return true;
}

AIMStripContainer::~AIMStripContainer()
{
    m_commsManager.UnregisterForNotifications(this);
    m_stripsByStereoId.clear();
    m_stereoByStrip.clear();
    for (auto& caption : m_captions)
        caption.setLookAndFeel(nullptr);
    // Last group first and last strip first, the reverse of the building order.
    for (int group = kNumGroups; --group >= 0;)
        while (!m_groups[group].isEmpty())
            m_groups[group].removeLast();
}

void AIMStripContainer::ProcessPayload(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Boolean message;
    bool handled = false;
    for (int group = 0; group < kNumGroups && !handled; ++group)
        if (payload.m_targetId == m_viewFlagIds[group])
        {
            // Set even when the body cannot be read, because the id has already shown that this is
            // not a stereo flag.
            handled = true;
            if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
                m_viewFlags[group] = message.m_value();
        }

    if (!handled)
        if (const auto it = m_stripsByStereoId.find(payload.m_targetId); it != m_stripsByStereoId.end())
            if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
                m_stereoByStrip[it->second] = message.m_value();

    UpdateVisibilityAndWidth();
}

void AIMStripContainer::UpdateVisibilityAndWidth()
{
    int visible = 0;
    bool changed = false;
    for (int group = 0; group < kNumGroups; ++group)
    {
        const auto& strips = m_groups[group];
        for (int p = 0; p < strips.size(); ++p)
        {
            // The second strip of a linked pair: its partner, the first, shows both legs.
            const auto it = m_stereoByStrip.find(strips[p]);
            // A strip without an entry in the map counts as unlinked. Since p is the place within
            // the group, a stereo flag on the strip at place 0 hides nothing, while one on the
            // strip at place 1 folds it.
            const bool folded = it != m_stereoByStrip.end() && it->second && (p % 2) == 1;
            const bool shown = m_viewFlags[group] && !folded;
            changed = changed || strips[p]->isVisible() != shown;
            strips[p]->setVisible(shown);
            visible += shown ? 1 : 0;
        }
        changed = changed || m_captions[group].isVisible() != m_viewFlags[group];
        m_captions[group].setVisible(m_viewFlags[group]);
    }

    // Every answer of the page's first moments passes here: when nothing shows or hides, the
    // layout stands as it is.
    const auto width = juce::jmax(0, kStripPitch * visible);
    // A new width makes setBounds call resized. With an equal width that call would not come, for
    // instance when two strips appear as two others vanish, so resized is called directly. Eight
    // strips with one folded give 7 * 102 = 714.
    if (width != getWidth())
        setBounds(getX(), getY(), width, getHeight());
    else if (changed)
        resized();
}

void AIMStripContainer::resized()
{
    int x = 0;
    for (int group = 0; group < kNumGroups; ++group)
    {
        if (!m_viewFlags[group])
            continue;
        const auto& strips = m_groups[group];
        const auto groupX = x;
        int shown = 0;
        for (auto* strip : strips)
        {
            // A hidden strip is placed too but does not advance x, so the next visible strip takes
            // the same position. With the second strip folded, the first sits at 0 and the second
            // and third both at 102.
            strip->setBounds(x, kCaptionHeight, kStripWidth, juce::jmax(0, getHeight() - kCaptionHeight));
            if (strip->isVisible())
            {
                x += kStripPitch;
                ++shown;
            }
        }
        // The last strip's gap of 2 is left out, so the caption ends flush with it: two visible
        // strips give 202. With none visible the result would be -2, hence the limit at 0.
        if (!strips.isEmpty())
            m_captions[group].setBounds(groupX, 0, juce::jmax(0, shown * kStripPitch - 2), kCaptionHeight);
    }
}
