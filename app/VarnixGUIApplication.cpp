#include "VarnixGUIApplication.h"

#include "ApplicationProcess.h"
#include "CommandLinePageOption.h"
#include "FontNames.h"
#include "FreedMemory.h"
#include "MainContentComponent.h"
#include "MainView.h"
#include "PaintRecordRequests.h"
#include "PendingWindowEvents.h"
#include "QuitSignals.h"
#include "UserFolders.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VantorOrvoTraceSource.h"

#include <BinaryData.h>

#include <algorithm>
#include <cstdlib>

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

    // The framework keeps the place it saves only while the window shows, from its moves and
    // resizes: a window placed before it was shown, and not moved since, would save a place it
    // never had.
    DocumentWindow::moved();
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
    auto held = getBounds();
    if (auto* settings = MainContentComponent::getInstance()->GetSettingsFile())
    {
        const auto state = settings->getValue(kWindowStateKey, {});
        if (state.isNotEmpty())
        {
            // The state holds the window's content area and, where the window had a frame, the
            // frame's size. The framework places the window for its frame; the size of the
            // content is set here as it was saved: a window closed and opened again keeps it.
            juce::StringArray tokens;
            tokens.addTokens(state, false);
            tokens.removeEmptyStrings();
            const auto first = tokens[0].startsWithIgnoreCase("fs") ? 1 : 0;
            const juce::Rectangle<int> saved{tokens[first].getIntValue(), tokens[first + 1].getIntValue(),
                                             tokens[first + 2].getIntValue(),
                                             tokens[first + 3].getIntValue()};
            const auto hasFrame = tokens[first + 4] == "frame" && tokens.size() == first + 9;
            if (hasFrame)
                m_savedFrame = {juce::jmax(0, tokens[first + 5].getIntValue()),
                                juce::jmax(0, tokens[first + 6].getIntValue()),
                                juce::jmax(0, tokens[first + 7].getIntValue()),
                                juce::jmax(0, tokens[first + 8].getIntValue())};

            // The saved place may be on a display no longer there, or from a damaged file. It is
            // fitted before the framework sees it: whatever size the framework asks the window
            // system for first can still be pending at the window manager when the window shows,
            // and the window manager then frames the window at that size.
            auto restored = state;
            auto size = saved;
            if (tokens.size() >= first + 4 && !saved.isEmpty())
            {
                size = FittedToDisplay(saved, m_savedFrame, true);
                restored = (first == 1 ? tokens[0] + " " : juce::String()) + size.toString();
                if (hasFrame)
                    restored << " " << tokens.joinIntoString(" ", first + 4, 5);
            }
            if (tokens.size() >= first + 4 && restoreWindowStateFromString(restored) && !isFullScreen())
            {
                FitToDisplay(getBounds().withSize(size.getWidth(), size.getHeight()));
                // Without the frame the framework places the window for the saved one, so that the
                // window manager puts the content where it was.
                held = GetKnownFrame().has_value() ? getBounds() : size;
            }
        }
        if (settings->getBoolValue(kFullScreenKey, false))
            juce::Desktop::getInstance().setKioskModeComponent(this, false);
    }

    ApplicationProcess::Get().MakeForeground();
    m_held = held;
    m_holdingPlace = true;
    m_shown = true;
    setVisible(true);
    StartSettling();
}

void VarnixGUIApplication::MainWindow::StartSettling()
{
    // The window manager frames and places the window when it first shows, on a loaded machine
    // seconds later, and then still applies the sizes and places asked for before, one after
    // another, some fitted without the frame or sized by the framework for a frame it did not
    // have yet: until the window has been at rest, each new place is fitted again, at the size
    // the window was given.
    m_settling = true;
    m_placeCorrections = 0;
    m_strangePlaceSinceMs.reset();
    m_settleStartMs = m_restingSinceMs = juce::Time::getMillisecondCounter();
    startTimer(kSettleLookIntervalMs);
}

