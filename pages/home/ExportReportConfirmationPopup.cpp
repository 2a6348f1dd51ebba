/*
 * Carries a report export through a chain of asynchronous steps: a token goes to the core, its
 * echo or a timer ends the wait, a save dialog names the file, and the dialog's completion writes
 * the archive. Both endings of the wait meet in one method, where the waiting flag lets just the
 * first one through. The core's version and log text arrive on their own subscriptions, made when
 * the connection is authorised and dropped when it is lost. They are read when the archive is
 * written, so the report holds what is known at that moment.
 */
#include "ExportReportConfirmationPopup.h"

#include "CommsManager.h"
#include "FontNames.h"
#include "MessageBoxes.h"
#include "MessageClock.h"
#include "PageOptionsConstants.h"
#include "SystemInformation.h"
#include "SystemReport.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoStyleManager.h"

namespace
{
constexpr int kMessageHeight = 61;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 21;
// Spans both buttons and the gap between them: the second starts at 120 and is 80 wide, which
// makes 200 and leaves a gap of 40. A change to one of these numbers has to be carried over to the
// others.
constexpr int kButtonsWidth = 200;
constexpr int kContinueOffset = 120;

const juce::String kTitle = "EXPORT SYSTEM REPORT";
} // namespace

// The services are kept as references, whether given or the fallback for a null pointer, so a
// given object has to outlive the popup.
ExportReportConfirmationPopup::ExportReportConfirmationPopup(CommsManager& commsManager,
                                                             const VantorOrvoStyleManager& styles,
                                                             const VantorOrvoVmPath& homePath,
                                                             std::function<void()> closeAction,
                                                             const Platform& platform)
    : ConnectionEventListener(commsManager), m_commsManager(commsManager),
      m_fileDialogs(platform.fileDialogs != nullptr ? *platform.fileDialogs : Vantor::FileDialogs::System()),
      m_messageBoxes(platform.messageBoxes != nullptr ? *platform.messageBoxes
                                                      : Vantor::MessageBoxes::Framework()),
      m_clock(platform.clock != nullptr ? *platform.clock : Vantor::MessageClock::System()),
      m_systemInformation(platform.systemInformation != nullptr ? *platform.systemInformation
                                                                : Vantor::SystemInformation::System()),
      m_runLogFolder(platform.runLogFolder),
      m_messageFont(styles.GetFont(VantorOrvo::FontNames::LatoSemibold).withPointHeight(14.0f)),
      m_closeAction(std::move(closeAction)),
      m_dumpInfoPath(homePath.Extend("ExportReport.DumpInfoToLogFile")),
      m_coreVersionPath(homePath.Extend("VersionUpdater.CurrentVersion")),
      m_systemLogInformationPath(homePath.Extend("SystemLogInformation")),
      m_traceSource(std::make_unique<VantorOrvoTraceSource>("ExportReportConfirmationPopup"))
{
    m_traceSource->m_level = TraceEventType::Information;

    m_messageLabel.setText("Click CONTINUE to export a system report and log files to your computer.",
                           juce::dontSendNotification);
    m_messageLabel.setFont(m_messageFont);
    m_privacyLabel.setText("We will always treat your data with respect, and any data created will\n"
                           "be processed in the method defined in our privacy policy.",
                           juce::dontSendNotification);
    m_privacyLabel.setFont(m_messageFont.withPointHeight(10.0f));
    for (auto* label : {&m_messageLabel, &m_privacyLabel})
    {
        label->setColour(juce::Label::textColourId, PageOptionsConstants::SolidPrimaryButtonOnColour);
        label->setJustificationType(juce::Justification::centred);
    }

    for (auto* button : {&m_cancelButton, &m_continueButton})
    {
        button->setColour(juce::TextButton::buttonColourId, PageOptionsConstants::SolidPrimaryButtonOnColour);
        button->setColour(juce::TextButton::textColourOffId, PageOptionsConstants::PanelBgColour);
        button->setLookAndFeel(&m_buttonLook);
        button->setMouseCursor(juce::MouseCursor::PointingHandCursor);
    }
    m_cancelButton.onClick = [this]
    {
        if (m_closeAction)
            m_closeAction();
    };
    m_continueButton.onClick = [this] { TriggerPrepareExportReport(); };

    addAndMakeVisible(m_messageLabel);
    addAndMakeVisible(m_cancelButton);
    addAndMakeVisible(m_continueButton);
    addAndMakeVisible(m_privacyLabel);

    // With an active connection and a client id already assigned, the subscriptions are made here;
    // otherwise they are left to OnConnectionAuthorised.
    m_waiting.addListener(this);
    if (m_commsManager.HasActiveConnection() && m_commsManager.GetClientId() != 0)
        RegisterNotifications();
}

