/*
 * Builds the filters section of a channel strip in its expanded and minimised forms. Each
 * constructor registers its pictures, turns their names into keys and then creates the views,
 * keeping a key and its view under the same enum index. UpdateImages later walks both arrays in
 * step to swap the artwork, so that order has to hold: pictures first, keys second, views last.
 */
#include "ChannelFilters.h"

#include "InputFilters.h"
#include "StripImageTables.h"

ChannelFiltersExpanded::ChannelFiltersExpanded(const VantorOrvoVmPath& mixerPath, int stripIndex,
                                               StripHost* host)
    : ChannelStripSection(mixerPath, stripIndex, host)
{
    RegisterChannelFiltersExpandedImages(m_resources);
    // Listed in the order of View, which indexes m_keys: LowPass is 2 and HighPass is 3, although
    // the high-pass knob is created first below.
    m_keys = {StripImageKey("ChannelFiltersExpanded::Background"),
              StripImageKey("ChannelFiltersExpanded::In"), StripImageKey("ChannelFiltersExpanded::LowPass"),
              StripImageKey("ChannelFiltersExpanded::HighPass")};
    m_views[Background] = CreateBgImage(m_keys[Background]);

    // Goes through m_keys, so it can be called only after the keys are filled.
    auto at = [this](View view)
    { return m_resources.GetImageStackData(m_pluginType, m_keys[view]).position; };
    m_views[In] = CreateButton(m_filtersIn, "FiltersIn", at(In).x, at(In).y, m_keys[In], m_pluginType,
                               VantorImageButton::AnimatedToggle, false, false, true);
    m_views[HighPass] = CreateRotary(m_highPass, "HighPassFreq", at(HighPass).x, at(HighPass).y,
                                     "HighPassFreq", m_keys[HighPass], m_pluginType, true, false, false);
    m_views[LowPass] = CreateRotary(m_lowPass, "LowPassFreq", at(LowPass).x, at(LowPass).y, "LowPassFreq",
                                    m_keys[LowPass], m_pluginType, true, false, false);
}

ChannelFiltersExpanded::~ChannelFiltersExpanded()
{
    // The controls go while the base section is still whole. m_views keeps raw pointers to them,
    // so nothing may read it from here on.
    m_lowPass.reset();
    m_highPass.reset();
    m_filtersIn.reset();
}

void ChannelFiltersExpanded::UpdateImages()
{
    // There is no null check, so the constructor has to assign a view to each index below
    // NumViews.
    for (size_t i = 0; i < NumViews; ++i)
        ReimageView(m_views[i], m_keys[i], ShowRule::OnlyWhenValid);
}

void ChannelFiltersExpanded::AttachTooltips()
{
    const auto& chars = Vantor::InputFilters::LinkedParamAllowedChars;
    AttachTooltipToRotary(m_lowPass.get(), "LPF Filter", chars, -1, 45, {}, Vantor::Popover::Position::Above);
    AttachTooltipToRotary(m_highPass.get(), "HPF Filter", chars, -1, 45, {},
                          Vantor::Popover::Position::Above);
}

ChannelFiltersMinimised::ChannelFiltersMinimised(const VantorOrvoVmPath& mixerPath, int stripIndex,
                                                 StripHost* host)
    : ChannelStripSection(mixerPath, stripIndex, host)
{
    RegisterChannelFiltersMinimisedImages(m_resources);
    m_keys = {StripImageKey("ChannelFiltersMinimised::Background"),
              StripImageKey("ChannelFiltersMinimised::In")};
    m_views[Background] = CreateBgImage(m_keys[Background]);
    const auto at = m_resources.GetImageStackData(m_pluginType, m_keys[In]).position;
    m_views[In] = CreateButton(m_filtersIn, "FiltersIn", at.x, at.y, m_keys[In], m_pluginType,
                               VantorImageButton::AnimatedToggle, false, false, false);
}

ChannelFiltersMinimised::~ChannelFiltersMinimised()
{
    m_filtersIn.reset();
}

void ChannelFiltersMinimised::UpdateImages()
{
    for (size_t i = 0; i < NumViews; ++i)
        ReimageView(m_views[i], m_keys[i], ShowRule::OnlyWhenValid);
}