void VarnixGUIApplication::MainWindow::timerCallback()
{
    FollowFrame();
    Settle();
    if (!m_settling)
        stopTimer();
}

void VarnixGUIApplication::MainWindow::Settle()
{
    if (!m_settling)
        return;
    if (m_closing || isFullScreen() || isKioskMode())
    {
        m_settling = false;
        return;
    }
    // Only a window manager applies requests late, and it frames the window first; without one
    // the window is where the client or the user put it.
    const auto frame = GetKnownFrame();
    const auto framed = frame.has_value();
    if (framed)
    {
        // Besides the place last asked for, the window manager may still apply any it was asked
        // for before. A place the client never asked for is the user's, who then has the window,
        // once the window stays off the client's places for a moment: while it frames the window,
        // the window manager shows it at the frame's first place for an instant. A window manager
        // that will not take the held place, however often it is asked, keeps its own.
        if (m_holdingPlace && !IsOwnPlace(getPosition(), *frame))
        {
            const auto now = juce::Time::getMillisecondCounter();
            if (!m_strangePlaceSinceMs.has_value())
                m_strangePlaceSinceMs = now;
            if (now - *m_strangePlaceSinceMs < kStrangePlaceMs)
                return;
            m_holdingPlace = false;
        }
        m_strangePlaceSinceMs.reset();
        if (m_placeCorrections >= kMaxPlaceCorrections)
            m_holdingPlace = false;
        const auto target =
            m_holdingPlace ? m_held : getBounds().withSize(m_held.getWidth(), m_held.getHeight());
        const auto before = getPosition();
        FitToDisplay(target);
        if (m_holdingPlace && getPosition() != before)
            ++m_placeCorrections;
    }

    // Without a frame it may be a window manager that has not framed the window yet. The time is
    // read after the fit, whose own moves restart the rest.
    const auto now = juce::Time::getMillisecondCounter();
    const auto rest = framed ? kRestWithFrameMs : kRestWithoutFrameMs;
    if (now - m_restingSinceMs >= rest || now - m_settleStartMs >= kSettleLimitMs)
        m_settling = false;
}

void VarnixGUIApplication::MainWindow::BoundsChanged()
{
    // Until the window shows, only the client places it; after that, only the fits are its own.
    if ((!m_shown || m_placing) && !m_ownPlaces.contains(getPosition()))
        m_ownPlaces.add(getPosition());
    // The framework also calls these when only the content or the title bar changed.
    if (getBounds() != m_lastBounds)
    {
        m_lastBounds = getBounds();
        m_restingSinceMs = juce::Time::getMillisecondCounter();
    }
    FollowFrame();
    Settle();
}

bool VarnixGUIApplication::MainWindow::IsOwnPlace(juce::Point<int> place, juce::BorderSize<int> frame) const
{
    const auto near = [&](juce::Point<int> own)
    {
        return std::abs(place.x - own.x) <= frame.getLeftAndRight() &&
               std::abs(place.y - own.y) <= frame.getTopAndBottom();
    };
    return near(m_held.getPosition()) || std::any_of(m_ownPlaces.begin(), m_ownPlaces.end(), near);
}

std::optional<juce::BorderSize<int>> VarnixGUIApplication::MainWindow::GetKnownFrame() const
{
    if (auto* peer = getPeer())
        if (const auto frame = peer->getFrameSizeIfPresent())
            if (frame->getLeftAndRight() != 0 || frame->getTopAndBottom() != 0)
                return *frame;
    return std::nullopt;
}

juce::BorderSize<int> VarnixGUIApplication::MainWindow::GetFrame() const
{
    return GetKnownFrame().value_or(m_savedFrame);
}

