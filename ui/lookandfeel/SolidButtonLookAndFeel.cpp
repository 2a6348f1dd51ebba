#include "SolidButtonLookAndFeel.h"

#include "FontNames.h"
#include "PageOptionsConstants.h"
#include "VantorOrvoStyleManager.h"

#include <map>
#include <tuple>

namespace
{
/** One pass of the framework's shadow blur along a row or a column: each value becomes the rounded
    mean of itself and its two neighbours, what lies beyond an end counting as nothing. */
void BlurTriplets(juce::uint8* d, int count, int delta) noexcept
{
    juce::uint32 last = d[0];
    d[0] = (juce::uint8)((d[0] + d[delta] + 1) / 3);
    d += delta;
    count -= 2;
    do
    {
        const juce::uint32 next = d[0];
        d[0] = (juce::uint8)((last + d[0] + d[delta] + 1) / 3);
        d += delta;
        last = next;
    } while (--count > 0);
    d[0] = (juce::uint8)((last + d[0] + 1) / 3);
}

/** The mask a drop shadow of `radius` draws for `path` moved by `shift` into an image of `size`: the
    path filled in white, blurred as the framework blurs it (2 radius passes along the rows, then as
    many along the columns). */
juce::Image ShadowMask(const juce::Path& path, juce::Point<int> shift, juce::Point<int> size, int radius)
{
    juce::Image mask(juce::Image::SingleChannel, size.x, size.y, true);
    {
        juce::Graphics g(mask);
        g.setColour(juce::Colours::white);
        g.fillPath(path, juce::AffineTransform::translation((float)shift.x, (float)shift.y));
    }
    const juce::Image::BitmapData bits(mask, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < bits.height; ++y)
        for (int i = 2 * radius; --i >= 0;)
            BlurTriplets(bits.getLinePointer(y), bits.width, bits.pixelStride);
    for (int x = 0; x < bits.width; ++x)
        for (int i = 2 * radius; --i >= 0;)
            BlurTriplets(bits.getPixelPointer(x, 0), bits.height, bits.lineStride);
    return mask;
}

/** The shadow masks of the buttons' sizes drawn lately, shared by every look: a page's buttons are
    of a few sizes, and each paint of one would otherwise blur its shadow again. */
using MaskKey = std::tuple<int, int, float, int, int, int>;
std::map<MaskKey, juce::Image>& ShadowMasks()
{
    static std::map<MaskKey, juce::Image> masks;
    return masks;
}
constexpr size_t kMaxShadowMasks = 32;
} // namespace

SolidButtonLookAndFeel::SolidButtonLookAndFeel(bool isSecondary, bool hasShadow)
    : m_font(VantorOrvoStyleManager::GetInstance()
                 .GetFont(VantorOrvo::FontNames::LatoBold)
                 .withPointHeight(10.0f)
                 .withExtraKerningFactor(0.03f)),
      m_hasShadow(hasShadow)
{
    m_cornerSize = 3.0f;
    using namespace PageOptionsConstants;
    const auto text = isSecondary ? SolidSecondaryButtonTextColour : SolidPrimaryButtonTextColour;
    const auto onText = isSecondary ? SolidSecondaryButtonOnTextColour : SolidPrimaryButtonOnTextColour;
    setColour(juce::TextButton::textColourOffId, text);
    setColour(juce::DrawableButton::textColourId, text);
    setColour(juce::TextButton::textColourOnId, onText);
    setColour(juce::DrawableButton::textColourOnId, onText);
    setColour(juce::TextButton::buttonColourId,
              isSecondary ? SolidSecondaryButtonColour : SolidPrimaryButtonColour);
    setColour(juce::TextButton::buttonOnColourId,
              isSecondary ? SolidSecondaryButtonOnColour : SolidPrimaryButtonOnColour);
}

void SolidButtonLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                  const juce::Colour& colour, bool highlighted, bool down)
{
    const auto w = button.getWidth(), h = button.getHeight();
    const auto body = m_hasShadow ? juce::Rectangle<float>(2.0f, 4.0f, (float)juce::jmax(0, w - 4),
                                                           (float)juce::jmax(0, h - 8))
                                  : juce::Rectangle<float>(0.0f, 0.0f, (float)w, (float)h);
    juce::Path path;
    path.addRoundedRectangle(body, m_cornerSize);

    if (m_hasShadow && button.isEnabled() && !down && !button.getToggleState())
        DrawShadow(g, path, {w, h});

    g.setColour(colour.withMultipliedLightness(highlighted && !down ? 1.1f : 1.0f));
    g.fillPath(path);
}

void SolidButtonLookAndFeel::DrawShadow(juce::Graphics& g, const juce::Path& path,
                                        juce::Point<int> buttonSize)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto radius = m_shadow.radius;
    const auto area = (path.getBounds().getSmallestIntegerContainer() + m_shadow.offset).expanded(radius + 1);
    // A shadow the clip cuts is blurred from what the clip leaves of it, as the framework does it.
    if (radius <= 0 || area.getWidth() <= 2 || area.getHeight() <= 2 ||
        !g.getClipBounds().expanded(radius + 1).contains(area))
    {
        m_shadow.drawForPath(g, path);
        return;
    }

    auto& masks = ShadowMasks();
    const MaskKey key{buttonSize.x, buttonSize.y, m_cornerSize, radius, m_shadow.offset.x, m_shadow.offset.y};
    auto found = masks.find(key);
    if (found == masks.end())
    {
        if (masks.size() >= kMaxShadowMasks)
            masks.clear();
        found = masks
                    .emplace(key, ShadowMask(path, m_shadow.offset - area.getPosition(),
                                             {area.getWidth(), area.getHeight()}, radius))
                    .first;
    }
    g.setColour(m_shadow.colour);
    g.drawImageAt(found->second, area.getX(), area.getY(), true);
}

juce::Font SolidButtonLookAndFeel::getTextButtonFont(juce::TextButton&, int)
{
    return m_font;
}
