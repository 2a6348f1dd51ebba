/*
 * Shows a meter value as the angle of a needle with a shadow. Both are rendered once into images
 * held by child components, and new data only changes the children's transforms. OnDataChange
 * turns the value into an angle through the two ranges and adds that rotation to the base
 * transform prepared by resized. A new base transform therefore reaches the children with the next
 * OnDataChange. Validity payloads show or hide both children.
 */
#include "RotatingNeedleMeter.h"

#include "VantorOrvoCommsManager.h"

#include <cmath>

namespace Vantor
{
// The needle rectangle is stored at twice its given size, so the images have double resolution; an
// image scale of 2 brings a needle given as 10 wide, stored as 20, back to 10.
RotatingNeedleMeter::RotatingNeedleMeter(Vantor::ZelProperties::GuiMeterGroup group, int meterDataType,
                                         int slot, const MeterRange& valueRange, const MeterRange& angleRange,
                                         juce::Colour needleColour, juce::Colour shadowColour,
                                         int pivotOffset, bool absoluteValue, int valueIndex, bool usePeaks,
                                         int needleStyle, juce::Rectangle<float> needleRect, int imageScale,
                                         CommsManager* commsManager)
    : MeterDataChangeListener(group, meterDataType, slot), m_valueRange(valueRange), m_angleRange(angleRange),
      m_pivotOffset(pivotOffset), m_absoluteValue(absoluteValue), m_valueIndex(valueIndex),
      m_usePeaks(usePeaks), m_needleStyle(needleStyle), m_needleColour(needleColour),
      m_shadowColour(shadowColour), m_needleRect(needleRect.getX() * 2.0f, needleRect.getY() * 2.0f,
                                                 needleRect.getWidth() * 2.0f, needleRect.getHeight() * 2.0f),
      m_imageScale(imageScale), m_comms(VantorOrvoCommsManagerInstance::Resolve(commsManager))
{
    m_needle.setInterceptsMouseClicks(false, false);
    m_shadow.setInterceptsMouseClicks(false, false);
    CreateNeedleImage();
    CreateShadowImage();
    addAndMakeVisible(m_needle);
    addAndMakeVisible(m_shadow);
}

RotatingNeedleMeter::~RotatingNeedleMeter()
{
    // Takes this listener out of the comms manager before the object goes, as the validity object
    // does not do it.
    m_comms->UnregisterForNotifications(this);
}

// The image reaches from the origin to the rectangle's far corner, so the rectangle's offset
// survives as a transparent margin: one at (4, 6) sized 8 x 100 gives an image of 12 x 106.
juce::Image RotatingNeedleMeter::RenderNeedle(juce::Colour colour) const
{
    const auto& r = m_needleRect;
    const auto width = (int)(r.getX() + r.getWidth());
    const auto height = (int)(r.getY() + r.getHeight());
    // JUCE cannot hold an image without area; the null image returned here gives the child empty
    // bounds.
    if (width <= 0 || height <= 0)
        return {};

    juce::Image image(juce::Image::ARGB, width, height, true);
    juce::Graphics g(image);
    g.setColour(colour);
    if (m_needleStyle == Line)
    {
        // The segment is itself an outline 2 pixels wide, which is then stroked at the rectangle's
        // width, so the line comes out wider than the rectangle and the image's edge cuts off what
        // falls outside.
        juce::Path line;
        line.addLineSegment({r.getX() + r.getWidth() / 2.0f, r.getY(), r.getX() + r.getWidth() / 2.0f,
                             r.getY() + r.getHeight()},
                            2.0f);
        g.strokePath(line, juce::PathStrokeType(r.getWidth(), juce::PathStrokeType::curved,
                                                juce::PathStrokeType::butt));
    }
    else
    {
        g.fillRect(r);
    }
    return image;
}

void RotatingNeedleMeter::CreateNeedleImage()
{
    const auto image = RenderNeedle(m_needleColour);
    m_needle.setImage(image);
    // The child stays at the origin in image pixels; its scale, place and angle come from the
    // transform alone.
    m_needle.setBounds(0, 0, image.getWidth(), image.getHeight());
}

void RotatingNeedleMeter::CreateShadowImage()
{
    const auto image = RenderNeedle(m_shadowColour);
    m_shadow.setImage(image);
    m_shadow.setBounds(0, 0, image.getWidth(), image.getHeight());
}

void RotatingNeedleMeter::FollowOutputValidity(const VantorOrvoVmPath& path, const juce::Image& invalidImage,
                                               std::function<void()> callback)
{
    m_validity.Follow(*m_comms, *this, path, invalidImage, std::move(callback));
}

// Goes from value to proportion to angle, in radians: with values -20 to 0 and angles -0.8 to 0.8,
// both linear, -5 gives 0.75 and then 0.4.
float RotatingNeedleMeter::AngleForValue(float value) const
{
    auto v = value;
    if (m_absoluteValue)
        v = std::abs(v);

    // MeterRange guards NaN and an empty range (proportion 0).
    const auto p = m_valueRange.ValueToProportion(v);
    return m_angleRange.ProportionToValue(juce::jlimit(0.0f, 1.0f, p));
}

void RotatingNeedleMeter::OnDataChange()
{
    const auto& values = GetFrontValues();
    const auto& source = m_usePeaks ? values.m_peakValues : values.m_currentValues;
    // The constructor takes the index unchecked, so both ends are tested here; an index outside
    // the list reads as 0.
    const auto v =
        (m_valueIndex >= 0 && m_valueIndex < (int)source.size()) ? source[(size_t)m_valueIndex] : 0.0f;

    m_lastAngle = AngleForValue(v);

    const auto pivotX = (float)(getWidth() / 2);
    // The pivot is measured from the bottom edge: height 100 with offset 20 puts it at 120, below
    // the meter.
    const auto pivotY = (float)(getHeight() + m_pivotOffset);
    // Scaling and centring come first because the pivot is given in the meter's coordinates, not
    // in image pixels.
    const auto t = m_baseTransform.followedBy(juce::AffineTransform::rotation(m_lastAngle, pivotX, pivotY));
    m_needle.setTransform(t);
    // Shifting after the rotation moves the shadow vertically at whatever angle the needle stands.
    m_shadow.setTransform(t.followedBy(juce::AffineTransform::translation(0.0f, m_shadowOffset)));
}

void RotatingNeedleMeter::ProcessPayload(const TargetedPayload& payload)
{
    if (!m_validity.Update(payload))
        return;

    // A value other than OutputValid hides the needle, including 0. The callback runs last, so the
    // owner sees the new visibility.
    const auto valid = m_validity.IsValid();
    m_needle.setVisible(valid);
    m_shadow.setVisible(valid);
    m_validity.NotifyChanged();
}

void RotatingNeedleMeter::resized()
{
    if (getWidth() > 0 && getHeight() > 0 && m_needleRect.getWidth() > 0.0f &&
        m_needleRect.getHeight() > 0.0f)
    {
        const auto scale = 1.0f / (float)juce::jmax(1, m_imageScale);
        // The stored width is doubled, so a quarter of it is half the given one: in a meter 200
        // wide, a needle given as 10 starts at 100 - 5 = 95.
        m_baseTransform = juce::AffineTransform::scale(scale).translated(
            (float)getWidth() * 0.5f - m_needleRect.getWidth() * 0.25f, 0.0f);
    }
}
} // namespace Vantor

// Renders again only the image whose colour changed. The image size depends on the needle
// rectangle alone, so the current transform still fits.
void Vantor::RotatingNeedleMeter::SetColours(juce::Colour needleColour, juce::Colour shadowColour)
{
    if (needleColour != m_needleColour)
    {
        m_needleColour = needleColour;
        CreateNeedleImage();
    }
    if (shadowColour != m_shadowColour)
    {
        m_shadowColour = shadowColour;
        CreateShadowImage();
    }
}
