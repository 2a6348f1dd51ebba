/*
 * Paints the component into a picture at full opacity and, on each draw, copies that picture with
 * the component's current alpha. m_valid tells whether the picture is still good: the invalidate
 * calls, a visibility change, a new size or scale and releaseResources clear it, and the next
 * paint fills it again.
 */
#include "FadingPictureCache.h"

void FadingPictureCache::InstallOn(juce::Component& component)
{
    component.setCachedComponentImage(new FadingPictureCache(component));
}

FadingPictureCache::FadingPictureCache(juce::Component& owner) : m_owner(owner), m_seenAlpha(owner.getAlpha())
{
    m_owner.addComponentListener(this);
}

FadingPictureCache::~FadingPictureCache()
{
    // A component going takes its listeners first, and this goes after them.
    if (m_listening)
        m_owner.removeComponentListener(this);
}

void FadingPictureCache::componentVisibilityChanged(juce::Component&)
{
    m_valid = false;
}

void FadingPictureCache::componentBeingDeleted(juce::Component&)
{
    m_owner.removeComponentListener(this);
    m_listening = false;
}

void FadingPictureCache::paint(juce::Graphics& g)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto size = m_owner.getLocalBounds() * scale;
    // At least one pixel each way, so an empty component still gets a usable image.
    const auto width = juce::jmax(1, size.getWidth()), height = juce::jmax(1, size.getHeight());
    if (m_picture.getWidth() != width || m_picture.getHeight() != height || scale != m_scale)
    {
        m_picture = juce::Image(juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        m_scale = scale;
        m_valid = false;
    }
    if (!m_valid)
    {
        m_picture.clear(m_picture.getBounds());
        juce::Graphics picture(m_picture);
        picture.addTransform(juce::AffineTransform::scale(scale));
        // The true leaves the component's alpha out of the picture; otherwise it would be applied
        // twice, here and in setOpacity below.
        m_owner.paintEntireComponent(picture, true);
        m_valid = true;
    }

    const auto alpha = m_owner.getAlpha();
    m_seenAlpha = alpha;
    if (alpha <= 0.0f)
        return;
    g.setOpacity(alpha);
    // The inverse scale brings device pixels back to component units: at 1.5, a picture 150 wide
    // covers 100.
    g.drawImageTransformed(m_picture, juce::AffineTransform::scale(1.0f / scale));
}

bool FadingPictureCache::invalidateAll()
{
    // The component repaints itself when its alpha changes; that alone leaves the picture as it is.
    const auto alpha = m_owner.getAlpha();
    // An alpha equal to the last one seen means the content changed, not the fade.
    if (alpha == m_seenAlpha)
        m_valid = false;
    m_seenAlpha = alpha;
    // True lets the repaint go on to the window.
    return true;
}

bool FadingPictureCache::invalidate(const juce::Rectangle<int>&)
{
    m_valid = false;
    return true;
}

void FadingPictureCache::releaseResources()
{
    m_picture = {};
    m_valid = false;
}
