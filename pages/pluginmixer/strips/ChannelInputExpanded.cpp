/*
 * Builds the controls of the expanded input section and gives five of them tooltips. The picture
 * names go to the base class, which turns them into keys and prepares an empty view for each; the
 * constructor then fills those views by index, all but the meter's. From there the base does the
 * work: it re-images the views when the kind changes and makes the meter once its slot is known.
 */
#include "ChannelInputExpanded.h"

#include "InputFilters.h"
#include "StripImageTables.h"

namespace
{
// In the order of View, since the base turns name i into key i: Meter is name 2, and 2 is also the
// index handed over as the meter's view. A name out of place would give a control another one's
// picture.
const juce::StringArray kNames{"ChannelInputExpanded::Background", "ChannelInputExpanded::Phase",
                               "ChannelInputExpanded::Meter",      "ChannelInputExpanded::Pre",
                               "ChannelInputExpanded::Input",      "ChannelInputExpanded::Mic",
                               "ChannelInputExpanded::Impedance",  "ChannelInputExpanded::ImpedanceIn"};
} // namespace

ChannelInputExpanded::ChannelInputExpanded(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
    : ChannelInputForm(mixerPath, stripIndex, host, kNames, Meter)
{
    RegisterChannelInputExpandedImages(m_resources);
    // The base constructor has already sized m_views to eight nulls, so views can be assigned by
    // index in whatever order. m_views[Meter] stays null until CreateMeter fills it.
    m_views[Background] = CreateBgImage(m_keys[Background]);

    // Controls start in the artwork of no kind; the first kind re-images and places them.
    const auto config = VantorImageButton::AnimatedToggle;
    const auto none = m_pluginType;
    // A control the artwork of no kind lacks starts at the origin, where its stand-in picture sits.
    auto at = [this](View view)
    {
        const auto stack = m_resources.MaybeGetImageStackData(m_pluginType, m_keys[view]);
        return stack ? stack->position : juce::Point<int>();
    };
    m_views[Phase] = CreateButton(m_phaseInvert, "PhaseInvert", at(Phase).x, at(Phase).y, m_keys[Phase], none,
                                  config, true, false, true);
    m_views[Pre] = CreateButton(m_saturationIn, "SaturationIn", at(Pre).x, at(Pre).y, m_keys[Pre], none,
                                config, true, false, true);
    m_views[ImpedanceIn] = CreateButton(m_impedanceIn, "ImpedanceIn", at(ImpedanceIn).x, at(ImpedanceIn).y,
                                        m_keys[ImpedanceIn], none, config, false, false, true);
    m_views[Input] = CreateRotary(m_inputTrim, "InputTrim", at(Input).x, at(Input).y, "InputTrim",
                                  m_keys[Input], none, true, false, false);
    m_views[Mic] = CreateRotary(m_saturationAmount, "SaturationAmount", at(Mic).x, at(Mic).y,
                                "SaturationAmount", m_keys[Mic], none, true, false, false);
    m_views[Impedance] = CreateRotary(m_impedance, "Impedance", at(Impedance).x, at(Impedance).y, "Impedance",
                                      m_keys[Impedance], none, true, false, false);
}

ChannelInputExpanded::~ChannelInputExpanded()
{
    // Only the controls made here are released; the meter belongs to the base, whose destructor
    // runs after this one.
    m_impedanceIn.reset();
    m_impedance.reset();
    m_saturationAmount.reset();
    m_inputTrim.reset();
    m_saturationIn.reset();
    m_phaseInvert.reset();
}

void ChannelInputExpanded::AttachTooltips()
{
    const auto& chars = Vantor::InputFilters::LinkedParamAllowedChars;
    AttachTooltipToRotary(m_inputTrim.get(), "Input Trim", chars, -1, 45, {},
                          Vantor::Popover::Position::Above);
    AttachTooltipToRotary(m_saturationAmount.get(), "Saturation Amount", chars, -1, 45, {},
                          Vantor::Popover::Position::Above);
    // Opens to the left, whereas the popovers of the other two knobs open above.
    AttachTooltipToRotary(m_impedance.get(), "Impedance", chars, -1, 45, {}, Vantor::Popover::Position::Left);
    AttachTooltipToButton(m_phaseInvert.get(), "Phase Invert", chars, -1, 80);
    AttachTooltipToButton(m_saturationIn.get(), "Saturation In", chars, -1, 80);
}
