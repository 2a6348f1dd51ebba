/*
 * Builds the large EQ section from a table of rows, one per view, and keeps its artwork in step
 * with three things: the plug-in kind, the colour selectors and the validity of the /3 switch. A
 * change of kind runs UpdateImages over the whole table. Between such changes, a selector callback
 * recolours the low-band knobs under kind 113, and a validity message swaps the high-band knobs
 * and background under kind 142.
 */
#include "ChannelEQExpanded.h"

#include "CommsManager.h"
#include "InputFilters.h"
#include "StripImageTables.h"
#include "VmLeafNames.h"

using namespace Vantor::ZelProperties;

namespace
{
// These two kinds have artwork that also depends on state: 113 recolours the low-band knobs, 142
// swaps the high-band knobs and the background.
constexpr int kHeritageE = 113, kHeritageG = 142;

AssignerRegularity KindOf(int kind)
{
    return (AssignerRegularity)kind;
}

struct ViewRow
{
    const char* image;
    const char* leaf;
    const char* title; // value popover, or none
    bool isSwitch;
};

// Row i describes view i, so the rows must stay in the order of the View enum. A null leaf means
// no bound control, a null title no popover.
const ViewRow kRows[ChannelEQExpanded::NumViews] = {{"Background", nullptr, nullptr, false},
                                                    {"In", "EqIn", "EQ In", true},
                                                    {"E", "EqE", "E", true},
                                                    {"LFBell", "LowEqBell", "Low Bell", true},
                                                    {"HFBell", "HighEqBell", "High Bell", true},
                                                    {"HFGain", "HighEqGain", "High Gain", false},
                                                    {"HFFreq", "HighEqFreq", "High Freq", false},
                                                    {"HMFGain", "HighMidEqGain", "HiMid Gain", false},
                                                    {"HMFFreq", "HighMidEqFreq", "HiMid Freq", false},
                                                    {"HMFQ", "HighMidEqQ", "HiMid Q", false},
                                                    {"LMFGain", "LowMidEqGain", "LoMid Gain", false},
                                                    {"LMFFreq", "LowMidEqFreq", "LoMid Freq", false},
                                                    {"LMFQ", "LowMidEqQ", "LoMid Q", false},
                                                    {"LFGain", "LowEqGain", "Low Gain", false},
                                                    {"LFFreq", "LowEqFreq", "Low Freq", false},
                                                    {"LMFDiv", "LowMidEqDiv3", nullptr, true},
                                                    {"HMFMult", "HighMidEqMult3", nullptr, true}};

juce::int64 Key(const char* image)
{
    return StripImageKey("ChannelEQExpanded::" + juce::String(image));
}
} // namespace

