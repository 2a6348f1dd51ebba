/*
 * Draws a slider as one frame of a film strip and limits where it can be clicked. The value is
 * turned into a frame number at paint time, and UpdateImageToPaint() cuts that frame out of the
 * strip into m_frameImage, which hitTest() also reads for its transparency. resized() sets
 * m_drawArea, the rectangle that both painting and hit testing use.
 */
#include "VantorGuiRotary.h"

#include "DrawnSizeImages.h"

#include <cmath>

namespace
{
// A strip without frames has no frame height: never a division by zero.
int FrameHeightOf(const juce::Image& strip, int frameCount)
{
    // Rounds down: a strip 6450 high with 100 frames gives 64, and the 50 rows left over go
    // unused.
    return (strip.isValid() && frameCount >= 1) ? strip.getHeight() / frameCount : 0;
}
} // namespace

VantorGuiRotary::VantorGuiRotary(CommsManager* commsManager, const VantorOrvoVmPath& basePath,
                                 juce::Slider::SliderStyle style, const juce::Image& strip, int frameCount,
                                 const juce::String& name, bool followValidity, bool resetToZeroEnabled)
    : VantorSlider(commsManager, basePath, style, name, followValidity, resetToZeroEnabled),
      m_stripImage(strip), m_numFrames(frameCount), m_frameHeight(FrameHeightOf(strip, frameCount))
{
    setRepaintsOnMouseActivity(false);
    // Holds because resized() keeps m_drawArea within the component; painting outside it would
    // spill over neighbours.
    setPaintingIsUnclipped(true);
    setViewportIgnoreDragFlag(true);
    // Angles run clockwise from the top: 225 to 495 degrees, a sweep of 270, stopping at the ends.
    setRotaryParameters(juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);
    UpdateImageToPaint();
}

VantorGuiRotary::~VantorGuiRotary() = default;

int VantorGuiRotary::FrameForCurrentValue()
{
    if (m_numFrames < 1)
        return 0;
    // A range whose ends meet, or a value outside it, gives no proportion within [0, 1]: the
    // frame is then the nearest one there is, never a number no int holds.
    const auto proportion = valueToProportionOfLength(getValue());
    if (!std::isfinite(proportion))
        return 0;
    // The last frame is m_numFrames - 1: with 101 frames, proportion 0.5 gives frame 50 and 1
    // gives frame 100.
    return (int)std::round((double)(m_numFrames - 1) * juce::jlimit(0.0, 1.0, proportion));
}

void VantorGuiRotary::SetRotaryImage(const juce::Image& strip, int frameCount)
{
    const auto previousCount = m_numFrames;
    m_stripImage = strip;
    m_numFrames = frameCount;
    m_frameHeight = FrameHeightOf(strip, frameCount);
    // A frame number is meaningful for one count alone: frame 80 of 100 would lie beyond a strip
    // of 50. This needs the new m_numFrames and must precede the cut below.
    if (frameCount != previousCount)
        m_currentFrame = FrameForCurrentValue();
    UpdateImageToPaint();
    repaint();
}

// The size divisor scales the bounds, not the image: a strip 128 wide with frames 128 high and
// divisor 2 gives 64 by 64. Divisors below 1 count as 1. The unnamed flag is ignored, as frames
// are taken from top to bottom.
void VantorGuiRotary::SwapImageAndReposition(const juce::Image& image, int frameCount, bool, int sizeDivisor,
                                             int x, int y)
{
    SetRotaryImage(image, frameCount);
    const auto divisor = juce::jmax(1, sizeDivisor);
    const auto width = m_stripImage.isValid() ? m_stripImage.getWidth() : 0;
    setBounds(x, y, width / divisor, m_frameHeight / divisor);
}

// Call this again after changing m_opacity, since paint() does so just when the frame number
// changes.
void VantorGuiRotary::UpdateImageToPaint()
{
    if (!m_stripImage.isValid() || m_frameHeight <= 0)
    {
        m_frameImage = {};
        return;
    }

    // The cut shares its pixels with the strip; frame 3 at height 64 starts at row 192.
    m_frameImage = m_stripImage.getClippedImage(
        {0, m_currentFrame * m_frameHeight, m_stripImage.getWidth(), m_frameHeight});

    if (m_opacity < 1.0f && m_frameImage.isValid())
    {
        // Fading goes into a new image because drawing into the cut would alter the strip itself.
        juce::Image faded(juce::Image::ARGB, m_frameImage.getWidth(), m_frameImage.getHeight(), true);
        juce::Graphics g(faded);
        g.setOpacity(m_opacity);
        g.drawImageAt(m_frameImage, 0, 0);
        m_frameImage = faded;
    }
}

