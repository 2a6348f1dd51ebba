/*
 * Builds the small EQ row: a background, two switches and two colour selectors bound to one
 * property. Everything is made in the constructor, which must register the pictures before it
 * looks up their positions. A change of kind re-images the three views in the table; the selectors
 * lie outside it and are not re-imaged here. No listener is attached to them, as this row has no
 * knobs to recolour.
 */
#include "ChannelEQMinimised.h"

#include "InputFilters.h"
#include "StripImageTables.h"
#include "VmLeafNames.h"

using namespace Vantor::ZelProperties;

ChannelEQMinimised::ChannelEQMinimised(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
    : ChannelStripSection(mixerPath, stripIndex, host)
{
    RegisterChannelEQMinimisedImages(m_resources);
    m_keys = {StripImageKey("ChannelEQMinimised::Background"), StripImageKey("ChannelEQMinimised::In"),
              StripImageKey("ChannelEQMinimised::E")};
    m_views[Background] = CreateBgImage(m_keys[Background]);

    const auto config = VantorImageButton::AnimatedToggle;
    auto at = [this](View view)
    { return m_resources.GetImageStackData(m_pluginType, m_keys[view]).position; };
    m_views[In] = CreateButton(m_eqIn, "EqIn", at(In).x, at(In).y, m_keys[In], m_pluginType, config, false,
                               false, false);
    m_views[E] =
        CreateButton(m_e, "EqE", at(E).x, at(E).y, m_keys[E], m_pluginType, config, false, false, false);

    auto makeSelector = [this](std::unique_ptr<EqColourButton>& selector, const char* image, int onValue,
                               juce::Rectangle<int> clickable)
    {
        // Both selectors take their picture from kind 89, whatever the strip's own kind is.
        const auto stack = m_resources.GetImageStackData(
            (AssignerRegularity)89, StripImageKey("ChannelEQMinimised::" + juce::String(image)));
        selector = std::make_unique<EqColourButton>(&GetComms(), m_slotPath.Extend("EqColour"),
                                                    VantorOrvo::LeafNames::EnumValue, stack.image, 9);
        selector->m_onValue = onValue;
        selector->m_offValue = 0;
        selector->SetFrameConfig(VantorImageButton::AnimatedToggle);
        // One frame is a ninth of the stack's height: a 96 x 630 image at scale 2 would give 48 x
        // 35, room for both click areas.
        selector->setBounds(stack.position.x, stack.position.y, stack.image.getWidth() / m_imageScale,
                            stack.image.getHeight() / 9 / m_imageScale);
        selector->m_alwaysClickableArea = clickable;
        addAndMakeVisible(*selector);
    };
    // The click areas split left and right: x 0 to 23 for black, 24 to 47 for orange.
    makeSelector(m_black, "ColourSelectorBlack", PluginHeritageEEqColour_Black, {0, 0, 24, 35});
    makeSelector(m_orange, "ColourSelectorOrange", PluginHeritageEEqColour_Orange, {24, 0, 24, 35});
}

ChannelEQMinimised::~ChannelEQMinimised()
{
    m_black.reset();
    m_orange.reset();
    m_e.reset();
    m_eqIn.reset();
}

void ChannelEQMinimised::UpdateImages()
{
    // No null check is needed, as the constructor fills the three views.
    for (size_t i = 0; i < NumViews; ++i)
        ReimageView(m_views[i], m_keys[i], ShowRule::OnlyWhenValid);
}

void ChannelEQMinimised::AttachTooltips()
{
    const auto& chars = Vantor::InputFilters::LinkedParamAllowedChars;
    AttachTooltipToButton(m_eqIn.get(), "EQ In", chars, -1, 80);
    AttachTooltipToButton(m_e.get(), "E", chars, -1, 80);
}
