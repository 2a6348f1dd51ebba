/*
 * Keeps the column of page buttons in step with the connection and with the devices the core
 * reports. Authorisation adds buttons after the home button and subscribes to four notifications
 * under the home page path; losing the connection undoes both and leaves a new home button alone.
 * A notification becomes an availability entry for its device page, and a changed entry posts an
 * update that shows or hides buttons and lays the column out. The selected page is a value shared
 * with the page view, so valueChanged hears of a new page whoever set it. Popovers are anchored to
 * buttons and so must be deleted before them.
 */
#include "MainMenuComponent.h"

#include "FontNames.h"
#include "HomeMenuItem.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixCommon.h"

#include <BinaryData.h>

namespace
{
// A name that is not among the resources gives a null image. The image cache hands the same
// decoded image to later calls while it still holds it.
juce::Image LoadResourceImage(const char* resourceName)
{
    int size = 0;
    if (const auto* data = BinaryData::getNamedResource(resourceName, size))
        return juce::ImageCache::getFromMemory(data, size);
    return {};
}

std::unique_ptr<juce::Drawable> LoadResourceDrawable(const char* resourceName)
{
    int size = 0;
    if (const auto* data = BinaryData::getNamedResource(resourceName, size))
        if (auto drawable = juce::Drawable::createFromImageData(data, static_cast<size_t>(size)))
            return drawable;
    // An empty path stands in for a resource that is not found or cannot be decoded, so the result
    // is never null and IconFor can dereference it.
    return std::make_unique<juce::DrawablePath>();
}

Vantor::HelpPopoverContent::HelpDetails Help(const char* title, const char* text)
{
    return {title, 1, text, {}, {}};
}
} // namespace

MainMenuComponent::MainMenuComponent(const VantorOrvoVmPath& basePath,
                                     Vantor::EnumValue<ContentIdHelpers::PageId>& pageValue,
                                     VantorOrvoCommsManager& commsManager)
    : ConnectionEventListener(commsManager), m_comms(commsManager),
      m_homePagePath(basePath.Extend("HomePage")), m_itemFont(VantorOrvoStyleManager::GetInstance()
                                                                  .GetFont(VantorOrvo::FontNames::LatoRegular)
                                                                  .withPointHeight(11.0f))
{
    using namespace ContentIdHelpers;
    // AddHelpPopovers looks a button's page up here; a page without an entry gets no popover.
    m_helpDetails = {
        {Home, Help("HOME", "Overview & Updates")},
        {ControlSetup, Help("CONTROL SETUP", "DAW and Transport Setup")},
        {PluginMixer, Help("PLUG-IN MIXER", "Your Virtual Vantor Console")},
        {BrisaMixer, Help("Brisa", "Audio Interface Mixer")},
        {MistralMixer, Help("Mistral", "Audio Interface Mixer")},
        {TalonLayerConfig, Help("Vantor Talon", "Advanced DAW Controller")},
        {SpireLayerConfig, Help("Vantor Spire", "Advanced DAW Controller")},
    };

    // Holds because paint fills the whole area with one colour; nothing behind the column is
    // drawn.
    setOpaque(true);

    m_toggleImage = LoadResourceImage("MenuOptionsToggle_png");
    // These names are the keys that AddItem and AddHomeMenuItem pass on. IconFor uses at(), which
    // throws on a name that was not loaded here, and the match is case-sensitive.
    for (const auto* name :
         {"ico_home", "ico_cog", "ico_brisa", "ico_mistral", "ico_mix", "ico_Talon", "ico_Spire"})
        m_icons[name] = LoadResourceDrawable((juce::String(name) + "_svg").toRawUTF8());

    // Sharing the source makes a page set here a page set for the page view too. The listener is
    // added afterwards because referTo calls the listeners a value already has, and the buttons do
    // not exist yet.
    m_pageValue.referTo(pageValue.GetValue());
    m_pageValue.addListener(this);

    m_optionsToggle =
        std::make_unique<VantorImageButton>(m_toggleImage, 4, false, 0.0f, 1.0f, true, juce::String());
    m_optionsToggle->SetFrameConfig(VantorImageButton::Toggle);
    // Stays disabled until the page view enables it for a page that has switchable options.
    m_optionsToggle->setEnabled(false);
    addAndMakeVisible(*m_optionsToggle);

    AddHomeMenuItem();

    // With a connection that is already authorised, the other buttons are added now. The menu has
    // no parent at this point, so AddHelpPopovers does nothing and parentHierarchyChanged makes
    // the popovers later.
    if (m_comms.HasActiveConnection() && m_comms.GetClientId() != 0)
        OnConnectionAuthorised();
}

MainMenuComponent::~MainMenuComponent()
{
    m_comms.UnregisterForNotifications(static_cast<PacketListener*>(this));
    ClearMenu();
    m_pageValue.removeListener(this);
}

const juce::Drawable& MainMenuComponent::IconFor(const juce::String& iconName) const
{
    return *m_icons.at(iconName);
}