void VantorGuiRotary::paint(juce::Graphics& g)
{
    const auto frame = FrameForCurrentValue();
    if (frame != m_currentFrame)
    {
        m_currentFrame = frame;
        UpdateImageToPaint();
    }

    if (!m_frameImage.isValid())
        return;

    // At full opacity the frame is drawn from the strip's shared copy at the size it reaches
    // the device; a faded frame is a picture of its own.
    if (m_opacity < 1.0f)
        g.drawImage(m_frameImage, m_drawArea, juce::RectanglePlacement::centred);
    else
        Vantor::DrawnSizeImages::DrawFrame(g, m_stripImage, m_numFrames, true, m_currentFrame, m_drawArea,
                                           juce::RectanglePlacement::centred);
}

void VantorGuiRotary::AddDrawnStrips(std::vector<Vantor::DrawnSizeImages::Wanted>& wanted,
                                     double deviceScale) const
{
    // A faded frame is a picture of its own, not drawn from the strip's copy.
    if (m_frameImage.isValid() && m_opacity >= 1.0f)
        wanted.push_back(Vantor::DrawnSizeImages::InArea(m_stripImage, m_numFrames, true, m_drawArea,
                                                         juce::RectanglePlacement::centred, deviceScale));
}

void VantorGuiRotary::resized()
{
    if (!m_frameImage.isValid())
        return;

    // The frame is never enlarged, and it sits at the left, centred vertically: a frame of 64 by
    // 64 in a component of 80 by 100 is drawn at (0, 18).
    const auto w = juce::jmin(getWidth(), m_frameImage.getWidth());
    const auto h = juce::jmin(getHeight(), m_frameImage.getHeight());
    m_drawArea = {0.0f, (float)((getHeight() - h) / 2), (float)w, (float)h};
}

// The tests run in order of precedence: the click flags first, then m_alwaysHitArea, which
// overrides the two limits after it, then m_hitLimitArea, then the frame's alpha. An empty limit
// area or a threshold of 0 switches that test off.
bool VantorGuiRotary::hitTest(int x, int y)
{
    bool allowsSelf = true, allowsChildren = true;
    getInterceptsMouseClicks(allowsSelf, allowsChildren);
    if (!allowsSelf)
    {
        if (!allowsChildren)
            return false;
        bool childHit = false;
        for (auto* child : getChildren())
            if (child->isVisible() && child->hitTest(x - child->getX(), y - child->getY()))
                childHit = true;
        if (!childHit)
            return false;
    }

    if (m_alwaysHitArea.contains(x, y))
        return true;
    if (!m_hitLimitArea.isEmpty() && !m_hitLimitArea.contains(x, y))
        return false;
    if (m_hitAlphaThreshold == 0.0f || !m_frameImage.isValid())
        return true;
    if (m_drawArea.getWidth() <= 0.0f || m_drawArea.getHeight() <= 0.0f)
        return false;

    // Scales the point from the drawn size to the frame's pixels: with a frame 128 wide drawn at
    // 64, x 16 reads column 32. Points outside the image read as transparent.
    const auto column = juce::roundToIntAccurate((double)m_frameImage.getWidth() *
                                                 ((double)x - m_drawArea.getX()) / m_drawArea.getWidth());
    const auto row = juce::roundToIntAccurate((double)m_frameImage.getHeight() *
                                              ((double)y - m_drawArea.getY()) / m_drawArea.getHeight());
    const auto alpha = m_frameImage.getPixelAt(column, row).getAlpha();
    // The threshold is on the scale of 0 to 255, and a faded frame has its alpha lowered as well.
    return (float)alpha > m_hitAlphaThreshold;
}

void VantorGuiRotary::enablementChanged()
{
    // A disabled rotary lets every press through to what lies below it.
    const auto enabled = isEnabled();
    // hitTest() reads these flags back first, so a disabled rotary without them refuses even
    // points in m_alwaysHitArea.
    setInterceptsMouseClicks(enabled, enabled);
}
