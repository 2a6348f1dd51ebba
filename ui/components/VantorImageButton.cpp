/*
 * Shows a button as one frame of a film strip, chosen by toggle state, pointer and, in two
 * configurations, a short animation after a press. SetFrameConfig or SetFrameIndex gives the image
 * states their frame numbers, StateImage cuts a frame when it is first wanted and keeps it, and
 * UpdateImages picks the state and hands its picture to the framework's image button. Pointer
 * changes and timer ticks both go through UpdateImages, which works from the state it chose last.
 * DrawPicture turns a picture back into its frame number, so that it can be drawn from the strip.
 */
#include "VantorImageButton.h"

#include "DrawnSizeImages.h"
#include "FilmStripFrames.h"

namespace
{
// A state with this number has no picture: StateImage returns an empty image and UpdateImages
// leaves the previous picture showing.
constexpr int kNoFrame = -1;

// Frame index for image states 0-10 of each configuration 1-7.
constexpr int kFrameTable[7][11] = {
    {6, 7, 8, 0, 1, 0, 5, 3, 4, 3, 4},
    {kNoFrame, kNoFrame, kNoFrame, 0, 1, 1, 2, 3, 4, 4, 5},
    {kNoFrame, kNoFrame, kNoFrame, 0, 1, 1, 1, 2, 3, 3, 3},
    {kNoFrame, kNoFrame, kNoFrame, 0, 1, 1, kNoFrame, kNoFrame, kNoFrame, kNoFrame, kNoFrame},
    {kNoFrame, kNoFrame, kNoFrame, 0, 0, 0, 0, 1, 1, 1, 1},
    {kNoFrame, kNoFrame, kNoFrame, 0, 1, 1, 2, kNoFrame, kNoFrame, kNoFrame, kNoFrame},
    {6, 7, 8, 0, 1, 0, 6, 6, 5, 6, 5},
};

// One animation step lasts 20 ms, so the three steps take about 60 ms when only the timer drives
// them.
constexpr int kAnimationHz = 50;
} // namespace