// The button starts hidden; UpdateMenuItemVisibilitiesAndResize decides whether it shows.
void MainMenuComponent::AddItem(ContentIdHelpers::PageId page, const juce::String& iconName)
{
    auto* item = m_items.add(std::make_unique<MenuItem>(m_pageValue, page, IconFor(iconName), m_itemFont));
    addChildComponent(*item);
}

void MainMenuComponent::AddHomeMenuItem()
{
    auto* item = m_items.add(std::make_unique<HomeMenuItem>(m_pageValue, ContentIdHelpers::Home,
                                                            IconFor("ico_home"), m_itemFont, m_comms));
    addAndMakeVisible(*item);
}

// Null when the page has no button, as for every page but home before authorisation.
MenuItem* MainMenuComponent::FindItem(ContentIdHelpers::PageId page) const
{
    for (auto* item : m_items)
        if (item->GetPage() == page)
            return item;
    return nullptr;
}

// Starts from the home button alone, as the constructor and OnConnectionLost leave it. The order
// of the AddItem calls is the order down the column, since resized walks the list from front to
// back.
void MainMenuComponent::OnConnectionAuthorised()
{
    using namespace ContentIdHelpers;
    AddItem(ControlSetup, "ico_cog");
    AddItem(PluginMixer, "ico_mix");
    AddItem(BrisaMixer, "ico_brisa");
    AddItem(MistralMixer, "ico_mistral");
    AddItem(TalonLayerConfig, "ico_Talon");
    AddItem(SpireLayerConfig, "ico_Spire");

    UpdateMenuItemVisibilitiesAndResize();

    AddHelpPopovers();

    // The menu hears every press on a button, after the button has selected
    // its page.
    for (auto* item : m_items)
        item->addMouseListener(this, true);

    // Earlier subscriptions go first, so that the ids stored next are the ones ProcessPayload has
    // to match.
    m_comms.UnregisterForNotifications(static_cast<PacketListener*>(this));
    m_numTalonDevicesId = m_comms.RegisterForNotifications(this, m_homePagePath.Extend("NumTalonDevices"));
    m_numSpireDevicesId = m_comms.RegisterForNotifications(this, m_homePagePath.Extend("NumSpireDevices"));
    m_isBrisaConnectedId = m_comms.RegisterForNotifications(this, m_homePagePath.Extend("IsBrisaConnected"));
    m_isMistralConnectedId =
        m_comms.RegisterForNotifications(this, m_homePagePath.Extend("IsMistralConnected"));

    RegisterChildren();
}

// The children are deregistered while they still exist, before ClearMenu deletes them. Forgetting
// the availability keeps device buttons hidden after the next authorisation until the core reports
// again. The new home button has no bounds until resized runs.
void MainMenuComponent::OnConnectionLost()
{
    DeregisterChildren();
    m_comms.UnregisterForNotifications(static_cast<PacketListener*>(this));
    m_pageAvailability.clear();
    ClearMenu();
    AddHomeMenuItem();
    resized();
}

void MainMenuComponent::ProcessPayload(const TargetedPayload& payload)
{
    using namespace ContentIdHelpers;
    const auto* body = payload.GetBodyData();
    const auto size = payload.GetBodySize();

    PageId page = None;
    bool available = false;

    if (payload.m_targetId == m_numTalonDevicesId || payload.m_targetId == m_numSpireDevicesId)
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        // An empty body is not parsed and leaves the message at its default value, so it still
        // counts as a report. A body that fails to parse changes nothing.
        if (size != 0 && !message.ParseFromArray(body, size))
            return;
        page = payload.m_targetId == m_numTalonDevicesId ? TalonLayerConfig : SpireLayerConfig;
        // Only the step between none and some matters: going from 1 device to 2 gives true both
        // times, so no update is posted.
        available = message.m_value() > 0;
    }
    else if (payload.m_targetId == m_isBrisaConnectedId || payload.m_targetId == m_isMistralConnectedId)
    {
        Vantor::ZelProperties::ZelProperty_Boolean message;
        if (size != 0 && !message.ParseFromArray(body, size))
            return;
        page = payload.m_targetId == m_isBrisaConnectedId ? BrisaMixer : MistralMixer;
        available = message.m_value();
    }
    else
    {
        return;
    }

    if (StoreOrUpdatePageAvailability(page, available))
    {
        // The menu may be gone by the time the posted update runs (the window
        // closes, the page view is destroyed): check before touching it.
        juce::MessageManager::callAsync(
            [menu = juce::Component::SafePointer<MainMenuComponent>(this)]
            {
                if (menu != nullptr)
                    menu->UpdateMenuItemVisibilitiesAndResize();
            });
    }
}

// A first report counts as new even when it is false: with no entry, false is stored and the
// result is true; a second false then returns false.
bool MainMenuComponent::StoreOrUpdatePageAvailability(ContentIdHelpers::PageId page, bool available)
{
    const auto found = m_pageAvailability.find(page);
    if (found != m_pageAvailability.end() && found->second == available)
        return false;
    m_pageAvailability[page] = available;
    return true;
}

