#include "MainView.h"

#include "VantorOrvoCommsManager.h"

MainView::MainView(const VantorOrvo::PageContext& context, PageFactory::Builder builder)
    : ConnectionEventListener(context.commsManager), m_context(context), m_comms(context.commsManager),
      m_builder(std::move(builder)), m_rootPath("DataRoot"), m_pageValue(ContentIdHelpers::None),
      m_pageMenu(m_rootPath, m_pageValue, m_comms), m_contentZone(m_rootPath),
      m_pluginMixerPanelSwitch(m_comms, m_rootPath.Extend("PluginMixer.ShowPageOptions")),
      m_brisaPanelSwitch(m_comms, m_rootPath.Extend("BrisaPage.ShowPageOptions")),
      m_mistralPanelSwitch(m_comms, m_rootPath.Extend("MistralPage.ShowPageOptions")),
      m_talonPanelSwitch(m_comms, m_rootPath.Extend("TalonPage.ShowPageOptions")),
      m_spirePanelSwitch(m_comms, m_rootPath.Extend("SpirePage.ShowPageOptions"))
{
    addAndMakeVisible(m_pageMenu);
    addAndMakeVisible(m_contentZone);
    m_context.pageValue.referTo(m_pageValue.GetValue());

    m_pageValue.GetValue().addListener(this);
    // Built on the next message, before any connection can be authorised.
    m_pageValue = ContentIdHelpers::Home;
}

MainView::~MainView()
{
    m_pageValue.GetValue().removeListener(this);
}

void MainView::resized()
{
    const auto menuWidth = juce::jmin(getWidth(), kMenuWidth);
    m_pageMenu.setBounds(0, 0, menuWidth, getHeight());
    m_contentZone.setBounds(menuWidth, 0, getWidth() - menuWidth, getHeight());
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

void MainView::valueChanged(juce::Value& value)
{
    if (!value.refersToSameSourceAs(m_pageValue.GetValue()))
        return;

    SwitchPage(static_cast<int>(m_pageValue.GetValue().getValue()));
}

void MainView::SwitchPage(int page)
{
    auto& showValue = GetShowValueFor(page);

    if (page != m_contentZone.GetCurrentPage())
    {
        // The old page's unsubscribes and the new page's subscribes go out in one write.
        const CommsManager::ScopedSendBatch batch(m_comms);

        // The old page unsubscribes before it is deleted: the comms manager
        // holds plain pointers to its widgets.
        if (auto* oldPanel = m_contentZone.GetOptionsPanel())
        {
            oldPanel->removeKeyListener(&m_contentZone);
            oldPanel->DeregisterChildren();
            m_contentZone.DeleteOptionsPanel();
        }
        if (auto* oldContent = m_contentZone.GetContent())
        {
            oldContent->DeregisterChildren();
            m_contentZone.DeleteContent();
        }

        m_contentZone.SetCurrentPage(static_cast<ContentIdHelpers::PageId>(page));

        const auto pageToBuild = (page >= ContentIdHelpers::None && page <= ContentIdHelpers::MistralMixer)
                                     ? static_cast<ContentIdHelpers::PageId>(page)
                                     : ContentIdHelpers::Home;
        auto built = m_builder ? m_builder(pageToBuild, m_rootPath, m_context) : BuiltPage{};

        if (built.content != nullptr)
        {
            m_contentZone.SetContent(std::move(built.content));
            const auto registered = IsAuthorised();
            if (registered)
                m_contentZone.GetContent()->RegisterChildren();

            if (built.optionsPanel != nullptr)
            {
                m_contentZone.SetOptionsPanel(std::move(built.optionsPanel));
                auto* panel = m_contentZone.GetOptionsPanel();
                if (registered)
                    panel->RegisterChildren();

                const auto shown = static_cast<bool>(showValue.getValue());
                m_contentZone.PlaceOptionsPanel(shown);
                panel->setVisible(shown);
                panel->AddHelp();
            }

            m_contentZone.GetShowOptionsValue().referTo(showValue);
            m_contentZone.resized();
        }

        // A page of thousands of components is gone: what it left free goes back to the system
        // once the new page is built.
        m_freedMemory.GiveBackSoon();
    }

    if (auto* toggle = m_pageMenu.GetOptionsToggle())
    {
        toggle->getToggleStateValue().referTo(showValue);
        toggle->setEnabled(IsOptionsToggleEnabledFor(page));
    }
}