VantorImageButton::VantorImageButton(const juce::Image& strip, int frameCount, bool invertToggle,
                                     float hitAlphaThreshold, float activeOpacity, bool vertical,
                                     const juce::String& name)
    : juce::ImageButton(name), Vantor::WithClickBehaviour(this), m_strip(strip), m_vertical(vertical),
      m_frameCount(frameCount), m_invertToggle(invertToggle), m_hitAlphaThreshold(hitAlphaThreshold),
      m_activeOpacity(activeOpacity)
{
    // No state has a picture until SetFrameConfig or SetFrameIndex assigns one.
    m_stateFrames.fill(kNoFrame);
    ComputeFrameSize();
    SetClickBehaviour(Vantor::Buttons::Toggle);
    setWantsKeyboardFocus(false);
    // Pages hold many of these: skipping the clip saves work on every repaint.
    setPaintingIsUnclipped(true);
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

VantorImageButton::~VantorImageButton()
{
    // No tick may reach UpdateImages once the members start to go.
    stopTimer();
}

// A strip without frames gives a size of zero, which StateImage, AddDrawnStrips and FrameShownBy
// take as nothing to cut or draw. The division drops any remainder: a vertical strip 100 pixels
// high with 3 frames gives frames of 33, and the last row is unused.
void VantorImageButton::ComputeFrameSize()
{
    if (!m_strip.isValid() || m_frameCount <= 0)
    {
        m_frameWidth = 0;
        m_frameHeight = 0;
        return;
    }

    m_frameWidth = m_vertical ? m_strip.getWidth() : m_strip.getWidth() / m_frameCount;
    m_frameHeight = m_vertical ? m_strip.getHeight() / m_frameCount : m_strip.getHeight();
}

void VantorImageButton::SetImageStack(const juce::Image& strip, int frameCount, bool vertical, bool refresh)
{
    // The states keep the frames they were given from the old strip until they are given new ones.
    PinCutFrames();
    m_strip = strip;
    m_frameCount = frameCount;
    m_vertical = vertical;
    ComputeFrameSize();

    // Without a refresh the pinned pictures stay until frames are assigned again. With one, the
    // states in the configuration's row are cut from the new strip.
    if (refresh)
        SetFrameConfig(m_frameConfig);
}

void VantorImageButton::SetFrameIndex(ImageState state, int frameIndex, bool update)
{
    if (state < 0 || state >= NumImageStates)
        return;

    // StateImage returns a valid cached cut without looking at the frame number, so the old cut
    // has to go for the new number to count.
    m_stateImages[(size_t)state] = juce::Image();
    m_stateFrames[(size_t)state] = juce::jmax(frameIndex, kNoFrame);

    if (update)
        UpdateImages();
}

const juce::Image& VantorImageButton::GetImage(ImageState state)
{
    jassert(state >= 0 && state < NumImageStates);
    return StateImage(juce::jlimit(0, NumImageStates - 1, (int)state));
}

// Fills the state's slot on first use and returns a reference to it, so what the caller holds
// changes when the state is given another frame.
const juce::Image& VantorImageButton::StateImage(int state)
{
    auto& image = m_stateImages[(size_t)state];
    const auto frameIndex = m_stateFrames[(size_t)state];
    if (image.isValid() || frameIndex < 0)
        return image;

    // Several states show one frame: they share one cut.
    for (size_t other = 0; other < m_stateImages.size(); ++other)
        if (m_stateFrames[other] == frameIndex && m_stateImages[other].isValid())
            return image = m_stateImages[other];

    if (m_frameWidth <= 0 || m_frameHeight <= 0)
        return image;

    const auto frame = m_vertical
                           ? juce::Rectangle<int>(0, frameIndex * m_frameHeight, m_frameWidth, m_frameHeight)
                           : juce::Rectangle<int>(frameIndex * m_frameWidth, 0, m_frameWidth, m_frameHeight);
    // The cut image shares the strip's pixels, and every button showing this frame shares the cut.
    image = FilmStripFrames::Cut(m_strip, frame);
    return image;
}

void VantorImageButton::AddDrawnStrips(std::vector<Vantor::DrawnSizeImages::Wanted>& wanted,
                                       double deviceScale) const
{
    // Before the button has been given a size there is no drawn size to ask for, so nothing is
    // added.
    const auto w = getWidth(), h = getHeight();
    if (!m_strip.isValid() || m_frameWidth <= 0 || m_frameHeight <= 0 || w <= 0 || h <= 0)
        return;
    // As the framework's image button fits a picture into itself, keeping its proportions.
    const auto pictureRatio = (float)m_frameHeight / (float)m_frameWidth;
    // The tighter side decides. A 40 x 20 frame in a 100 x 100 button has ratio 0.5 against 1, so
    // it takes the full width, becomes 50 high and starts at y = 25.
    auto fittedW = w, fittedH = h;
    if (pictureRatio > (float)h / (float)w)
        fittedW = juce::roundToInt((float)h / pictureRatio);
    else
        fittedH = juce::roundToInt((float)w * pictureRatio);
    const juce::Rectangle<int> area((w - fittedW) / 2, (h - fittedH) / 2, fittedW, fittedH);
    wanted.push_back(Vantor::DrawnSizeImages::InArea(m_strip, m_frameCount, m_vertical, area.toFloat(),
                                                     juce::RectanglePlacement::stretchToFit, deviceScale));
}

// Finds the frame by comparing pixel data, as the picture carries no state. States sharing a cut
// also share its number, so the first match will do. The size check turns away a cut that does not
// fit the current strip's frames.
int VantorImageButton::FrameShownBy(const juce::Image& picture) const
{
    if (!picture.isValid() || m_frameWidth <= 0 || m_frameHeight <= 0)
        return -1;
    for (size_t state = 0; state < m_stateImages.size(); ++state)
        if (m_stateImages[state].getPixelData() == picture.getPixelData())
        {
            const auto frame = m_stateFrames[state];
            if (frame < 0 || frame >= m_frameCount || picture.getWidth() != m_frameWidth ||
                picture.getHeight() != m_frameHeight)
                return -1;
            return frame;
        }
    return -1;
}

// Accepts any image button. A picture that cannot be traced to a frame of the current strip is
// drawn as it is.
void VantorImageButton::DrawPicture(juce::Graphics& g, const juce::Image& picture, juce::Rectangle<int> area,
                                    juce::Colour overlay, float opacity, juce::ImageButton& button)
{
    if (const auto* own = dynamic_cast<const VantorImageButton*>(&button))
        if (const auto frame = own->FrameShownBy(picture); frame >= 0)
        {
            Vantor::DrawnSizeImages::DrawButtonFrame(g, own->m_strip, own->m_frameCount, own->m_vertical,
                                                     frame, picture, area, overlay, opacity,
                                                     button.isEnabled());
            return;
        }
    Vantor::DrawnSizeImages::DrawButtonImage(g, picture, area, overlay, opacity, button.isEnabled());
}

// Must run before m_strip changes, because StateImage cuts from m_strip: a state not yet cut would
// otherwise take its frame from the new strip. Were a pinned state to keep number 3, StateImage
// would give its old cut to the next state asking for frame 3.
void VantorImageButton::PinCutFrames()
{
    for (int state = 0; state < NumImageStates; ++state)
        if (m_stateFrames[(size_t)state] >= 0)
        {
            StateImage(state);
            // Cut from the strip that is about to go: no longer shared with new cuts.
            m_stateFrames[(size_t)state] = kPinnedFrame;
        }
}

void VantorImageButton::SetFrameConfig(FrameConfig config)
{
    // A value outside this range leaves the frames and m_animated as they were.
    if (config >= AnimatedToggle && config <= AnimatedMomentary)
    {
        const auto& row = kFrameTable[config - AnimatedToggle];
        // Assigned without updating, since each UpdateImages call could move a running animation
        // on by a step.
        for (int state = AnimationStep1; state <= OnDown; ++state)
            SetFrameIndex(static_cast<ImageState>(state), row[state], false);

        m_animated = (config == AnimatedToggle || config == AnimatedMomentary);
    }

    m_frameConfig = config;
    UpdateImages();
}

bool VantorImageButton::GetDisplayedToggleState() const
{
    return getToggleState() != m_invertToggle;
}

void VantorImageButton::UpdateImages()
{
    const auto shownOn = GetDisplayedToggleState();
    const auto pointerState = getState();
    const auto active = pointerState != juce::Button::buttonNormal;
    // True for just one update after the pointer arrives; the next one, with the pointer still
    // there, picks the plain over state.
    const auto first = active && !m_wasActive;
    const auto down = pointerState == juce::Button::buttonDown;

    int state = OffNormal;
    if (shownOn)
    {
        state = down ? OnDown : first ? OnOverFirst : active ? OnOver : OnNormal;
    }
    else
    {
        state = down ? OffDown : first ? OffOverFirst : active ? OffOver : OffNormal;

        // The update after OffDown picks AnimationStep1, and each later one, whether from a tick
        // or a pointer change, moves on one state. The update after AnimationStep3 leaves the
        // animation and stops the timer. If the button shows on meanwhile, this branch is skipped
        // and the animation ends there.
        if (m_animated)
        {
            // Once started, the release animation runs on whatever the mouse does.
            if (m_lastImageState >= AnimationStep1 && m_lastImageState <= AnimationStep3)
                state = m_lastImageState + 1;
            else if (m_lastImageState == OffDown)
                state = AnimationStep1;
        }
    }

    const auto& image = StateImage(state);
    if (image.isValid())
    {
        const auto opacity = active ? m_activeOpacity : 1.0f;
        // The framework falls back to the normal picture when the over picture is empty, and draws
        // the down picture for a toggled button. Passing one image as both normal and down
        // therefore shows it whatever the framework thinks the state is.
        setImages(false, true, true, image, opacity, juce::Colours::transparentBlack, juce::Image(), opacity,
                  juce::Colours::transparentBlack, image, opacity, juce::Colours::transparentBlack,
                  juce::jlimit(0.0f, 1.0f, m_hitAlphaThreshold));
        repaint();
    }

    if (m_animated)
    {
        if (state == AnimationStep1)
            startTimerHz(kAnimationHz);
        else if (state >= OffNormal && isTimerRunning())
            stopTimer();
    }

    // Stored last, because the choices above compare against the previous update.
    m_wasActive = active;
    m_lastImageState = state;
}

void VantorImageButton::buttonStateChanged(juce::Button*)
{
    UpdateImages();
}

void VantorImageButton::timerCallback()
{
    UpdateImages();
}

bool VantorImageButton::hitTest(int x, int y)
{
    bool clicksOnThis = true, clicksOnChildren = true;
    getInterceptsMouseClicks(clicksOnThis, clicksOnChildren);

    // A button that takes no clicks itself still has to report a hit over a visible child that
    // accepts the point, or the child would never receive it.
    if (!clicksOnThis)
    {
        if (!clicksOnChildren)
            return false;

        for (auto* child : getChildren())
            if (child->isVisible() && child->getBounds().contains(x, y) &&
                child->hitTest(x - child->getX(), y - child->getY()))
                return true;

        return false;
    }

    // Tested first, so this area wins over both the limit area and the transparency of the
    // picture.
    if (m_alwaysClickableArea.contains(x, y))
        return true;

    // An empty limit area means no limit. Points that pass still face the framework's test against
    // the alpha threshold given to setImages.
    if (!m_hitLimitArea.isEmpty() && !m_hitLimitArea.contains(x, y))
        return false;

    return juce::ImageButton::hitTest(x, y);
}

void VantorImageButton::enablementChanged()
{
    setMouseCursor(isEnabled() ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    juce::ImageButton::enablementChanged();
}

void VantorImageButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    // With the flag set, a disabled button without a valid picture paints nothing. The picture is
    // stretched over the whole button, unlike the enabled ones, which keep their proportions.
    if (m_showDisabledImage && !isEnabled())
    {
        const auto& disabled = StateImage(Disabled);
        if (disabled.isValid())
            g.drawImage(disabled, getLocalBounds().toFloat());
        return;
    }

    juce::ImageButton::paintButton(g, highlighted, down);
}
