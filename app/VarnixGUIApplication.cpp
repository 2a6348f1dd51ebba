#include "VarnixGUIApplication.h"

#include "ApplicationProcess.h"
#include "CommandLinePageOption.h"
#include "FontNames.h"
#include "MainContentComponent.h"
#include "MainView.h"
#include "PendingWindowEvents.h"
#include "QuitSignals.h"
#include "UserFolders.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VantorOrvoTraceSource.h"

#include <BinaryData.h>

//==============================================================================
VarnixGUIApplication::MainWindow::MainWindow(const juce::String& title)
    : juce::DocumentWindow(title, juce::Colour(0xff000000), juce::DocumentWindow::allButtons, true)
{
    setUsingNativeTitleBar(true);
    juce::LookAndFeel::setDefaultLookAndFeel(&m_lookAndFeel);
    setLookAndFeel(&m_lookAndFeel);
}

VarnixGUIApplication::MainWindow::~MainWindow()
{
    SaveWindowStateToAppProperties();

    clearContentComponent();
    MainContentComponent::deleteInstance();

    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    setLookAndFeel(nullptr);
}

void VarnixGUIApplication::MainWindow::closeButtonPressed()
{
    // A quit signal may arrive while the window is already closing.
    if (m_closing)
        return;
    m_closing = true;

    setVisible(false);
    ApplicationProcess::Get().Hide();

    // Emptying the page view deregisters the shown page before the loop stops.
    if (auto* mainView = MainContentComponent::getInstance()->GetMainView())
        mainView->GetPageValue() = ContentIdHelpers::None;

    // A posted message, not a timer: one still pending when the loop ends is
    // deleted with the message queue.
    juce::MessageManager::callAsync(
        []
        {
            if (auto* app = juce::JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
        });
}

void VarnixGUIApplication::MainWindow::SaveWindowStateToAppProperties()
{
    auto& root = *MainContentComponent::getInstance();
    auto* settings = root.GetSettingsFile();
    if (settings == nullptr)
        return;

    settings->setValue(kFullScreenKey, isKioskMode());
    settings->setValue(kWindowStateKey, getWindowStateAsString());

    const auto& obsoleteKey = root.kObsoleteSettingsKey;
    if (obsoleteKey.isNotEmpty() && settings->containsKey(obsoleteKey))
        settings->removeValue(obsoleteKey);

    UserFolders::SaveSettings(*settings);
}

void VarnixGUIApplication::MainWindow::RestoreWindowStateFromAppProperties()
{
    if (auto* settings = MainContentComponent::getInstance()->GetSettingsFile())
    {
        const auto state = settings->getValue(kWindowStateKey, {});
        // The saved size may come from a larger display, or from a damaged file.
        if (state.isNotEmpty() && restoreWindowStateFromString(state) && !isFullScreen())
            FitToDisplay();
        if (settings->getBoolValue(kFullScreenKey, false))
            juce::Desktop::getInstance().setKioskModeComponent(this, false);
    }

    ApplicationProcess::Get().MakeForeground();
    setVisible(true);
}

void VarnixGUIApplication::MainWindow::FitToDisplay()
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect(getScreenBounds());
    if (display == nullptr)
        return;

    auto area = display->userArea;
    if (auto* peer = getPeer())
        if (const auto frame = peer->getFrameSizeIfPresent())
            frame->subtractFrom(area);

    auto bounds = getBounds();
    bounds.setSize(juce::jmin(bounds.getWidth(), area.getWidth()),
                   juce::jmin(bounds.getHeight(), area.getHeight()));
    setBoundsConstrained(bounds.constrainedWithin(area));
}

//==============================================================================
VarnixGUIApplication::VarnixGUIApplication()
{
    m_fileLogger = CreateRunLogger(UserFolders::GetCurrentRunLogFolder(), juce::Time::getCurrentTime());
    if (m_fileLogger != nullptr)
        juce::Logger::setCurrentLogger(m_fileLogger.get());
}

