#pragma once

#include "MainContentComponent.h"
#include "VarnixGUICommon.h"
#include "VarnixLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

class PaintRecordRequests;
class PendingWindowEvents;
class QuitSignals;

/** The desktop client's application object: opens the run's log file, registers
    the embedded fonts, creates the main window with the root component as its
    content, reads the page option of the command line and restores the window
    state one message later. */
class VarnixGUIApplication : public juce::JUCEApplication
{
public:
    /** The single top-level window. Closing it hides the application, empties
        the page view and quits; destroying it saves the window state and
        deletes the root component. */
    class MainWindow : public juce::DocumentWindow, private juce::Timer
    {
    public:
        static constexpr int kContentWidth = MainContentComponent::kInitialWidth;
        static constexpr int kContentHeight = MainContentComponent::kInitialHeight;

        explicit MainWindow(const juce::String& title);
        ~MainWindow() override;

        std::unique_ptr<juce::ComponentTraverser> createFocusTraverser() override { return nullptr; }
        void closeButtonPressed() override;

        /** Writes the window position, size and full-screen flag to the settings file. */
        void SaveWindowStateToAppProperties();
        /** Restores the window state from the settings file, its bounds fitted
            to the user area of the display it lies on, then brings the
            application to the front and shows the window. */
        void RestoreWindowStateFromAppProperties();

        /** Sets the smallest size the user can give the window: the content's initial size,
            plus the frame once the window knows it (a window manager tells it only after the
            window is first shown). */
        void UpdateResizeLimits();

        void moved() override;
        void resized() override;

        const juce::String kWindowStateKey{"WindowState"};
        const juce::String kFullScreenKey{"MacKioskMode"};

    private:
        /** The content area `bounds` shrunk and moved, with the frame, into the user area of the
            display that holds most of them, and no smaller than the content's own size. The frame
            lies around the content when `frameAround`, else it starts at the window's place. */
        static juce::Rectangle<int> FittedToDisplay(juce::Rectangle<int> bounds, juce::BorderSize<int> frame,
                                                    bool frameAround);
        /** Gives the window `bounds` fitted to the display with its frame, as far as it is known. */
        void FitToDisplay(juce::Rectangle<int> bounds);
        /** Looks for the frame and the window manager's place a while after the window is shown:
            the window manager may tell the frame without moving or resizing the window. */
        void timerCallback() override;
        /** Fits the window again on each move and resize, at the held place and size, until it has
            been at rest. */
        void StartSettling();
        /** While the window settles after it is shown or framed: fits it to the display again, and ends
            once it has been at rest for a while. */
        void Settle();
        /** Whether the window manager has the window at a place the client asked for, or where the
            window manager puts a window asked for there: the frame at the place, or around it. */
        bool IsOwnPlace(juce::Point<int> place, juce::BorderSize<int> frame) const;
        /** A move or resize, by the client or the window manager. */
        void BoundsChanged();
        /** The frame as the peer knows it, else as the saved state recorded it, else none. */
        juce::BorderSize<int> GetFrame() const;
        /** The frame once the window manager has told it. */
        std::optional<juce::BorderSize<int>> GetKnownFrame() const;
        /** Once the frame becomes known: the limits and the fit take it in. */
        void FollowFrame();

        VarnixLookAndFeel m_lookAndFeel;
        bool m_closing = false;
        bool m_shown = false;
        static constexpr int kSettleLookIntervalMs = 100;
        // At rest this long, the window has its place: with a frame, or without one (perhaps no
        // window manager frames it); a window that keeps moving stops being fitted after the limit.
        static constexpr juce::uint32 kRestWithFrameMs = 2000;
        static constexpr juce::uint32 kRestWithoutFrameMs = 5000;
        static constexpr juce::uint32 kSettleLimitMs = 30000;
        bool m_settling = false;
        juce::uint32 m_settleStartMs = 0;
        juce::uint32 m_restingSinceMs = 0;
        // The content area the window keeps while it settles: its place until the user moves the
        // window, its size throughout.
        juce::Rectangle<int> m_held;
        bool m_holdingPlace = false;
        // Every place the client itself has given the window: the window manager may still apply
        // any of them late, and a place that is none of them is the user's.
        juce::Array<juce::Point<int>> m_ownPlaces;
        bool m_placing = false;
        static constexpr int kMaxPlaceCorrections = 20;
        int m_placeCorrections = 0;
        static constexpr juce::uint32 kStrangePlaceMs = 200;
        std::optional<juce::uint32> m_strangePlaceSinceMs;
        juce::Rectangle<int> m_lastBounds;
        std::optional<juce::BorderSize<int>> m_followedFrame;
        juce::BorderSize<int> m_savedFrame;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainWindow)
    };

    VarnixGUIApplication();
    ~VarnixGUIApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override { return false; }
    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted(const juce::String&) override {}
    void systemRequestedQuit() override;
    void suspended() override {}
    void resumed() override;
    void unhandledException(const std::exception* exception, const juce::String& sourceFilename,
                            int lineNumber) override;

    MainWindow* GetMainWindow() const noexcept { return m_mainWindow.get(); }
    juce::FileLogger* GetFileLogger() const noexcept { return m_fileLogger.get(); }

    /** Registers the 13 embedded fonts with the style manager under their names. */
    static void RegisterFonts();
    /** The run's log file name for a moment: "VantorOrvoGui_<time>_Retail.log". */
    static juce::String LogFileNameFor(juce::Time time);
    /** Creates the log folder and a logger on a fresh file in it; null when the
        folder cannot be created. */
    static std::unique_ptr<juce::FileLogger> CreateRunLogger(const juce::File& logFolder, juce::Time now);
    /** Writes an unhandled exception to the run log: its description, the
        source file and the line; nothing without an exception or a log. */
    static void WriteUnhandledException(juce::FileLogger* log, const std::exception* exception,
                                        const juce::String& sourceFilename, int lineNumber);
    /** Applies the "-p" page options: the root's initial page and, while
        authorised, the page value at once. */
    static void ApplyCommandLine(const juce::String& commandLine);

    static constexpr const char* kApplicationName = "Vantor Orvo";
    static constexpr const char* kApplicationVersion = VarnixGUICommon::kApplicationVersion;

private:
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<QuitSignals> m_quitSignals;
    std::unique_ptr<PaintRecordRequests> m_paintRecordRequests;
    std::unique_ptr<PendingWindowEvents> m_pendingWindowEvents;
    std::unique_ptr<juce::FileLogger> m_fileLogger;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VarnixGUIApplication)
};
