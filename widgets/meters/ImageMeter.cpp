/*
 * Turns one meter value into a frame of a film strip and draws that frame. New data arrives in
 * OnDataChange, which maps the value to a frame index; RefreshCurrentImage then records the strip
 * and the rectangle of that frame, and paint draws from this record. Validity payloads take a
 * separate path through ProcessPayload and decide whether paint shows the invalid image instead.
 * Frame sizes must be worked out before the record is refreshed, since the rectangle is computed
 * from them.
 */
#include "ImageMeter.h"

#include "DrawnSizeImages.h"
#include "RepaintScheduler.h"
#include "VantorOrvoCommsManager.h"

#include <cmath>

namespace Vantor
{
namespace
{
// Frame size of a strip of `count` frames; a count below one or no strip gives
// empty frames rather than a division by zero.
juce::Rectangle<int> FrameSize(const juce::Image& strip, int count, bool vertical)
{
    // The division drops any remainder: a vertical strip 1010 pixels high with 100 frames gives
    // frames of 10, and the last 10 rows are not shown.
    if (!strip.isValid() || count < 1)
        return {};
    return vertical ? juce::Rectangle<int>(strip.getWidth(), strip.getHeight() / count)
                    : juce::Rectangle<int>(strip.getWidth() / count, strip.getHeight());
}
} // namespace

// The overload strip shares the frame count and orientation of the normal strip, so one frame
// index fits both. A value index other than 1 selects entry 0.
ImageMeter::ImageMeter(Vantor::ZelProperties::GuiMeterGroup group, int meterDataType, int slot,
                       const juce::Image& strip, int frameCount, int sizeDivisor, bool absoluteValue,
                       bool stripVertical, int valueIndex, const juce::Image& overloadStrip,
                       CommsManager* commsManager)
    : MeterDataChangeListener(group, meterDataType, slot), m_strip(strip), m_stripVertical(stripVertical),
      m_frameCount(frameCount), m_overloadStrip(overloadStrip), m_overloadStripVertical(stripVertical),
      m_overloadFrameCount(frameCount), m_absoluteValue(absoluteValue), m_valueIndex(valueIndex == 1 ? 1 : 0),
      m_sizeDivisor(sizeDivisor), m_comms(VantorOrvoCommsManagerInstance::Resolve(commsManager))
{
    UpdateFrameSizes();
    // JUCE no longer clips the drawing to the component, so paint has to keep within
    // m_drawingArea.
    setPaintingIsUnclipped(true);
    RefreshCurrentImage();
}

ImageMeter::~ImageMeter()
{
    // The validity object leaves unregistering to its owner; without this the comms manager would
    // keep a pointer to a destroyed listener.
    m_comms->UnregisterForNotifications(this);
}

void ImageMeter::SetImageStack(const juce::Image& strip, int frameCount, bool vertical, int sizeDivisor,
                               const juce::Image& overloadStrip)
{
    // An index from the old strip could lie past the end of a new one with fewer frames. With an
    // equal count the shown frame is kept.
    if (frameCount != m_frameCount)
        m_currentFrame = 0;

    m_strip = strip;
    m_overloadStrip = overloadStrip;
    m_frameCount = m_overloadFrameCount = frameCount;
    m_stripVertical = m_overloadStripVertical = vertical;
    UpdateFrameSizes();
    m_sizeDivisor = sizeDivisor;
    RefreshCurrentImage();
    RepaintMeter();
}

void ImageMeter::SwapImageAndReposition(const juce::Image& image, int frameCount, bool vertical,
                                        int sizeDivisor, int x, int y)
{
    // The empty last argument drops the overload strip.
    SetImageStack(image, frameCount, vertical, sizeDivisor, {});
    // A divisor below 1 counts as 1. A frame of 120 x 80 with divisor 2 gives bounds of 60 x 40.
    const auto divisor = juce::jmax(1, m_sizeDivisor);
    setBounds(x, y, m_frameWidth / divisor, m_frameHeight / divisor);
}

void ImageMeter::FollowOutputValidity(const VantorOrvoVmPath& path, const juce::Image& invalidImage,
                                      std::function<void()> callback)
{
    m_validity.Follow(*m_comms, *this, path, invalidImage, std::move(callback));
}

void ImageMeter::StopFollowingOutputValidity()
{
    m_comms->UnregisterForNotifications(this);
    m_validity.Reset();
    RepaintMeter();
}

void ImageMeter::RepaintThrough(RepaintScheduler* scheduler, RepaintScheduler::Part* part)
{
    // A scheduler is kept only together with a part, because RepaintMeter dereferences the part
    // whenever a scheduler is set.
    m_repaintScheduler = part != nullptr ? scheduler : nullptr;
    m_repaintPart = part;
}

void ImageMeter::RepaintMeter()
{
    if (m_repaintScheduler != nullptr)
        m_repaintScheduler->RequestRepaint(*m_repaintPart, *this, getLocalBounds());
    else
        repaint();
}

void ImageMeter::UpdateFrameSizes()
{
    const auto size = FrameSize(m_strip, m_frameCount, m_stripVertical);
    m_frameWidth = size.getWidth();
    m_frameHeight = size.getHeight();
    const auto overloadSize = FrameSize(m_overloadStrip, m_overloadFrameCount, m_overloadStripVertical);
    m_overloadFrameWidth = overloadSize.getWidth();
    m_overloadFrameHeight = overloadSize.getHeight();
}

void ImageMeter::RefreshCurrentImage()
{
    const auto useOverload = m_overloadStripEnabled && m_overloaded;
    const auto& strip = useOverload ? m_overloadStrip : m_strip;
    const auto vertical = useOverload ? m_overloadStripVertical : m_stripVertical;
    const auto fw = useOverload ? m_overloadFrameWidth : m_frameWidth;
    const auto fh = useOverload ? m_overloadFrameHeight : m_frameHeight;

    if (!strip.isValid() || fw <= 0 || fh <= 0)
    {
        // With no strip recorded, GetCurrentImage returns an invalid image and paint draws no
        // frame.
        m_currentStrip = {};
        m_currentFrameArea = {};
        return;
    }
    m_currentStrip = strip;
    m_currentStripVertical = vertical;
    m_currentStripFrames = useOverload ? m_overloadFrameCount : m_frameCount;

    // Frame 3 of a vertical strip with frames of 40 x 20 is the rectangle at (0, 60).
    const auto frame = vertical ? juce::Rectangle<int>(0, m_currentFrame * fh, fw, fh)
                                : juce::Rectangle<int>(m_currentFrame * fw, 0, fw, fh);
    m_currentFrameArea = frame;
}

juce::Image ImageMeter::GetCurrentImage() const
{
    return m_currentStrip.isValid() ? m_currentStrip.getClippedImage(m_currentFrameArea) : juce::Image();
}

int ImageMeter::GetFrameIndex(float value)
{
    if (std::isnan(value))
        return 0;
    const auto span = m_valueMaximum - m_valueMinimum;
    // An empty range has no frame to choose: the first frame, never a division by zero.
    if (span == 0.0f || std::isnan(span))
        return DenormaliseFrameIndex(0.0f);
    // With a range of -60 to 0, the value -15 gives 45 / 60 = 0.75. Values outside the range are
    // clamped by DenormaliseFrameIndex.
    return DenormaliseFrameIndex((value - m_valueMinimum) / span);
}

// Maps a proportion to a frame, rounding up in mode 2, down in mode 1 and to the nearest
// otherwise. With 11 frames, 0.72 scales to 7.2 and gives 8, 7 and 7. The bias stops a tiny
// floating-point error at a whole frame from tipping the result into the neighbouring one.
int ImageMeter::DenormaliseFrameIndex(float proportion)
{
    const auto x = std::isnan(proportion) ? 0.0f : juce::jlimit(0.0f, 1.0f, proportion);
    const auto last = (float)juce::jmax(0, m_frameCount - 1);
    switch (m_roundingMode)
    {
    case 2:
        // At proportion 0 the bias makes the product negative, so the result is held at frame 0.
        return juce::jmax(0, (int)std::ceil(last * (x - m_roundingBias)));
    case 1:
        return (int)std::floor(last * (x + m_roundingBias));
    default:
    {
        // Adding just under a half before truncating rounds to the nearest frame: 7.6 becomes 8.
        const auto scaled = last * x;
        return (int)(scaled + (scaled < 0.0f ? -0.49999997f : 0.49999997f));
    }
    }
}

void ImageMeter::OnDataChange()
{
    const auto& values = GetFrontValues();

    // A missing entry reads as 0. The constructor limits the index to 0 or 1, so the upper bound
    // is the one to check.
    auto v = m_valueIndex < (int)values.m_currentValues.size() ? values.m_currentValues[(size_t)m_valueIndex]
                                                               : 0.0f;
    if (m_absoluteValue)
        v = std::abs(v);

    const auto frame = GetFrameIndex(v);

    // A missing overload entry counts as not overloaded; listeners are told when the flag changes,
    // not on each update.
    const auto overloaded =
        m_valueIndex < (int)values.m_overloadValues.size() && values.m_overloadValues[(size_t)m_valueIndex];
    if (overloaded != m_overloaded)
    {
        m_overloaded = overloaded;
        sendChangeMessage();
    }

    if (frame != m_currentFrame)
    {
        // The frame is tracked even while the output is invalid and the repaint is skipped, so the
        // right frame is ready when the validity returns.
        m_currentFrame = frame;
        RefreshCurrentImage();
        if (!m_validity.IsInvalid())
            RepaintMeter();
    }
}

void ImageMeter::ProcessPayload(const TargetedPayload& payload)
{
    // Payloads for another target, or ones that leave the validity as it was, end here without a
    // repaint or a callback.
    if (!m_validity.Update(payload))
        return;

    RepaintMeter();
    m_validity.NotifyChanged();
}

// The invalid image is drawn as a strip of one frame. The intersection test skips a frame area
// that lies outside its strip.
void ImageMeter::paint(juce::Graphics& g)
{
    if (g.getClipBounds().isEmpty())
        return;

    // Both pictures are drawn from their shared copies at the size they reach the device.
    if (m_validity.IsInvalid())
        Vantor::DrawnSizeImages::DrawFrame(g, m_validity.GetInvalidImage(), 1, true, 0, m_drawingArea,
                                           juce::RectanglePlacement::centred);
    else if (m_currentStrip.isValid() && m_currentStrip.getBounds().intersects(m_currentFrameArea))
        Vantor::DrawnSizeImages::DrawFrame(g, m_currentStrip, m_currentStripFrames, m_currentStripVertical,
                                           m_currentFrame, m_drawingArea, juce::RectanglePlacement::centred);
}

// Frame count, orientation, area and placement must match those paint passes to DrawFrame, so that
// the sizes asked for here are the sizes drawn.
void ImageMeter::AddDrawnStrips(std::vector<DrawnSizeImages::Wanted>& wanted, double deviceScale) const
{
    // Both pictures: the validity may turn before the first paint.
    if (m_validity.GetInvalidImage().isValid())
        wanted.push_back(DrawnSizeImages::InArea(m_validity.GetInvalidImage(), 1, true, m_drawingArea,
                                                 juce::RectanglePlacement::centred, deviceScale));
    if (m_currentStrip.isValid())
        wanted.push_back(DrawnSizeImages::InArea(m_currentStrip, m_currentStripFrames, m_currentStripVertical,
                                                 m_drawingArea, juce::RectanglePlacement::centred,
                                                 deviceScale));
}

void ImageMeter::resized()
{
    m_drawingArea = getLocalBounds().toFloat();
}
} // namespace Vantor
