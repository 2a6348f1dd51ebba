#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <memory>
#include <vector>

namespace EndToEnd
{
/** Each look at the display of $DISPLAY below (a screenshot, the window manager, a window's
    place) waits at most this long (20 s unless set) for its answer. One left unanswered fails the
    test case, saying so, and gives the request's failure (an invalid image, false); so does every
    later request, input too, at once, until this is called again. */
void SetDisplayAnswerLimit(int milliseconds);

/** A screenshot of the X screen of $DISPLAY, or of one area of it; an invalid image when there is
    no display. */
juce::Image CaptureScreen(juce::Rectangle<int> area = {});

/** Whether a window manager has taken the screen of $DISPLAY (and announced itself there). */
bool HasWindowManager();

/** Waits until an area of the screen has stopped changing (an animation or a fade ended, a page
    filled in): the same picture on every look, a little apart, for `stillForMs` (by default two
    looks in a row); gives that picture, or an invalid image when the area still moves at the
    time-out. */
juce::Image WaitUntilStill(juce::Rectangle<int> area, int timeoutMs, int stillForMs = 0);

/** Moves the pointer to a point of the screen, as a user's mouse would. */
bool MovePointer(juce::Point<int> position);

/** A left click at a point of the screen: the pointer moves there, the button goes down and up. */
bool Click(juce::Point<int> position);

/** Presses and releases a key of the keyboard, named as X names its symbols ("1", "space"); the
    key goes to the window that has the keyboard focus. */
bool PressKey(const char* keyName);

/** Clicks at a point until `done`, as a user clicks again when nothing happened (at most four
    clicks, each given a quarter of `timeoutMs`): on a loaded machine a click can come while the
    window still lays out what it was shown for, so something else may be under the pointer. */
bool ClickUntil(juce::Point<int> position, const std::function<bool()>& done, int timeoutMs);

/** Moves and resizes the top-level window under a point of the screen to `bounds`, as a user
    would with the window's frame (the test display has no window manager to draw one). */
bool MoveAndResizeWindowAt(juce::Point<int> inside, juce::Rectangle<int> bounds);

/** Tells a window of this process that it was configured, as a window manager does when it
    answers the window's request to be activated: a configure event with the window's own place
    and size, sent to the window. */
bool SendConfigureNotify(unsigned long window, juce::Rectangle<int> bounds);

/** A left drag: the button goes down at `from`, the pointer moves to `to` in `steps` steps a
    little apart in time, and the button goes up there. */
bool Drag(juce::Point<int> from, juce::Point<int> to, int steps = 12);
} // namespace EndToEnd

namespace EndToEnd
{
/** Records what the screen shows of a window, frame by frame: whenever the display reports that
    the window was drawn to (its damage), a picture of the window's area is taken, so every state
    the window's pictures pass through for longer than a capture lasts is kept. Nothing is
    recorded when the display has no damage extension. */
class FrameRecorder
{
public:
    /** Starts recording the top-level window under the middle of `area` (a screen area). */
    explicit FrameRecorder(juce::Rectangle<int> area);
    ~FrameRecorder();

    bool IsRecording() const;
    /** The pictures taken since the last call, oldest first (at most a few hundred are kept). */
    std::vector<juce::Image> TakeFrames();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
} // namespace EndToEnd
