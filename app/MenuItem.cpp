/*
 * Makes a menu entry a view of the shared page value. A left press writes the entry's page into
 * that value; the entry's look is then set from the value's change callback, not from the press. A
 * page change made elsewhere therefore moves the selection in the same way as a click.
 */
#include "MenuItem.h"

#include "VarnixCommon.h"
#include "VarnixGUICommon.h"

namespace
{
VantorOrvo::DrawableButton::IconPlacement MenuItemPlacement()
{
    VantorOrvo::DrawableButton::IconPlacement placement;
    using Flags = VantorOrvo::DrawableButton::IconPlacement::Flags;
    placement.flags = Flags::IconAboveText | Flags::Centred;
    placement.textMargin.bottom = 2.0f;
    return placement;
}
} // namespace

MenuItem::MenuItem(const juce::Value& pageValue, ContentIdHelpers::PageId page, const juce::Drawable& icon,
                   const juce::Font& font)
    : VantorOrvo::DrawableButton(MenuItemPlacement(), TextFor(page), font), m_page(page),
      m_icon(icon.createCopy())
{
    // Sharing the source, not copying its content, is what lets the write in mouseDown reach the
    // other holders of the page value.
    m_pageValue.referTo(pageValue);

    SetClickBehaviour(Vantor::Buttons::PressRelease);
    setRepaintsOnMouseActivity(true);
    setOpaque(true);
    setColour(juce::DrawableButton::backgroundColourId, VarnixCommon::MenuBarBackgroundColour);
    setColour(juce::DrawableButton::backgroundOnColourId, VarnixGUICommon::SelectedMenuItemBgColour);
    setColour(juce::DrawableButton::textColourId, VarnixGUICommon::MenuItemTextColour);
    setColour(juce::DrawableButton::textColourOnId, VarnixGUICommon::SelectedMenuItemTextColour);
    UpdateIconImages();

    // The listener is not attached yet, so an entry whose page is already current has to be marked
    // here.
    setToggleState(IsSelected(), juce::dontSendNotification);
    m_pageValue.addListener(this);
}

MenuItem::~MenuItem()
{
    m_pageValue.removeListener(this);
}

juce::String MenuItem::TextFor(ContentIdHelpers::PageId page)
{
    switch (page)
    {
    case ContentIdHelpers::Home:
        return "Home";
    case ContentIdHelpers::ControlSetup:
        return "Setup";
    case ContentIdHelpers::TalonLayerConfig:
        return "Talon";
    case ContentIdHelpers::SpireLayerConfig:
        return "Spire";
    case ContentIdHelpers::PluginMixer:
        return "Mix";
    case ContentIdHelpers::BrisaMixer:
        return "Brisa";
    case ContentIdHelpers::MistralMixer:
        return "Mistral";
    case ContentIdHelpers::None:
    default:
        return {};
    }
}

void MenuItem::UpdateIconImages()
{
    if (m_icon != nullptr)
        SetImagesFromDrawable(*m_icon, juce::Colour(0xff000000));
}

bool MenuItem::IsSelected() const
{
    return static_cast<int>(m_pageValue.getValue()) == static_cast<int>(m_page);
}

void MenuItem::mouseDown(const juce::MouseEvent& event)
{
    // A press without the left button ends before the base class sees it, so it starts no click.
    if (!event.mods.isLeftButtonDown())
        return;

    VantorOrvo::DrawableButton::mouseDown(event);
    m_pageValue = static_cast<int>(m_page);
}

void MenuItem::valueChanged(juce::Value& value)
{
    // JUCE may pass a temporary Value that shares the source, so sources are compared, not object
    // addresses.
    if (value.refersToSameSourceAs(m_pageValue))
        setToggleState(IsSelected(), juce::sendNotification);
}
