/*
 * Turns updater notifications into the look of the bar and the action of its button. The
 * constructor subscribes to two properties, ProcessPayload() tells them apart by id, and
 * ApplyState() maps the stored state to texts, colour, visibility and click command. A click
 * travels back through the comms manager as an invoke command below the same updater path.
 */
#include "SoftwareUpdateBar.h"

#include "CommsManager.h"
#include "VantorOrvoBaseWidget.h"
#include "VarnixGUICommon.h"

using Vantor::ZelProperties::UpdaterState;

SoftwareUpdateBar::SoftwareUpdateBar(CommsManager& commsManager, const VantorOrvoStyleManager& styles,
                                     const VantorOrvoVmPath& updaterPath)
    : m_commsManager(commsManager), m_widget(styles, VarnixGUICommon::OrangeWidgetColour, {}, {}),
      m_updaterPath(updaterPath)
{
    addAndMakeVisible(m_widget);
    m_stateId = m_commsManager.RegisterForNotifications(this, m_updaterPath.Extend("UpdaterState"));
    m_progressId = m_commsManager.RegisterForNotifications(this, m_updaterPath.Extend("ProgressPercentage"));
}

SoftwareUpdateBar::~SoftwareUpdateBar()
{
    m_commsManager.UnregisterForNotifications(this);
}

void SoftwareUpdateBar::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId == m_stateId)
    {
        // A body that does not parse leaves the state as it was; the bar still
        // shows and acts on that state.
        Vantor::ZelProperties::ZelProperty_UpdaterState message;
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            m_state = message.m_value();
        ApplyState();
    }
    else if (payload.m_targetId == m_progressId)
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        // Passed on as received; the widget limits it to 0 to 100 when it paints, so 130 shows as
        // 100.
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            m_widget.SetProgress(message.m_value());
    }
}

// The path is worked out now and copied into the handler. Assigning onClick replaces the previous
// command, so the button carries one command at a time.
void SoftwareUpdateBar::InvokeOnClick(const juce::String& command)
{
    const auto path = m_updaterPath.Extend(command).GetPath();
    m_widget.GetButton().onClick = [this, path] { m_commsManager.CallInvokeCommandFor(path); };
}

// Shows the bar first and lets the default case hide it again, so a state without a case of its
// own, UpToDate among them, leaves no bar.
void SoftwareUpdateBar::ApplyState()
{
    setVisible(true);

    const auto texts = VarnixGUICommon::kSoftwareUpdateStrings.find(m_state);
    // A state without an entry in the table keeps the texts of the state before it.
    if (texts != VarnixGUICommon::kSoftwareUpdateStrings.end())
    {
        m_widget.GetLabel().setText(texts->second[0], juce::dontSendNotification);
        m_widget.GetButton().setButtonText(texts->second[1]);
    }

    auto& button = m_widget.GetButton();
    switch (static_cast<int>(m_state))
    {
    case Vantor::ZelProperties::DownloadAvailable:
        m_widget.SetColour(VarnixGUICommon::OrangeWidgetColour);
        InvokeOnClick("StartDownloadingInstaller");
        button.setInterceptsMouseClicks(true, true);
        button.setVisible(true);
        break;
    case Vantor::ZelProperties::Downloading:
        m_widget.SetColour(VarnixGUICommon::OrangeWidgetColour);
        // With its button hidden, the widget paints the progress bar in the button's place.
        button.setVisible(false);
        break;
    case Vantor::ZelProperties::InstallerReady:
        m_widget.SetColour(VarnixGUICommon::GreenWidgetColour);
        InvokeOnClick("StartInstaller");
        button.setInterceptsMouseClicks(true, true);
        button.setVisible(true);
        break;
    case Vantor::ZelProperties::Installing:
        m_widget.SetColour(VarnixGUICommon::GreenWidgetColour);
        // The button stays visible to carry its text but no longer reacts to clicks. This is why
        // the two clickable states switch mouse clicks back on.
        button.onClick = nullptr;
        button.setInterceptsMouseClicks(false, true);
        button.setVisible(true);
        break;
    default:
        setVisible(false);
        break;
    }
    m_widget.repaint();
}

void SoftwareUpdateBar::resized()
{
    m_widget.setBounds(getLocalBounds());
}
