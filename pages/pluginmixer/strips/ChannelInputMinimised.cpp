/*
 * Builds a compact strip row from a background picture, two toggle buttons bound to the
 * "PhaseInvert" and "SaturationIn" leaves, and a meter whose View index goes to the base form.
 * Artwork is looked up by plug-in kind and View index, and that picture's position also places the
 * button.
 */
#include "ChannelInputMinimised.h"

#include "InputFilters.h"
#include "StripImageTables.h"

namespace
{
// Kept in the order of the View enum, which indexes m_keys: Pre is 3 there and fourth here.
const juce::StringArray kNames{"ChannelInputMinimised::Background", "ChannelInputMinimised::Phase",
                               "ChannelInputMinimised::Meter", "ChannelInputMinimised::Pre"};
} // namespace

ChannelInputMinimised::ChannelInputMinimised(const VantorOrvoVmPath& mixerPath, int stripIndex,
                                             StripHost* host)
    : ChannelInputForm(mixerPath, stripIndex, host, kNames, Meter)
{
    // Comes first because at() below reads the button positions out of m_resources.
    RegisterChannelInputMinimisedImages(m_resources);
    m_views[Background] = CreateBgImage(m_keys[Background]);

    const auto config = VantorImageButton::AnimatedToggle;
    // A control the artwork of no kind lacks starts at the origin, where its stand-in picture sits.
    auto at = [this](View view)
    {
        const auto stack = m_resources.MaybeGetImageStackData(m_pluginType, m_keys[view]);
        return stack ? stack->position : juce::Point<int>();
    };
    m_views[Phase] = CreateButton(m_phaseInvert, "PhaseInvert", at(Phase).x, at(Phase).y, m_keys[Phase],
                                  m_pluginType, config, false, false, false);
    m_views[Pre] = CreateButton(m_saturationIn, "SaturationIn", at(Pre).x, at(Pre).y, m_keys[Pre],
                                m_pluginType, config, false, false, false);
}

ChannelInputMinimised::~ChannelInputMinimised()
{
    m_saturationIn.reset();
    m_phaseInvert.reset();
}

void ChannelInputMinimised::AttachTooltips()
{
    const auto& chars = Vantor::InputFilters::LinkedParamAllowedChars;
    AttachTooltipToButton(m_phaseInvert.get(), "Phase Invert", chars, -1, 80);
    AttachTooltipToButton(m_saturationIn.get(), "Saturation In", chars, -1, 80);
}
