#pragma once

#include "ConnectionEventListener.h"
#include "ContentContainer.h"
#include "FileDialogs.h"
#include "PacketListener.h"
#include "SolidButtonLookAndFeel.h"
#include "VantorOrvoTraceSource.h"
#include "VantorOrvoVmPath.h"

#include <functional>
#include <memory>

class CommsManager;
class VantorOrvoStyleManager;

namespace Vantor
{
class MessageBoxes;
class MessageClock;
class SystemInformation;
} // namespace Vantor

/** What the report export goes through; each is the system's unless given
    (the message boxes the framework's). */
struct ExportReportPlatform
{
    Vantor::FileDialogs* fileDialogs = nullptr;
    Vantor::MessageBoxes* messageBoxes = nullptr;
    Vantor::MessageClock* clock = nullptr;
    Vantor::SystemInformation* systemInformation = nullptr;
    /** The run's log folder; the application's file logger's folder when empty. */
    juce::File runLogFolder;
};

/** The content of the home page's "EXPORT SYSTEM REPORT" popup. CONTINUE asks
    the core to write its diagnostics into the run's log files and waits for the
    core to echo the request's token, or 3 s at most; then the popup closes, a
    save dialog opens, and the chosen file gets a zip archive of the run's log
    files and a system-information text. A report can be exported without a
    core: the wait then ends by its time-out. */
class ExportReportConfirmationPopup : public VantorOrvo::ContentContainer,
                                      public PacketListener,
                                      public ConnectionEventListener,
                                      public juce::Value::Listener
{
public:
    static constexpr int kResponseTimeoutMs = 3000;

    using Platform = ExportReportPlatform;

    ExportReportConfirmationPopup(CommsManager& commsManager, const VantorOrvoStyleManager& styles,
                                  const VantorOrvoVmPath& homePath, std::function<void()> closeAction,
                                  const ExportReportPlatform& platform = ExportReportPlatform());
    ~ExportReportConfirmationPopup() override;

    void ProcessPayload(const TargetedPayload& payload) override;
    void OnConnectionAuthorised() override;
    void OnConnectionLost() override;
    void valueChanged(juce::Value& value) override;
    void resized() override;

    /** Subscribes the dump request's echo, the core's version and its report text. */
    void RegisterNotifications();
    /** CONTINUE: sends a new token to the core and starts waiting. */
    void TriggerPrepareExportReport();
    /** Ends the wait on the matching echo or on the time-out, and exports. */
    void OnPrepareExportResponse(bool timedOut);
    /** Opens the save dialog and closes the popup. */
    void ExportReport();

    bool IsWaiting() const { return static_cast<bool>(m_waiting.getValue()); }
    juce::int32 GetSentToken() const noexcept { return m_sentToken; }
    const juce::String& GetCoreVersion() const noexcept { return m_coreVersion; }
    const juce::String& GetSystemLogInformation() const noexcept { return m_systemLogInformation; }
    juce::TextButton& GetCancelButton() noexcept { return m_cancelButton; }
    juce::TextButton& GetContinueButton() noexcept { return m_continueButton; }
    juce::Label& GetMessageLabel() noexcept { return m_messageLabel; }
    juce::Label& GetPrivacyLabel() noexcept { return m_privacyLabel; }

private:
    void SetWaiting(bool waiting);
    void WriteReport(const juce::File& archive);
    void ReportFailure(const juce::String& message);

    CommsManager& m_commsManager;
    Vantor::FileDialogs& m_fileDialogs;
    Vantor::MessageBoxes& m_messageBoxes;
    Vantor::MessageClock& m_clock;
    Vantor::SystemInformation& m_systemInformation;
    juce::File m_runLogFolder;

    juce::Font m_messageFont;
    SolidButtonLookAndFeel m_buttonLook{false, false};
    std::function<void()> m_closeAction;
    juce::String m_coreVersion;
    juce::String m_systemLogInformation;
    juce::Label m_messageLabel;
    juce::Label m_privacyLabel;
    juce::TextButton m_cancelButton{"CANCEL"};
    juce::TextButton m_continueButton{"CONTINUE"};
    VantorOrvoVmPath m_dumpInfoPath;
    VantorOrvoVmPath m_coreVersionPath;
    VantorOrvoVmPath m_systemLogInformationPath;
    juce::int64 m_dumpInfoTargetId = 0;
    juce::int64 m_coreVersionTargetId = 0;
    juce::int64 m_systemLogInformationTargetId = 0;
    juce::int32 m_sentToken = 0;
    juce::int32 m_receivedToken = 0;
    juce::int64 m_requestTimeMs = 0;
    juce::Value m_waiting{false};
    std::unique_ptr<VantorOrvoTraceSource> m_traceSource;
    std::unique_ptr<Vantor::FileDialogs::Session> m_fileChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ExportReportConfirmationPopup)
};