// Stops the incoming calls first, then drops the dialog session, whose completion captures this
// popup. A pending time-out is not cancelled; its SafePointer turns null instead.
ExportReportConfirmationPopup::~ExportReportConfirmationPopup()
{
    m_commsManager.UnregisterForNotifications(this);
    m_waiting.removeListener(this);
    m_fileChooser.reset();
    m_traceSource.reset();
    // The buttons point to m_buttonLook, which is a member too, so they let go of it before the
    // members are destroyed.
    for (auto* button : {&m_cancelButton, &m_continueButton})
        button->setLookAndFeel(nullptr);
}

// Runs again on each authorisation and overwrites the three ids, by which ProcessPayload tells the
// payloads apart.
void ExportReportConfirmationPopup::RegisterNotifications()
{
    m_dumpInfoTargetId = m_commsManager.RegisterForNotifications(this, m_dumpInfoPath);
    m_coreVersionTargetId = m_commsManager.RegisterForNotifications(this, m_coreVersionPath);
    m_systemLogInformationTargetId =
        m_commsManager.RegisterForNotifications(this, m_systemLogInformationPath);
}

void ExportReportConfirmationPopup::OnConnectionAuthorised()
{
    RegisterNotifications();
}

// The texts are cleared so that a report written after the loss does not show values from a
// connection that is gone. A running wait is left alone: without an echo, the time-out ends it and
// the export still goes ahead.
void ExportReportConfirmationPopup::OnConnectionLost()
{
    m_commsManager.UnregisterForNotifications(this);
    m_coreVersion.clear();
    m_systemLogInformation.clear();
}

// A body that does not parse is dropped and leaves the stored token and texts as they were.
void ExportReportConfirmationPopup::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId == m_dumpInfoTargetId)
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        // Stored even when nothing is waiting. Whether it answers the current request is decided
        // by the comparison in OnPrepareExportResponse, so the echo of an older request does not
        // end the wait.
        m_receivedToken = message.m_value();
        if (IsWaiting())
        {
            m_traceSource->TraceEvent(TraceEventType::Information,
                                      "Export report replied with " + juce::String(m_receivedToken));
            OnPrepareExportResponse(false);
        }
    }
    else if (payload.m_targetId == m_coreVersionTargetId ||
             payload.m_targetId == m_systemLogInformationTargetId)
    {
        Vantor::ZelProperties::ZelProperty_String message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        // The length is passed along, so the text is not taken to end at a null character.
        const auto text = juce::String::fromUTF8(message.m_value().data(), (int)message.m_value().size());
        (payload.m_targetId == m_coreVersionTargetId ? m_coreVersion : m_systemLogInformation) = text;
    }
}

// A juce::Value tells its listeners later, on the message thread. The button therefore follows the
// state that holds now, and a late call cannot bring back an older one.
void ExportReportConfirmationPopup::valueChanged(juce::Value& value)
{
    if (value.refersToSameSourceAs(m_waiting))
        m_continueButton.setEnabled(!IsWaiting());
}

void ExportReportConfirmationPopup::SetWaiting(bool waiting)
{
    m_waiting = waiting;
    // At once, not only when the value's listeners hear of it on a later message.
    m_continueButton.setEnabled(!waiting);
}

void ExportReportConfirmationPopup::TriggerPrepareExportReport()
{
    // One clock reading gives both the token and the start of the wait. At 4294967301 ms (2^32 +
    // 5) the token is 5; a low half of 0xffffffff becomes -1, which does no harm because tokens
    // are compared only for equality.
    const auto now = m_clock.NowMillis();
    // The low 32 bits of the time: a token that differs from one request to the next.
    m_sentToken = static_cast<juce::int32>(static_cast<juce::uint32>(now & 0xffffffff));
    m_traceSource->TraceEvent(TraceEventType::Information,
                              "Export report sends value " + juce::String(m_sentToken));

    auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_Int32>();
    message->set_m_value(m_sentToken);
    m_commsManager.SendValueChangedMsg(m_dumpInfoPath, std::move(message));

    m_requestTimeMs = now;
    SetWaiting(true);

    // The popup may be gone when the time-out falls due (the user left the
    // home page), and a later request must not be cut short by this one's.
    const auto token = m_sentToken;
    const auto requestTime = m_requestTimeMs;
    m_clock.CallAfter(
        kResponseTimeoutMs,
        [safeThis = juce::Component::SafePointer<ExportReportConfirmationPopup>(this), token, requestTime]
        {
            // Tokens repeat after 2^32 ms, about 49.7 days, so the full request time has to match
            // as well. If the echo has already ended this wait, both still match, and the waiting
            // check in OnPrepareExportResponse stops the call.
            if (safeThis != nullptr && safeThis->m_sentToken == token &&
                safeThis->m_requestTimeMs == requestTime)
                safeThis->OnPrepareExportResponse(true);
        });
}

// Reached from the echo and from the time-out. Whichever comes first clears the waiting flag, and
// the other then returns at the first check.
void ExportReportConfirmationPopup::OnPrepareExportResponse(bool timedOut)
{
    if (!IsWaiting())
        return;
    // With 5 sent and 4 received, an echo returns here and the wait goes on; the time-out passes
    // with the same two numbers.
    if (m_receivedToken != m_sentToken && !timedOut)
        return;

    // Cleared before the export starts, so a late echo cannot open a second dialog.
    SetWaiting(false);
    m_traceSource->TraceEvent(
        TraceEventType::Information,
        "Waited " + juce::String(m_clock.NowMillis() - m_requestTimeMs) +
            "ms for the Core to dump information to its logfile: " + (timedOut ? "Timed Out" : "OK"));
    ExportReport();
}