VarnixGUIApplication::~VarnixGUIApplication()
{
    if (m_fileLogger != nullptr && juce::Logger::getCurrentLogger() == m_fileLogger.get())
        juce::Logger::setCurrentLogger(nullptr);
    m_fileLogger.reset();
    m_mainWindow.reset();
}

const juce::String VarnixGUIApplication::getApplicationName()
{
    return kApplicationName;
}

const juce::String VarnixGUIApplication::getApplicationVersion()
{
    return kApplicationVersion;
}

juce::String VarnixGUIApplication::LogFileNameFor(juce::Time time)
{
    return "VantorOrvoGui_" + time.formatted("%Y_%m_%d_%H_%M_%S_") + "Retail.log";
}

std::unique_ptr<juce::FileLogger> VarnixGUIApplication::CreateRunLogger(const juce::File& logFolder,
                                                                        juce::Time now)
{
    if (!logFolder.createDirectory().wasOk() || !logFolder.isDirectory())
        return nullptr;

    auto file = logFolder.getChildFile(LogFileNameFor(now));
    if (file.exists())
        file = file.getNonexistentSibling();

    auto logger = std::make_unique<juce::FileLogger>(file, juce::String(), 0);
    file.create();
    return logger;
}

void VarnixGUIApplication::RegisterFonts()
{
    struct FontEntry
    {
        const char* name;
        const char* data;
        int size;
    };
    // Free faces stand in where the original typefaces are not ours to ship:
    // "synchro" is a monospaced face, "rubikregular" a plain sans-serif and
    // "lcdregular" a seven-segment face.
    const FontEntry fonts[] = {
        {VantorOrvo::FontNames::RobotoRegular, BinaryData::RobotoRegular_ttf,
         BinaryData::RobotoRegular_ttfSize},
        {VantorOrvo::FontNames::RobotoBlack, BinaryData::RobotoBlack_ttf, BinaryData::RobotoBlack_ttfSize},
        {VantorOrvo::FontNames::RobotoLight, BinaryData::RobotoLight_ttf, BinaryData::RobotoLight_ttfSize},
        {VantorOrvo::FontNames::OpenSans, BinaryData::OpenSansRegular_ttf,
         BinaryData::OpenSansRegular_ttfSize},
        {VantorOrvo::FontNames::LatoHeavy, BinaryData::LatoHeavy_ttf, BinaryData::LatoHeavy_ttfSize},
        {VantorOrvo::FontNames::LatoBold, BinaryData::LatoBold_ttf, BinaryData::LatoBold_ttfSize},
        {VantorOrvo::FontNames::LatoSemibold, BinaryData::LatoSemibold_ttf, BinaryData::LatoSemibold_ttfSize},
        {VantorOrvo::FontNames::LatoMedium, BinaryData::LatoMedium_ttf, BinaryData::LatoMedium_ttfSize},
        {VantorOrvo::FontNames::LatoRegular, BinaryData::LatoRegular_ttf, BinaryData::LatoRegular_ttfSize},
        {VantorOrvo::FontNames::LatoItalic, BinaryData::LatoItalic_ttf, BinaryData::LatoItalic_ttfSize},
        {VantorOrvo::FontNames::Synchro, BinaryData::DejaVuSansMono_ttf, BinaryData::DejaVuSansMono_ttfSize},
        {VantorOrvo::FontNames::RubikRegular, BinaryData::DejaVuSans_ttf, BinaryData::DejaVuSans_ttfSize},
        {VantorOrvo::FontNames::LcdRegular, BinaryData::DSEG7ClassicMiniRegular_ttf,
         BinaryData::DSEG7ClassicMiniRegular_ttfSize},
    };

    auto& styles = VantorOrvoStyleManager::GetInstance();
    for (const auto& font : fonts)
        styles.LoadFont(font.data, static_cast<juce::uint64>(font.size), font.name);
}

void VarnixGUIApplication::ApplyCommandLine(const juce::String& commandLine)
{
    CommandLinePageOption::Apply(commandLine,
                                 [](ContentIdHelpers::PageId page)
                                 {
                                     auto& root = *MainContentComponent::getInstance();
                                     root.SetInitialPage(page);

                                     auto& comms = root.GetCommsManager();
                                     if (comms.HasActiveConnection() && comms.GetClientId() != 0)
                                         if (auto* mainView = root.GetMainView())
                                             mainView->GetPageValue() = page;
                                 });
}

