#include "VuLayerImage.h"

/** Paints the layer in place of the framework's painting of the whole component: the picture,
    faded by the layer's alpha in the same draw, and nothing at all while fully faded. A layer
    has no children and paints nothing over them, so this is all it draws. */
class VuLayerImage::FadedDraw : public juce::CachedComponentImage
{
public:
    explicit FadedDraw(VuLayerImage& owner) : m_owner(owner) {}

    void paint(juce::Graphics& g) override
    {
        const auto alpha = m_owner.getAlpha();
        if (alpha > 0.0f)
            m_owner.PaintPicture(g, alpha);
    }

    // Nothing is kept here, so every repaint goes on to the parent as it would without.
    bool invalidateAll() override { return true; }
    bool invalidate(const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}

private:
    VuLayerImage& m_owner;
};

VuLayerImage::VuLayerImage(const juce::String& name) : Vantor::DrawnSizeImageComponent(name)
{
    // The component owns what it is given, as it owns any cached image.
    setCachedComponentImage(new FadedDraw(*this));
}

VuLayerImage::~VuLayerImage() = default;

void VuLayerImage::FadeOut(int milliseconds)
{
    auto* parent = getParentComponent();
    if (isShowing() && milliseconds > 0 && getAlpha() > 0.0f && parent != nullptr)
    {
        if (m_proxy == nullptr)
        {
            m_proxy = std::make_unique<VuLayerImage>();
            m_proxy->m_isProxy = true;
            m_proxy->setInterceptsMouseClicks(false, false);
        }
        auto& proxy = *m_proxy;
        auto& animator = juce::Desktop::getInstance().getAnimator();
        animator.cancelAnimation(&proxy, false);
        proxy.setImage(getImage());
        proxy.setImagePlacement(getImagePlacement());
        proxy.setBounds(getBounds());
        proxy.setAlpha(getAlpha());
        if (proxy.getParentComponent() != parent)
            parent->addChildComponent(proxy);
        proxy.toBehind(this);
        proxy.setVisible(true);
        animator.animateComponent(&proxy, proxy.getBounds(), 0.0f, milliseconds, false, 1.0, 1.0);
        setVisible(false);
        setAlpha(0.0f);
        return;
    }
    setVisible(false);
}

void VuLayerImage::StopFadeOut()
{
    if (m_proxy == nullptr)
        return;
    juce::Desktop::getInstance().getAnimator().cancelAnimation(m_proxy.get(), false);
    m_proxy->setVisible(false);
}

void VuLayerImage::alphaChanged()
{
    juce::Component::alphaChanged();
    // A proxy faded to nothing has done its work.
    if (m_isProxy && getAlpha() <= 0.0f)
        setVisible(false);
}
