/*
 * Builds one send's rotary, switch and number label and keeps their look in step with the state of
 * those controls. The send listens to its own rotary and switch: a change of visibility, of the
 * rotary's enablement or of the switch's toggle state ends in UpdateImages(), which works out
 * whether the send is lit and then applies pictures, places and label again. Since it derives all
 * of this from the current state, the order in which such changes arrive does not matter. The
 * picture keys are hashed once and shared by the sends.
 */
#include "SendRotaryContainer.h"

#include "InputFilters.h"
#include "StripImageTables.h"

namespace
{
/** The picture keys of every send: the lit set (background, background with switch, rotary),
    then the dimmed set. */
const std::array<juce::int64, 6>& SendKeys()
{
    // A function-local static: the names are hashed at the first call, and later calls only read
    // the finished table.
    static const auto keys = []
    {
        // The slot is the image number, plus 3 when dimmed: dimmed RotaryImg lands in 3 + 2 = 5.
        // GetKey() computes the same index, so both must change together, and the enum must keep
        // its values 0 to 2.
        std::array<juce::int64, 6> made{};
        for (int image : {SendRotaryContainer::BackgroundImg, SendRotaryContainer::BackgroundWithSwitch,
                          SendRotaryContainer::RotaryImg})
            for (bool on : {false, true})
                made[(size_t)((on ? 0 : 3) + image)] =
                    StripImageKey(SendRotaryContainer::GetHashableString(image, on));
        return made;
    }();
    return keys;
}
} // namespace

SendRotaryContainer::SendRotaryContainer(ChannelStripSection& owner, int sendNumber)
    : ChannelStripSection(owner), m_sendNumber(sendNumber)
{
    RegisterSendRotaryContainerImages(m_resources);

    // The send keeps the size of the default dimmed background for good; the picture
    // itself shows only beside a shown rotary.
    CreateBgImage(GetKey(BackgroundImg, false));
    // Hidden until UpdateImages() copies the rotary's visibility to it.
    m_bgImage->setVisible(false);
    m_bgImage->setOpaque(false);

    const auto native = Vantor::ZelProperties::PerNativeChannelStripPlugin;
    const auto name = "DawSendLevel" + juce::String(sendNumber);
    const auto rotaryStack = m_resources.GetImageStackData(native, GetKey(RotaryImg, false));
    CreateRotary(m_rotary, name, rotaryStack.position.x, rotaryStack.position.y, name,
                 GetKey(RotaryImg, false), native, true, false, false);
    // The level stays on screen whatever the DAW says of its visibility; only its
    // input validity matters.
    m_rotary->RemoveBasePropertyName("OutputValid");
    m_rotary->setVisible(true);

    m_switch = std::make_unique<VantorOrvo::CommsTextButton>(
        &GetComms(), m_slotPath.Extend("DawSendOn" + juce::String(sendNumber)),
        juce::StringRef(juce::String(sendNumber)), false, false, true);
    m_switch->setBounds(SwitchBoundsFor(m_pluginType));
    m_switch->setViewportIgnoreDragFlag(true);
    addChildComponent(*m_switch);

    m_label = std::make_unique<juce::Label>("SendLabel", juce::String(sendNumber));
    m_label->setBounds(m_switch->getBounds());
    m_label->setFont(LabelFontFor(m_labelFontKind));
    m_label->setColour(juce::Label::textColourId, juce::Colours::white);
    m_label->setAlpha(m_activeAlpha);
    // The label lies exactly over the switch's place, so it must let clicks through.
    m_label->setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*m_label);

    // Subscribed last, so that the setup above, such as the rotary's setVisible(), does not run
    // UpdateImages() before the switch and the label exist.
    m_rotary->addComponentListener(this);
    m_switch->addComponentListener(this);
    m_switch->getToggleStateValue().addListener(this);
}

SendRotaryContainer::~SendRotaryContainer()
{
    // Unsubscribes while the rotary and the switch still exist: the members go only after this
    // body, and must not call back into a send that is being destroyed.
    m_switch->getToggleStateValue().removeListener(this);
    m_switch->removeComponentListener(this);
    m_rotary->removeComponentListener(this);
}

