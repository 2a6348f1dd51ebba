/*
 * Builds the solo button, cut button and level text once in the constructor and then only adjusts
 * them. UpdateImages fits pictures, font and positions to the plug-in kind, SetBypassed recolours
 * the level text, and ProcessMorePayloads swaps the text between two looks when a mixer-wide
 * boolean changes. Pictures are looked up in m_resources under keys hashed in the constructor, so
 * the images have to be registered before UpdateImages runs. The boolean is recognised by the path
 * hash that SetupComms stores.
 */
#include "ChannelOutputMinimised.h"

#include "CommsManager.h"
#include "PluginMixerConstants.h"
#include "StripImageTables.h"
#include "VantorTargetHash.h"

namespace PMC = PluginMixerConstants;

ChannelOutputMinimised::ChannelOutputMinimised(const VantorOrvoVmPath& mixerPath, int stripIndex,
                                               StripHost* host)
    : ChannelStripSection(mixerPath, stripIndex, host),
      m_faderLevelLook(0, PMC::FaderLevelTextColour, PMC::FaderLevelMouseOverTextColour,
                       PMC::FaderLevelBypassedTextColour),
      m_dawFaderLevelLook(0, PMC::DawFaderLevelTextColour, PMC::DawFaderLevelMouseOverTextColour,
                          PMC::DawFaderLevelBypassedTextColour)
{
    RegisterChannelOutputMinimisedImages(m_resources);
    m_bgKey = StripImageKey("PossibleImageStackComponent::Background");
    m_soloKey = StripImageKey("PossibleImageStackComponent::Solo");
    m_soloAltKey = StripImageKey("PossibleImageStackComponent::SoloAlt");
    m_cutKey = StripImageKey("PossibleImageStackComponent::Cut");
    m_cutAltKey = StripImageKey("PossibleImageStackComponent::CutAlt");

    CreateBgImage(m_bgKey);

    auto& comms = GetComms();
    CreateSoloAndCut(m_solo, m_cut, m_soloKey, m_soloAltKey, m_cutKey, m_cutAltKey,
                     VantorImageButton::AnimatedToggle);

    m_faderLevel = std::make_unique<VantorTextSlider>(
        m_slotPath.Extend("FaderLevel"), GetFontForPluginType(m_pluginType), juce::String(), juce::String(),
        VantorTextSlider::ValueOnly, juce::Font(14.0f), juce::Slider::RotaryHorizontalVerticalDrag, false,
        false, false, &comms);
    m_faderLevel->setBounds(
        juce::Rectangle<int>(m_textWidth, m_textHeight).withPosition(TextPositionFor(m_pluginType)));
    m_faderLevel->setViewportIgnoreDragFlag(true);
    m_faderLevel->setLookAndFeel(m_levelsToPlugins ? &m_faderLevelLook : &m_dawFaderLevelLook);
    addAndMakeVisible(*m_faderLevel);

    // Comes after the level text is made, because ProcessMorePayloads uses it without a null check
    // and an answer can arrive during the registration.
    SetupComms(m_slotPath);

    // A kind already known (answered at once from a cache) gets its images now.
    if ((int)m_pluginType != 0)
        UpdateImages();
}

ChannelOutputMinimised::~ChannelOutputMinimised()
{
    // Detaches the text from the member looks before teardown. Members are destroyed in reverse
    // order of declaration, so the slider also goes before both looks.
    m_faderLevel->setLookAndFeel(nullptr);
}

juce::Point<int> ChannelOutputMinimised::TextPositionFor(Kind kind)
{
    switch ((int)kind)
    {
    case 89:
    case 120:
        return {60, 6};
    case 142:
    case 151:
        return {62, 5};
    default:
        return {58, 6};
    }
}

// The grouping is not that of TextPositionFor: 104 and 113 take "synchro" here but the default
// position there, while 120 has its own position but the default font.
juce::Font ChannelOutputMinimised::GetFontForPluginType(Kind kind) const
{
    switch ((int)kind)
    {
    case 104:
    case 113:
    case 142:
    case 151:
        return GetStyleFont("synchro", 12.0f);
    default:
        return GetStyleFont("latobold", 12.0f);
    }
}

void ChannelOutputMinimised::SetupComms(const VantorOrvoVmPath&)
{
    // The path hangs from the mixer path, not the slot path, so strips under one mixer follow the
    // same setting; the argument is therefore unused.
    const juce::String path = m_mixerPath.Extend("PanAndFaderLevelSetToPlugins.BoolLedState");
    // Stored before registering, so that a payload delivered at once already matches.
    m_levelsToPluginsId = VantorTargetHash(path);
    GetComms().RegisterForNotifications(this, path);
}

void ChannelOutputMinimised::SetBypassed(bool bypassed)
{
    if (bypassed == m_bypassed)
        return;
    m_bypassed = bypassed;
    m_faderLevelLook.m_isBypassed = bypassed;
    m_faderLevel->repaint();
}

void ChannelOutputMinimised::ProcessMorePayloads(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_levelsToPluginsId)
        return;
    Vantor::ZelProperties::ZelProperty_Boolean message;
    // The value is read only after a successful parse. The flag starts as true, so a first message
    // of true changes nothing and the look set in the constructor stays.
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message) || message.m_value() == m_levelsToPlugins)
        return;
    HoldPartRepaints();
    m_levelsToPlugins = message.m_value();
    m_faderLevel->setLookAndFeel(m_levelsToPlugins ? &m_faderLevelLook : &m_dawFaderLevelLook);
}

void ChannelOutputMinimised::UpdateImages()
{
    const auto k = m_pluginType;

    // A kind without a background keeps the previous picture and position, unlike the buttons
    // below, which get the placeholder when their picture is missing.
    if (const auto background = m_resources.MaybeGetImageStackData(k, m_bgKey))
    {
        m_bgImage->setTopLeftPosition(background->position);
        m_bgImage->m_frameCount = juce::jmax(1, background->numFrames);
        m_bgImage->m_stripVertical = background->isVertical;
        m_bgImage->SetImage(background->image);
    }

    const auto font = GetFontForPluginType(k);
    if (m_faderLevel->GetValueLabel().getFont() != font)
    {
        m_faderLevel->GetValueLabel().setFont(font);
        m_faderLevel->repaint();
    }
    // The box keeps its 39 x 16 size and only moves: kind 142 puts it at (62, 5), an unlisted kind
    // at (58, 6).
    m_faderLevel->setBounds(juce::Rectangle<int>(m_textWidth, m_textHeight).withPosition(TextPositionFor(k)));

    const std::tuple<VantorOrvo::SecondStripImageButton*, juce::int64, juce::int64> pairs[] = {
        {m_solo.get(), m_soloKey, m_soloAltKey}, {m_cut.get(), m_cutKey, m_cutAltKey}};
    for (const auto& [button, firstKey, secondKey] : pairs)
    {
        // The first stack alone gives the frame count, orientation and position; the second adds
        // just its image, so both strips of a button need the same layout.
        const auto first = Stack(k, firstKey);
        button->SetImageStack(first.image, Stack(k, secondKey).image, first.numFrames, first.isVertical);
        // The frame size is read back from the button, so this has to follow SetImageStack.
        // Dividing by m_imageScale turns picture pixels into component units.
        button->setSize(button->GetFrameWidth() / m_imageScale, button->GetFrameHeight() / m_imageScale);
        button->setTopLeftPosition(first.position);
    }
}