void MainMenuComponent::UpdateMenuItemVisibilitiesAndResize()
{
    using namespace ContentIdHelpers;
    for (auto* item : m_items)
    {
        const auto page = item->GetPage();
        switch (page)
        {
        case Home:
        case ControlSetup:
        case PluginMixer:
            item->setVisible(true);
            break;

        case TalonLayerConfig:
        case SpireLayerConfig:
        case BrisaMixer:
        case MistralMixer:
        {
            const auto found = m_pageAvailability.find(page);
            if (found == m_pageAvailability.end())
            {
                // No report yet: the button stays hidden, but a selected page is left as it is.
                // Only a reported absence sends the user home.
                item->setVisible(false);
                break;
            }
            // The device of the page on screen has gone, so the selection moves to the home page.
            // The page view's value source tells listeners on a later message, so valueChanged
            // does not re-enter this loop.
            if (!found->second && static_cast<int>(m_pageValue.getValue()) == static_cast<int>(page))
                m_pageValue = static_cast<int>(Home);
            item->setVisible(found->second);
            break;
        }

        case None:
        default:
            item->setVisible(false);
            break;
        }
    }
    // Hidden buttons take no room, so the ones below must move up or down.
    resized();
}

void MainMenuComponent::AddHelpPopovers()
{
    // Each button explains its page on hover, in help mode or not: the
    // popovers sit in the page view so they can reach beyond the column.
    auto* parent = getParentComponent();
    // Without a parent there is nowhere to put the popovers; parentHierarchyChanged calls again
    // once there is one.
    if (parent == nullptr)
        return;

    for (auto* item : m_items)
    {
        const auto help = m_helpDetails.find(item->GetPage());
        if (help == m_helpDetails.end())
            continue;
        if (auto* popover = m_tooltipManager.AddHelpPopover(*parent, *item, help->second, 0,
                                                            Vantor::Popover::Position::Right))
        {
            popover->m_enablementMode = Vantor::Popover::EnablementMode::AlwaysEnabled;
            popover->m_offset = {0, 12};
            popover->m_followAnchor = true;
            popover->m_isPlaced = false;
        }
    }
}

// More than one button means the authorised set has been added. The test for an empty popover list
// prevents a second set, as JUCE also calls this when a component further up is moved.
void MainMenuComponent::parentHierarchyChanged()
{
    // Authorised before it was placed in the page view (a connection that
    // already stood when the menu was built): the buttons get their help now.
    if (getParentComponent() != nullptr && m_items.size() > 1 && m_tooltipManager.GetHelpPopovers().isEmpty())
        AddHelpPopovers();
}

void MainMenuComponent::HideAllPopovers()
{
    m_tooltipManager.HideAllPopovers();
}

// Popovers are deleted before the buttons they are anchored to. The home button has no mouse
// listener before authorisation, and JUCE ignores the removal then.
void MainMenuComponent::ClearMenu()
{
    HideAllPopovers();
    for (auto* item : m_items)
        item->removeMouseListener(this);
    m_tooltipManager.DeleteAllPopovers();
    m_items.clear(true);
}

void MainMenuComponent::valueChanged(juce::Value& value)
{
    if (!value.refersToSameSourceAs(m_pageValue))
        return;
    HideAllPopovers();
    // Checks the new selection as well: a device page last reported absent is sent back to home
    // here.
    UpdateMenuItemVisibilitiesAndResize();
}

void MainMenuComponent::mouseDown(const juce::MouseEvent& event)
{
    // Presses on the column itself are ignored; a press on a button (heard
    // after the button has selected its page) closes any open help.
    if (event.eventComponent == this)
        return;
    HideAllPopovers();
}

void MainMenuComponent::paint(juce::Graphics& g)
{
    g.fillAll(VarnixCommon::MenuBarBackgroundColour);
}

void MainMenuComponent::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto top = juce::jmin(height, kItemHeight);

    if (m_optionsToggle != nullptr)
    {
        // The toggle is drawn at its frame size over the divisor and centred in the top row. A 40
        // by 40 frame becomes 20 by 20, and in a column 60 wide with a full row of 56 it sits at
        // 20, 18.
        const auto toggleWidth = m_optionsToggle->GetFrameWidth() / m_toggleScaleDivisor;
        const auto toggleHeight = m_optionsToggle->GetFrameHeight() / m_toggleScaleDivisor;
        m_optionsToggle->setBounds((width - toggleWidth) / 2, (top - toggleHeight) / 2, toggleWidth,
                                   toggleHeight);
    }

    auto y = top;
    auto remaining = height - top;
    for (auto* item : m_items)
    {
        if (!item->isVisible())
            continue;
        // Buttons shrink to the room left and never get a negative height. With a height of 150
        // the toggle row takes 56 and leaves 94, so three visible buttons get 56, 38 and 0.
        const auto itemHeight = juce::jmin(remaining, kItemHeight);
        item->setBounds(0, y, width, itemHeight);
        y += itemHeight;
        remaining -= itemHeight;
    }
}