// The dialog's completion may run after this method has returned, and it uses this popup's
// members. The close action may therefore hide the popup but must not delete it, or the export
// ends without a file.
void ExportReportConfirmationPopup::ExportReport()
{
    // The name carries the computer's name and the time to the second, so repeated exports seldom
    // propose the same file.
    const auto defaultFile = juce::File::getSpecialLocation(juce::File::userHomeDirectory)
                                 .getChildFile("VantorOrvo_" + m_systemInformation.GetComputerName() +
                                               juce::Time::getCurrentTime().formatted("_%Y_%m_%d_%H_%M_%S"));

    Vantor::FileDialogs::Request request;
    request.mode = Vantor::FileDialogs::Mode::save;
    request.title = "Export System Info...";
    request.startingPoint = defaultFile;
    request.patterns = "*.zip";

    // The session is ours: deleting the popup closes the dialog and drops this completion.
    m_fileDialogs.Show(m_fileChooser, request,
                       [this](const juce::File& chosen)
                       {
                           // An empty file means that nothing was chosen; the export ends here
                           // without a message.
                           if (chosen == juce::File())
                               return;

                           // Writing starts at once when the archive has the chosen name or when
                           // no file is in its place. Only a differing path that is already taken
                           // leads to the question below.
                           const auto archive = SystemReport::ArchivePathFor(chosen);
                           if (archive == chosen || !archive.exists())
                           {
                               WriteReport(archive);
                               return;
                           }

                           // The dialog asked about the chosen name only: the archive
                           // would replace another file, so ask about that one too.
                           m_messageBoxes.ShowOkCancel(
                               {Vantor::MessageBoxes::Icon::Warning, kTitle,
                                archive.getFileName() + " already exists. Do you want to replace it?", this},
                               "REPLACE", "CANCEL",
                               [this, archive](bool replace)
                               {
                                   // Declining leaves the existing file untouched and ends the
                                   // export; the save dialog is not opened again.
                                   if (replace)
                                       WriteReport(archive);
                               });
                       });

    if (m_closeAction)
        m_closeAction();
}

// The core's texts are taken here and not at CONTINUE: a value that arrives while the dialog is
// open is included, and one cleared by a lost connection goes in empty.
void ExportReportConfirmationPopup::WriteReport(const juce::File& archive)
{
    const auto logFolder =
        m_runLogFolder != juce::File() ? m_runLogFolder : SystemReport::CurrentRunLogFolder();
    const auto text = SystemReport::ComposeText(m_systemInformation, juce::Time::getCurrentTime(),
                                                {m_coreVersion, m_systemLogInformation});

    // The close action has usually hidden the popup by now, so a failure is told in a message box
    // as well as in the trace. Success is only traced.
    if (auto result = SystemReport::WriteArchive(archive, logFolder, text); result.failed())
    {
        m_traceSource->TraceEvent(TraceEventType::Error, "Export report to " + archive.getFullPathName() +
                                                             " failed: " + result.getErrorMessage());
        ReportFailure("The system report could not be saved to " + archive.getFullPathName() + ": " +
                      result.getErrorMessage() + ".");
        return;
    }
    m_traceSource->TraceEvent(TraceEventType::Information,
                              "Exported the system report to " + archive.getFullPathName());
}

void ExportReportConfirmationPopup::ReportFailure(const juce::String& message)
{
    m_messageBoxes.ShowMessage({Vantor::MessageBoxes::Icon::Warning, kTitle, message, this}, "OK");
}

// Cuts the area from the top: message, button strip, and the rest for the privacy text. In an area
// of 512 by 150 the buttons start at x 156 and 276 with y 61, and the privacy text gets the 68
// pixels below 82. The jmin calls keep a low area from being cut by more than it has.
void ExportReportConfirmationPopup::resized()
{
    auto area = getLocalBounds();
    m_messageLabel.setBounds(area.removeFromTop(juce::jmin(area.getHeight(), kMessageHeight)));
    const auto strip = area.removeFromTop(juce::jmin(area.getHeight(), kButtonHeight));
    // Zero offset for a full strip. In a strip cut down to 11 the buttons keep their height of 21
    // and start 5 pixels above it, since -10 / 2 is -5.
    const auto y = strip.getY() + (strip.getHeight() - kButtonHeight) / 2;
    const auto x0 = (getWidth() - kButtonsWidth) / 2;
    m_cancelButton.setBounds(x0, y, kButtonWidth, kButtonHeight);
    m_continueButton.setBounds(x0 + kContinueOffset, y, kButtonWidth, kButtonHeight);
    m_privacyLabel.setBounds(area);
}