void VarnixGUIApplication::initialise(const juce::String& commandLine)
{
    // The framework opens the display named in DISPLAY when it starts. Without one (none named,
    // no server there, or one that refused the connection) there is no screen to place the window
    // on: the run log says so and the program ends with a failure.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        juce::Logger::writeToLog(VantorOrvoTraceSource::FormatLine(
            juce::Time::getCurrentTime(), TraceEventType::Error, "Vantor Orvo",
            "Cannot open the display \"" + juce::SystemStats::getEnvironmentVariable("DISPLAY", {}) +
                "\": there is no screen to show the window on"));
        setApplicationReturnValue(1);
        quit();
        return;
    }

    RegisterFonts();
    m_pendingWindowEvents = PendingWindowEvents::Install();

    auto window = std::make_unique<MainWindow>(juce::String(juce::CharPointer_UTF8("Vantor Orvo\xc2\xb0")));

    VantorOrvoTraceSourceManager::getInstance();

    auto* root = MainContentComponent::getInstance();
    window->setContentNonOwned(root, false);
    window->centreWithSize(MainWindow::kContentWidth, MainWindow::kContentHeight);
    window->setResizable(true, false);

    m_mainWindow = std::move(window);
    if (m_pendingWindowEvents != nullptr)
        m_pendingWindowEvents->ServeEveryFrameOf(*m_mainWindow);

    auto minimumWidth = MainWindow::kContentWidth;
    auto minimumHeight = MainWindow::kContentHeight;
    if (auto* peer = m_mainWindow->getPeer())
        if (auto frame = peer->getFrameSizeIfPresent())
        {
            minimumWidth += frame->getLeftAndRight();
            minimumHeight += frame->getTopAndBottom();
        }
    m_mainWindow->setResizeLimits(minimumWidth, minimumHeight, 10000, 10000);

    ApplyCommandLine(commandLine);

    // Termination and interrupt close the client as its window's close button does.
    m_quitSignals = std::make_unique<QuitSignals>(
        [this]
        {
            if (m_mainWindow != nullptr)
            {
                juce::Logger::writeToLog(VantorOrvoTraceSource::FormatLine(
                    juce::Time::getCurrentTime(), TraceEventType::Information, "Vantor Orvo",
                    "Quit requested by a signal"));
                m_mainWindow->closeButtonPressed();
            }
        });

    juce::MessageManager::callAsync(
        [this]
        {
            if (m_mainWindow != nullptr)
                m_mainWindow->RestoreWindowStateFromAppProperties();
        });
}

void VarnixGUIApplication::shutdown()
{
    m_quitSignals.reset();
    // Its reading once a frame follows the window: it goes first.
    m_pendingWindowEvents.reset();
    m_mainWindow.reset();
    juce::Logger::setCurrentLogger(nullptr);
    // The protocol-buffer library stays up: the comms manager, deleted later
    // with the other process-wide objects, still sends its disconnect and
    // ends the library's life as its last step.
}

void VarnixGUIApplication::systemRequestedQuit()
{
    juce::MessageManager::getInstance()->stopDispatchLoop();
}

void VarnixGUIApplication::resumed()
{
    // A socket bound before the system slept may hear nothing after it wakes.
    if (auto* listener = MainContentComponent::getInstance()->GetDiscoveryListener())
        listener->RebindOnNextPass();
}

void VarnixGUIApplication::unhandledException(const std::exception* exception,
                                              const juce::String& sourceFilename, int lineNumber)
{
    WriteUnhandledException(m_fileLogger.get(), exception, sourceFilename, lineNumber);
}

void VarnixGUIApplication::WriteUnhandledException(juce::FileLogger* log, const std::exception* exception,
                                                   const juce::String& sourceFilename, int lineNumber)
{
    if (exception == nullptr || log == nullptr)
        return;

    log->logMessage(exception->what());
    log->logMessage("File: " + sourceFilename);
    log->logMessage(juce::String(lineNumber));
}
