#include "MainView.h"

#include "OutOfSightHold.h"
#include "PartShownWhole.h"
#include "VantorOrvoCommsManager.h"

#include <utility>

/** The page value's own source: it tells the page view the moment the value is set, before its
    listeners hear of it on a later message, so that the page on screen takes nothing after the
    click or command that leaves it. */
class MainView::PageValueSource : public juce::Value::ValueSource
{
public:
    explicit PageValueSource(const juce::var& initial) : m_value(initial) {}

    juce::var getValue() const override { return m_value; }

    void setValue(const juce::var& newValue) override
    {
        if (newValue.equalsWithSameType(m_value))
            return;
        m_value = newValue;
        if (onSet)
            onSet();
        sendChangeMessage(false);
    }

    std::function<void()> onSet;

private:
    juce::var m_value;
};

MainView::MainView(const VantorOrvo::PageContext& context, PageFactory::Builder builder)
    : ConnectionEventListener(context.commsManager), m_context(context), m_comms(context.commsManager),
      m_builder(std::move(builder)), m_rootPath("DataRoot"),
      m_pageValueSource(new PageValueSource(static_cast<int>(ContentIdHelpers::None))),
      m_pageValue(juce::Value(m_pageValueSource)), m_pageMenu(m_rootPath, m_pageValue, m_comms),
      m_contentZone(m_rootPath), m_retiredPages(m_comms),
      m_pluginMixerPanelSwitch(m_comms, m_rootPath.Extend("PluginMixer.ShowPageOptions")),
      m_brisaPanelSwitch(m_comms, m_rootPath.Extend("BrisaPage.ShowPageOptions")),
      m_mistralPanelSwitch(m_comms, m_rootPath.Extend("MistralPage.ShowPageOptions")),
      m_talonPanelSwitch(m_comms, m_rootPath.Extend("TalonPage.ShowPageOptions")),
      m_spirePanelSwitch(m_comms, m_rootPath.Extend("SpirePage.ShowPageOptions"))
{
    addAndMakeVisible(m_pageMenu);
    addAndMakeVisible(m_contentZone);
    // A frame with the new page is on screen: the page left goes.
    m_contentZone.onPainted = [this] { m_retiredPages.OnFramePainted(); };
    // A page of thousands of components is gone: what it left free goes back to the system.
    m_retiredPages.onAllGone = [this] { m_freedMemory.GiveBackSoon(); };
    m_context.pageValue.referTo(m_pageValue.GetValue());
    m_pageValueSource->onSet = [this] { OnPageValueSet(); };

    m_pageValue.GetValue().addListener(this);
    // Built on the next message, before any connection can be authorised.
    m_pageValue = ContentIdHelpers::Home;
}

MainView::~MainView()
{
    stopTimer();
    m_pageValueSource->onSet = nullptr;
    m_pageValue.GetValue().removeListener(this);
    m_contentZone.onPainted = nullptr;
    if (m_building != nullptr)
    {
        // Hidden children of the zone, which goes after them: deregistered before deleted.
        if (m_building->panel != nullptr)
            m_building->panel->DeregisterChildren();
        if (m_building->content != nullptr)
            m_building->content->DeregisterChildren();
        m_building.reset();
    }
}

void MainView::resized()
{
    const auto menuWidth = juce::jmin(getWidth(), kMenuWidth);
    m_pageMenu.setBounds(0, 0, menuWidth, getHeight());
    m_contentZone.setBounds(menuWidth, 0, getWidth() - menuWidth, getHeight());
    if (m_building != nullptr && m_building->content != nullptr)
        m_contentZone.LayOutOffScreen(*m_building->content, m_building->panel.get(),
                                      static_cast<bool>(GetShowValueFor(m_building->page).getValue()));
}

void MainView::OnConnectionLost()
{
    m_pageValue = ContentIdHelpers::Home;
}

bool MainView::IsAuthorised() const
{
    return m_comms.HasActiveConnection() && m_comms.GetClientId() != 0;
}

bool MainView::IsOptionsToggleEnabledFor(int page) noexcept
{
    return page >= ContentIdHelpers::TalonLayerConfig && page <= ContentIdHelpers::MistralMixer;
}

juce::Value& MainView::GetShowValueFor(int page)
{
    switch (page)
    {
    case ContentIdHelpers::Home:
        return m_alwaysShown;
    case ContentIdHelpers::TalonLayerConfig:
        return m_talonPanelSwitch.m_value;
    case ContentIdHelpers::SpireLayerConfig:
        return m_spirePanelSwitch.m_value;
    case ContentIdHelpers::PluginMixer:
        return m_pluginMixerPanelSwitch.m_value;
    case ContentIdHelpers::BrisaMixer:
        return m_brisaPanelSwitch.m_value;
    case ContentIdHelpers::MistralMixer:
        return m_mistralPanelSwitch.m_value;
    default:
        return m_neverShown;
    }
}