juce::Rectangle<int> VarnixGUIApplication::MainWindow::FittedToDisplay(juce::Rectangle<int> bounds,
                                                                       juce::BorderSize<int> frame,
                                                                       bool frameAround)
{
    // A window the window manager has not framed yet gets its frame at its place, the content
    // below and right of it; once framed, the frame lies around the content.
    const auto framed = frameAround ? frame.addedTo(bounds)
                                    : bounds.withSize(bounds.getWidth() + frame.getLeftAndRight(),
                                                      bounds.getHeight() + frame.getTopAndBottom());

    // The display that holds most of the window, frame included; the main one when none does.
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = displays.getDisplayForRect(framed);
    if (display == nullptr || display->userArea.getIntersection(framed).isEmpty())
        display = displays.getPrimaryDisplay();
    if (display == nullptr)
        return bounds;

    // No smaller than the content, unless the display itself is smaller.
    const auto& area = display->userArea;
    const auto width = juce::jlimit(1, juce::jmax(1, area.getWidth() - frame.getLeftAndRight()),
                                    juce::jmax(kContentWidth, bounds.getWidth()));
    const auto height = juce::jlimit(1, juce::jmax(1, area.getHeight() - frame.getTopAndBottom()),
                                     juce::jmax(kContentHeight, bounds.getHeight()));
    const auto placed = framed.withSize(width + frame.getLeftAndRight(), height + frame.getTopAndBottom())
                            .constrainedWithin(area);
    return frameAround ? frame.subtractedFrom(placed) : placed.withSize(width, height);
}

void VarnixGUIApplication::MainWindow::FitToDisplay(juce::Rectangle<int> bounds)
{
    const auto known = GetKnownFrame();
    const auto fitted = FittedToDisplay(bounds, known.value_or(m_savedFrame), known.has_value());
    if (fitted != getBounds())
    {
        const juce::ScopedValueSetter<bool> placing(m_placing, true);
        setBounds(fitted);
    }
}

void VarnixGUIApplication::MainWindow::UpdateResizeLimits()
{
    // The framework reads the limits as the size of the window with its frame.
    const auto frame = GetFrame();
    // The framework fits the window to the new limits at once.
    const juce::ScopedValueSetter<bool> placing(m_placing, true);
    setResizeLimits(kContentWidth + frame.getLeftAndRight(), kContentHeight + frame.getTopAndBottom(), 10000,
                    10000);
}

void VarnixGUIApplication::MainWindow::FollowFrame()
{
    auto* peer = getPeer();
    if (peer == nullptr)
        return;
    const auto known = peer->getFrameSizeIfPresent();
    if (!known || (known->getLeftAndRight() == 0 && known->getTopAndBottom() == 0) ||
        m_followedFrame == *known)
        return;
    const auto firstFrame = !m_followedFrame.has_value();
    m_followedFrame = *known;
    UpdateResizeLimits();
    if (m_shown && !m_closing && !isFullScreen() && !isKioskMode())
    {
        // A window manager that frames the window only now has the requests made before still to
        // apply; a frame that changes later keeps the size the window has by then.
        if (!firstFrame && !m_settling)
        {
            m_held = getBounds();
            m_holdingPlace = true;
        }
        StartSettling();
        Settle();
    }
}

void VarnixGUIApplication::MainWindow::moved()
{
    DocumentWindow::moved();
    BoundsChanged();
}

void VarnixGUIApplication::MainWindow::resized()
{
    DocumentWindow::resized();
    BoundsChanged();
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
    Vantor::FreedMemory::SetUpAllocator();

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
    // The system's stand-in typeface (for a glyph the program's own typefaces lack) takes tens of
    // milliseconds to look up the first time: done before there is a window, it never holds up a
    // page switch or a click.
    VantorOrvoStyleManager::PrepareFallbackTypeface();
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

    m_mainWindow->UpdateResizeLimits();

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

    m_paintRecordRequests = PaintRecordRequests::CreateFromEnvironment();

    juce::MessageManager::callAsync(
        [this]
        {
            if (m_mainWindow != nullptr)
                m_mainWindow->RestoreWindowStateFromAppProperties();
        });
}

void VarnixGUIApplication::shutdown()
{
    m_paintRecordRequests.reset();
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