ChannelEQExpanded::ChannelEQExpanded(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
    : ChannelStripSection(mixerPath, stripIndex, host)
{
    // The order matters: the controls need the keys and pictures that LoadImages sets, and a
    // validity message handled during registration would need the knobs and background in place.
    LoadImages();
    CreateChannelStripSectionGUI();
    SetupComms(m_slotPath);
}

ChannelEQExpanded::~ChannelEQExpanded()
{
    // Listening and notifications end before the controls go, so that no callback reaches a
    // half-destroyed section.
    m_black->RemoveListener(this);
    m_orange->RemoveListener(this);
    GetComms().UnregisterForNotifications(this);
    m_black.reset();
    m_orange.reset();
    // Runs from 16 down to 0: the test compares before it decrements, so the unsigned index does
    // not wrap inside the body.
    for (size_t i = NumViews; i-- > 0;)
    {
        m_knobs[i].reset();
        m_buttons[i].reset();
    }
}

void ChannelEQExpanded::LoadImages()
{
    RegisterChannelEQExpandedImages(m_resources);
    auto picture = [this](int kind, const char* image)
    { return m_resources.GetImageStackData(KindOf(kind), Key(image)).image; };
    m_orangeKnob = picture(kHeritageE, "LowBandKnobOrange");
    m_blackKnob = picture(kHeritageE, "LowBandKnobBlack");
    m_brownKnob = picture(kHeritageE, "LowBandKnobBrown");
    m_gHighBandKnob = picture(kHeritageG, "HighBandKnobG");
    m_gHighBandAlt = picture(kHeritageG, "HighBandKnobGAlt");
    m_gBackgroundAlt = picture(kHeritageG, "BackgroundGAlt");
    m_lowBandStrip = m_brownKnob;
    for (size_t i = 0; i < NumViews; ++i)
        m_keys[i] = Key(kRows[i].image);
}

void ChannelEQExpanded::CreateChannelStripSectionGUI()
{
    m_views[Background] = CreateBgImage(m_keys[Background]);
    const auto config = VantorImageButton::AnimatedToggle;
    auto stackOf = [this](size_t view, int kind)
    { return m_resources.GetImageStackData(KindOf(kind), m_keys[view]); };

    for (auto view : {In, E, LFBell, HFBell})
    {
        const auto at = stackOf(view, (int)m_pluginType).position;
        m_views[view] = CreateButton(m_buttons[view], kRows[view].leaf, at.x, at.y, m_keys[view],
                                     m_pluginType, config, false, false, true);
    }
    // HFGain to LFFreq are the adjacent views 5 to 14, the ten knobs; a view put between them
    // would be built as a knob too.
    for (size_t view = HFGain; view <= LFFreq; ++view)
    {
        const auto at = stackOf(view, (int)m_pluginType).position;
        m_views[view] = CreateRotary(m_knobs[view], kRows[view].leaf, at.x, at.y, kRows[view].leaf,
                                     m_keys[view], m_pluginType, true, false, false);
    }
    // Added after the bell switches, so where both show the /3 and x3 switches lie on top.
    for (auto view : {LMFDiv, HMFMult})
    {
        const auto at = stackOf(view, kHeritageG).position;
        m_views[view] = CreateButton(m_buttons[view], kRows[view].leaf, at.x, at.y, m_keys[view],
                                     KindOf(kHeritageG), config, false, false, true);
    }

    // Both selectors lie on one rectangle; each answers clicks on its own rows.
    auto makeSelector = [this](std::unique_ptr<EqColourButton>& selector, const char* image, int onValue,
                               juce::Rectangle<int> clickable)
    {
        const auto stack = m_resources.GetImageStackData(KindOf(89), Key(image));
        selector = std::make_unique<EqColourButton>(&GetComms(), m_slotPath.Extend("EqColour"),
                                                    VantorOrvo::LeafNames::EnumValue, stack.image, 9);
        selector->m_onValue = onValue;
        selector->m_offValue = 0;
        selector->SetFrameConfig(VantorImageButton::AnimatedToggle);
        // The stack is nine frames high, so one frame is a ninth of it: a 68 x 540 image at scale
        // 2 would give 34 x 30, room for both 15-high click areas.
        selector->setBounds(stack.position.x, stack.position.y, stack.image.getWidth() / m_imageScale,
                            stack.image.getHeight() / 9 / m_imageScale);
        selector->m_alwaysClickableArea = clickable;
        addAndMakeVisible(*selector);
        selector->AddListener(this);
    };
    // Black answers on rows 0 to 14 and orange on rows 15 to 29, so no row of the shared rectangle
    // is contested.
    makeSelector(m_black, "ColourSelectorBlack", PluginHeritageEEqColour_Black, {0, 0, 34, 15});
    makeSelector(m_orange, "ColourSelectorOrange", PluginHeritageEEqColour_Orange, {0, 15, 34, 15});
}

void ChannelEQExpanded::SetupComms(const VantorOrvoVmPath& slotPath)
{
    m_div3Id = GetComms().RegisterForNotifications(this, slotPath.Extend("LowMidEqDiv3.OutputValid"));
}

juce::Image ChannelEQExpanded::LowBandStripForSelectors() const
{
    // Orange is tested first and wins if both buttons are on; with neither on, the answer is
    // brown.
    if (m_orange->getToggleState())
        return m_orangeKnob;
    if (m_black->getToggleState())
        return m_blackKnob;
    return m_brownKnob;
}

void ChannelEQExpanded::UpdateImages()
{
    const auto kind = (int)m_pluginType;
    const auto gAlternative = kind == kHeritageG && m_div3Validity == OutputInvalid;
    // The selectors may have changed while another kind was showing, when
    // OnCustomToggleStateChange returns early, so the strip is worked out again here.
    if (kind == kHeritageE)
        m_lowBandStrip = LowBandStripForSelectors();

    for (size_t i = 0; i < NumViews; ++i)
    {
        if (m_views[i] == nullptr)
            continue;
        // Null means no replacement for the keyed picture. With kind 113 and orange on, views 13
        // and 14 get the orange strip; with kind 142 and the /3 switch invalid, views 0, 5 and 6
        // get the alternatives.
        const juce::Image* strip = nullptr;
        if (kind == kHeritageE && (i == LFGain || i == LFFreq))
            strip = &m_lowBandStrip;
        else if (gAlternative && i == Background)
            strip = &m_gBackgroundAlt;
        else if (gAlternative && (i == HFGain || i == HFFreq))
            strip = &m_gHighBandAlt;
        ReimageView(m_views[i], m_keys[i], ShowRule::OnlyWhenValid, strip);
    }
}

void ChannelEQExpanded::OnCustomToggleStateChange(EqColourButton* selector)
{
    if ((int)m_pluginType != kHeritageE)
        return;

    // Null means no decision: a selector that reports something other than its own colour while
    // the two values differ leaves the strip as it is, and the knobs are just repainted.
    const juce::Image* chosen = nullptr;
    if (selector == m_orange.get() && m_orange->GetCurrentValue() == PluginHeritageEEqColour_Orange)
        chosen = &m_orangeKnob;
    else if (selector == m_black.get() && m_black->GetCurrentValue() == PluginHeritageEEqColour_Black)
        chosen = &m_blackKnob;
    else if (m_black->GetCurrentValue() == m_orange->GetCurrentValue())
        chosen = &m_brownKnob;

    for (auto view : {LFGain, LFFreq})
    {
        if (chosen != nullptr)
        {
            m_lowBandStrip = *chosen;
            m_knobs[view]->SetRotaryImage(*chosen, m_rotaryFrameCount);
        }
        m_knobs[view]->repaint();
    }
}

void ChannelEQExpanded::ProcessMorePayloads(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_div3Id)
        return;
    ZelProperty_OutputValidity message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;
    const auto validity = (int)message.m_value();
    if (validity == m_div3Validity)
        return;
    // Stored whatever the kind, so that a later change to 142 finds it in UpdateImages; the
    // immediate swap is for a strip already showing that kind.
    m_div3Validity = validity;
    if ((int)m_pluginType == kHeritageG)
        ApplyHighBandArtwork();
}