void MainView::OnPageValueSet()
{
    // The page on screen has been left, though it stays in sight until the new one is whole.
    if (m_contentZone.GetContent() != nullptr)
        m_contentZone.GetInputBlocker().Block();
}

void MainView::valueChanged(juce::Value& value)
{
    if (!value.refersToSameSourceAs(m_pageValue.GetValue()))
        return;

    SwitchPage(static_cast<int>(m_pageValue.GetValue().getValue()));
}

void MainView::SwitchPage(int page)
{
    // A page still being built for an earlier value is not wanted any more.
    if (m_building != nullptr && m_building->page != page)
        DropPageBeingBuilt();

    if (page == m_contentZone.GetCurrentPage() && m_building == nullptr && !m_shownPageLeft)
    {
        // The value came back before the switch began: the page on screen takes input again.
        m_contentZone.GetInputBlocker().Unblock();
        UpdateOptionsToggle(page);
        return;
    }

    // A page on screen that has let go of what it shared is built anew, like any other.
    if (m_building == nullptr)
        BuildOffScreen(page);
}

void MainView::BuildOffScreen(int page)
{
    // The page on screen stops building and lets go of what it shares with the page that follows
    // (the surfaces' key editor) before that page is built and takes it.
    if (auto* shown = m_contentZone.GetContent(); shown != nullptr && !m_shownPageLeft)
    {
        shown->OnPageLeft();
        m_shownPageLeft = true;
    }

    auto building = std::make_unique<PageBeingBuilt>();
    building->page = page;
    for (auto* child : m_contentZone.getChildren())
        building->zoneChildrenBefore.add(child);

    const auto pageToBuild = (page >= ContentIdHelpers::None && page <= ContentIdHelpers::MistralMixer)
                                 ? static_cast<ContentIdHelpers::PageId>(page)
                                 : ContentIdHelpers::Home;
    {
        // What the new page subscribes goes out in one write.
        const CommsManager::ScopedSendBatch batch(m_comms);
        auto built = m_builder ? m_builder(pageToBuild, m_rootPath, m_context) : BuiltPage{};
        building->content = std::move(built.content);
        building->panel = std::move(built.optionsPanel);

        if (building->content != nullptr)
        {
            if (building->panel != nullptr)
                building->panel->SetPageContent(building->content.get());
            m_contentZone.HoldOffScreen(*building->content, building->panel.get(),
                                        static_cast<bool>(GetShowValueFor(page).getValue()));
            building->registered = IsAuthorised();
            if (building->registered)
            {
                building->content->RegisterChildren();
                if (building->panel != nullptr)
                    building->panel->RegisterChildren();
            }
            building->content->FillIn();
        }
    }

    m_building = std::move(building);
    // A page that needs nothing more is shown on this very message.
    if (IsReadyToShow(*m_building) && !m_building->registered)
        ShowBuiltPage();
    else
        startTimer(kReadyPollMs);
}

bool MainView::IsReadyToShow(PageBeingBuilt& built) const
{
    if (built.content == nullptr)
        return true;
    if (built.content->IsFillingIn())
    {
        // Not whole yet, or still asking for more of what it shows first (the plug-in mixer's
        // strips in view, once the core has told how many there are): the wait for the answers
        // starts again once it is whole and has asked for all of it.
        built.askedMs.reset();
        return false;
    }
    if (!built.registered || !IsAuthorised())
        return true;
    const auto now = juce::Time::getMillisecondCounter();
    if (!built.askedMs.has_value())
        built.askedMs = now;
    // The wait starts again, once, when the page has asked for the rest of what it shows; if the
    // answer it waits for to ask never comes, the page shows after the wait as any other.
    const auto hasMoreToAsk = built.content->HasMoreToAsk();
    if (!hasMoreToAsk && !std::exchange(built.askedAll, true))
        built.askedMs = now;
    const auto waited = now - *built.askedMs;
    // The page says which answers it waits for: a surface page leaves out those of the key areas
    // and sections it keeps hidden, the plug-in mixer those of its strips out of view.
    return (!hasMoreToAsk && !built.content->IsAwaitingAnswers(m_comms) &&
            Vantor::PartShownWhole::AllWholeIn(*built.content)) ||
           waited >= static_cast<juce::uint32>(kAnswerWaitMs);
}