juce::String SendRotaryContainer::GetHashableString(int image, bool on)
{
    const juce::String suffix = on ? "On" : "Off";
    switch (image)
    {
    case BackgroundImg:
        return "SendRotaryContainer::BackgroundImg" + suffix;
    case BackgroundWithSwitch:
        return "SendRotaryContainer::BackgroundWithSwitch" + suffix;
    case RotaryImg:
        return "SendRotaryContainer::RotaryImg" + suffix;
    default:
        return {};
    }
}

// Only the x position depends on the kind: 3 for 104, 13 for 142, 12 for the others.
juce::Rectangle<int> SendRotaryContainer::SwitchBoundsFor(Kind kind) const
{
    switch ((int)kind)
    {
    case 104:
        return m_heritageBSwitch;
    case 142:
        return m_heritageGSwitch;
    default:
        return m_defaultSwitch;
    }
}

juce::Font SendRotaryContainer::LabelFontFor(Kind kind) const
{
    const auto* typeface = [kind]
    {
        switch ((int)kind)
        {
        case 104:
        case 113:
        case 142:
            return "rubikregular";
        case 120:
            return "latosemibold";
        default:
            return "latobold";
        }
    }();
    return GetStyleFont(typeface, 11.0f);
}

juce::int64 SendRotaryContainer::GetKey(SendImage image, bool on) noexcept
{
    return SendKeys()[(size_t)((on ? 0 : 3) + (int)image)];
}

void SendRotaryContainer::AttachTooltips()
{
    AttachTooltipToRotary(m_rotary.get(), {}, Vantor::InputFilters::RealAndOffAllowedChars, -1, 45, {},
                          Vantor::Popover::Position::Above);
}

void SendRotaryContainer::UpdateImages()
{
    const auto kind = m_pluginType;
    // Reads the switch's own flag, so a hidden parent does not change the answer. Without a shown
    // switch the rotary's enablement alone lights the send. An enabled rotary with a shown switch
    // that is off gives the dimmed keys in slots 4 (background) and 5 (rotary).
    const bool switchShown = m_switch->isVisible();
    m_active = m_rotary->isEnabled() && (!switchShown || m_switch->getToggleState());

    const auto background = m_resources.GetImageStackData(
        kind, GetKey(switchShown ? BackgroundWithSwitch : BackgroundImg, m_active));
    m_bgImage->setTopLeftPosition(background.position);
    // A stack that reports no frames is treated as a single frame.
    m_bgImage->m_frameCount = juce::jmax(1, background.numFrames);
    m_bgImage->m_stripVertical = background.isVertical;
    m_bgImage->SetImage(background.image);

    const auto rotary = m_resources.GetImageStackData(kind, GetKey(RotaryImg, m_active));
    m_rotary->SwapImageAndReposition(rotary.image, rotary.numFrames, rotary.isVertical, m_imageScale,
                                     rotary.position.x, rotary.position.y);

    m_bgImage->setVisible(m_rotary->isVisible());

    m_switch->setBounds(SwitchBoundsFor(kind));
    m_label->setBounds(m_switch->getBounds());

    // The typeface changes only with the kind: a toggle of the switch looks up no font.
    if (kind != m_labelFontKind)
    {
        m_labelFontKind = kind;
        const auto font = LabelFontFor(kind);
        // Kinds can share a typeface, as 104 and 142 do; the label is then left alone.
        if (m_label->getFont() != font)
            m_label->setFont(font);
    }

    // Relies on the background's visibility set above: the number shows only beside a shown rotary
    // and never together with the switch.
    m_label->setVisible(!switchShown && m_bgImage->isVisible());
    m_label->setAlpha(m_active ? m_activeAlpha : m_inactiveAlpha);
}

void SendRotaryContainer::componentVisibilityChanged(juce::Component&)
{
    UpdateImages();
}

void SendRotaryContainer::componentEnablementChanged(juce::Component& component)
{
    // The switch's enablement has no part in the lit state, so only the rotary's counts.
    if (&component == m_rotary.get())
        UpdateImages();
}

void SendRotaryContainer::valueChanged(juce::Value& value)
{
    // Several Value objects can refer to one source, so the sources are compared and not the
    // objects.
    if (m_switch != nullptr && value.refersToSameSourceAs(m_switch->getToggleStateValue()))
        UpdateImages();
}