// Makes the same choice as UpdateImages for the three affected views without re-imaging the rest.
// The caller must have checked that the kind is 142, because the pictures set here are that kind's
// whatever the strip shows.
void ChannelEQExpanded::ApplyHighBandArtwork()
{
    const auto alternative = m_div3Validity == OutputInvalid;
    for (auto view : {HFGain, HFFreq})
    {
        m_knobs[view]->SetRotaryImage(alternative ? m_gHighBandAlt : m_gHighBandKnob, m_rotaryFrameCount);
        m_knobs[view]->repaint();
    }
    auto* background = GetBackground();
    background->SetImage(alternative
                             ? m_gBackgroundAlt
                             : m_resources.GetImageStackData(KindOf(kHeritageG), m_keys[Background]).image);
    background->repaint();
}

void ChannelEQExpanded::AttachTooltips()
{
    const auto& chars = Vantor::InputFilters::LinkedParamAllowedChars;
    // The rows in this range have titles; LMFDiv and HMFMult have none and get no popover.
    for (size_t view = HFGain; view <= LFFreq; ++view)
        AttachTooltipToRotary(m_knobs[view].get(), kRows[view].title, chars, -1, 45, {},
                              Vantor::Popover::Position::Above);
    for (auto view : {In, HFBell, E, LFBell})
        AttachTooltipToButton(m_buttons[view].get(), kRows[view].title, chars, -1, 80);
}