void MainView::timerCallback()
{
    if (m_building == nullptr)
    {
        stopTimer();
        return;
    }
    if (!IsReadyToShow(*m_building))
    {
        if (std::exchange(m_building->readyOnce, false))
            startTimer(kReadyPollMs);
        return;
    }
    // Ready on two looks `kReadyAgainMs` apart: what the last answers set off (a relayout posted
    // for a later message, a value's listeners) has run in between.
    if (!m_building->readyOnce)
    {
        m_building->readyOnce = true;
        startTimer(kReadyAgainMs);
        return;
    }
    ShowBuiltPage();
}

void MainView::ShowBuiltPage()
{
    stopTimer();
    auto building = std::move(m_building);
    const auto page = building->page;
    auto& showValue = GetShowValueFor(page);

    // The old page leaves the screen in the same message as the new one comes, so that no frame
    // shows neither; it is deregistered and deleted once the new page's first frame is painted.
    // What else of it the zone holds (its popups) goes with it.
    auto oldPanel = m_contentZone.TakeOptionsPanel();
    auto oldContent = m_contentZone.TakeContent();
    for (auto& child : building->zoneChildrenBefore)
        if (child != nullptr && child != &m_contentZone.GetInputBlocker() &&
            child->getParentComponent() == &m_contentZone)
            m_contentZone.removeChildComponent(child.getComponent());
    if (oldContent != nullptr && !m_shownPageLeft)
        oldContent->OnPageLeft();
    m_shownPageLeft = false;

    m_contentZone.SetCurrentPage(static_cast<ContentIdHelpers::PageId>(page));

    if (building->content != nullptr)
    {
        m_contentZone.SetContent(std::move(building->content));
        if (building->panel != nullptr)
        {
            m_contentZone.SetOptionsPanel(std::move(building->panel));
            auto* panel = m_contentZone.GetOptionsPanel();
            const auto shown = static_cast<bool>(showValue.getValue());
            m_contentZone.PlaceOptionsPanel(shown);
            panel->setVisible(shown);
            panel->AddHelp();
        }

        m_contentZone.GetShowOptionsValue().referTo(showValue);
        m_contentZone.resized();
        m_contentZone.repaint();
    }

    m_contentZone.GetInputBlocker().Unblock();
    if (auto* content = m_contentZone.GetContent(); content != nullptr && content->getWantsKeyboardFocus())
        content->grabKeyboardFocus();

    {
        const CommsManager::ScopedSendBatch batch(m_comms);
        m_retiredPages.Add(std::move(oldContent), std::move(oldPanel));
    }
    // With no page to show there is no frame to wait for.
    if (page == ContentIdHelpers::None)
        m_retiredPages.TearDownAll();

    UpdateOptionsToggle(page);

    // The new page's first frame is painted on the next message, once what the show set off
    // (posted before it) has run, instead of at the window's next frame tick, up to a frame later.
    juce::MessageManager::callAsync(
        [view = juce::Component::SafePointer<MainView>(this)]
        {
            if (auto* peer = view != nullptr ? view->getPeer() : nullptr)
                peer->performAnyPendingRepaintsNow();
        });
}

void MainView::DropPageBeingBuilt()
{
    stopTimer();
    auto building = std::move(m_building);
    if (building->content != nullptr)
    {
        // Never to be shown: hidden for good.
        Vantor::OutOfSightHold::Set(*building->content, false);
        building->content->OnPageLeft();
        // The page's own popups, added to the zone while it was built, go with it.
        juce::Array<juce::Component*> added;
        for (auto* child : m_contentZone.getChildren())
            if (child != &m_contentZone.GetInputBlocker() && child != building->content.get() &&
                child != building->panel.get() && !building->zoneChildrenBefore.contains(child))
                added.add(child);
        for (auto* child : added)
            m_contentZone.removeChildComponent(child);
        m_contentZone.removeChildComponent(building->content.get());
    }
    if (building->panel != nullptr)
    {
        Vantor::OutOfSightHold::Set(*building->panel, false);
        m_contentZone.removeChildComponent(building->panel.get());
    }
    m_retiredPages.Add(std::move(building->content), std::move(building->panel));
}

void MainView::UpdateOptionsToggle(int page)
{
    if (auto* toggle = m_pageMenu.GetOptionsToggle())
    {
        toggle->getToggleStateValue().referTo(GetShowValueFor(page));
        toggle->setEnabled(IsOptionsToggleEnabledFor(page));
    }
}
