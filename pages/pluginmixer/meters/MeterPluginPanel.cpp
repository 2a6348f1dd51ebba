/*
 * Shows a strip of meter plug-in selectors over a background picture, with a replaceable view
 * component between the two. The number of selectors comes from a subscribed count, which is
 * limited and then applied by adding or deleting buttons at the end of the list. The strip paints
 * through a cached picture that combines pre-drawn sockets with the buttons and redraws only the
 * areas marked dirty. Sockets and buttons both take their place from SelectorBounds, so they line
 * up.
 */
#include "MeterPluginPanel.h"

#include "CentreSectionConstants.h"
#include "CoreValueBounds.h"
#include "PluginMixerConstants.h"
#include "StripPicture.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"

#include "PropertyTypes.pb.h"

#include <BinaryData.h>

namespace
{
/** The slot's rectangle in the grid of sockets: 4 x 2 of 124 x 34. */
juce::Rectangle<int> SlotRect(int slotIndex)
{
    // Slots fill row by row: index 5 is column 1 of row 1, so its rectangle starts at (124, 34).
    const auto column = slotIndex % MeterPluginPanel::kNumColumns;
    const auto row = slotIndex / MeterPluginPanel::kNumColumns;
    return juce::Rectangle<float>((float)(MeterPluginPanel::kSlotPitchX * column),
                                  (float)(MeterPluginPanel::kSlotPitchY * row),
                                  (float)MeterPluginPanel::kSlotPitchX, (float)MeterPluginPanel::kSlotPitchY)
        .getSmallestIntegerContainer();
}

/** Keeps the strip as one picture, the sockets with the selectors painted over them, and makes
    it again only where a selector asked to be repainted. A repaint of the strip then copies one
    picture: painting the selectors through the framework on every repaint cost a saved graphics
    state per selector and a clip region per picture drawn, all of them heap allocations. The
    selectors stay children of the strip for the mouse and accessibility. */
class SelectorStripPicture : public juce::CachedComponentImage
{
public:
    // Only references are kept: the strip and the sockets image must outlive this object, and
    // assigning a new sockets image marks nothing dirty by itself.
    SelectorStripPicture(juce::Component& strip, const juce::Image& sockets)
        : m_strip(strip), m_sockets(sockets)
    {
        m_dirty.ensureStorageAllocated(MeterPluginPanel::kMaxSelectorButtons + 1);
    }

    void paint(juce::Graphics& g) override
    {
        const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const auto bounds = m_strip.getLocalBounds();
        const auto imageBounds = bounds * scale;
        // The picture is held in physical pixels, so a change of display scale needs a new one
        // just as a resize does.
        if (m_picture.getBounds() != imageBounds || scale != m_scale)
        {
            m_picture = {};
            if (imageBounds.isEmpty())
                return;
            m_picture = juce::Image(juce::Image::ARGB, imageBounds.getWidth(), imageBounds.getHeight(), true);
            m_scale = scale;
            // The new picture is blank, so the areas collected so far would not be enough.
            invalidateAll();
        }
        if (!m_dirty.isEmpty())
            Redraw();

        // JUCE applies the current colour's alpha to images, so an opaque colour is needed to draw
        // the picture at full strength.
        g.setColour(juce::Colours::black);
        // At scale 2 a strip 100 wide has a picture 200 wide, drawn back at a factor of 0.5; at
        // scale 1 a plain copy does.
        if (imageBounds == bounds)
            g.drawImageAt(m_picture, 0, 0);
        else
            g.drawImageTransformed(
                m_picture,
                juce::AffineTransform::scale((float)bounds.getWidth() / (float)imageBounds.getWidth(),
                                             (float)bounds.getHeight() / (float)imageBounds.getHeight()));
    }

    bool invalidateAll() override
    {
        m_dirty.clear();
        m_dirty.add(m_strip.getLocalBounds());
        // True lets the repaint carry on to the screen; false would end it here.
        return true;
    }

    bool invalidate(const juce::Rectangle<int>& area) override
    {
        m_dirty.add(area.getIntersection(m_strip.getLocalBounds()));
        return true;
    }

    void releaseResources() override
    {
        m_picture = {};
        invalidateAll();
    }

private:
    /** Paints the dirty areas again: cleared, the sockets, then the selectors as they paint. */
    void Redraw()
    {
        juce::Graphics g(m_picture);
        // The scale comes before the clip because the dirty areas are in the strip's own
        // coordinates.
        g.addTransform(juce::AffineTransform::scale(m_scale));
        g.reduceClipRegion(m_dirty);
        // Emptied before painting, so an area invalidated while the selectors paint stays marked
        // for the next pass.
        m_dirty.clear();
        auto& context = g.getInternalContext();
        context.setFill(juce::Colours::transparentBlack);
        // The true flag replaces the old pixels; blending a transparent colour over them would
        // change nothing.
        context.fillRect(m_strip.getLocalBounds(), true);
        g.setColour(juce::Colours::black);
        g.drawImageAt(m_sockets, 0, 0);
        // Paints the strip and its children directly instead of through this cached image, which
        // would recurse.
        m_strip.paintEntireComponent(g, true);
    }

    juce::Component& m_strip;
    const juce::Image& m_sockets;
    juce::Image m_picture;
    float m_scale = 1.0f;
    juce::RectangleList<int> m_dirty;
};
} // namespace

MeterPluginPanel::MeterPluginPanel(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& path)
    : m_context(context), m_path(path)
{
    m_background.setImage(StripPicture::FromPng(BinaryData::MeterPluginPanelBackground_png,
                                                BinaryData::MeterPluginPanelBackground_pngSize),
                          juce::RectanglePlacement::stretchToFit);
    m_background.setBounds(kBackgroundBounds);
    m_background.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(m_background);

    m_numSlotsId =
        m_context.commsManager.RegisterForNotifications(this, m_path.Extend("NumMeterPluginThumbnailSlots"));

    // Selectors receive this picture when they are made, so it has to be drawn before a count is
    // applied.
    m_framePicture = DrawFramePicture();
    m_stripImage = DrawStripPicture();
    m_stripContainer.setBounds(kStripPictureBounds);
    // The picture covers the strip exactly, so the strip needs no clip of its own.
    m_stripContainer.setPaintingIsUnclipped(true);
    // The container takes ownership of the raw pointer.
    m_stripContainer.setCachedComponentImage(new SelectorStripPicture(m_stripContainer, m_stripImage));
    addAndMakeVisible(m_stripContainer);

    m_selectorFont = m_context.styleManager.GetFont("latobold").withPointHeight(12.0f);
    m_selectorButtons.ensureStorageAllocated(kMaxSelectorButtons);
}

MeterPluginPanel::~MeterPluginPanel()
{
    DeregisterChildren();
    // Notifications stop before the selectors are deleted, so a late count cannot add new ones.
    m_context.commsManager.UnregisterForNotifications(this);
    m_selectorButtons.clear(true);
    m_viewContainer.reset();
}

void MeterPluginPanel::SetViewContainer(std::unique_ptr<juce::Component> viewContainer)
{
    if (viewContainer != nullptr)
    {
        viewContainer->setBounds(kViewContainerBounds);
        // Inserting at the strip's own index puts the view directly beneath the strip and above
        // the background.
        addAndMakeVisible(*viewContainer, getIndexOfChildComponent(&m_stripContainer));
    }
    // The old view ends up in the parameter and is deleted on return, which also takes it out of
    // the panel. Passing null therefore just removes the current view.
    std::swap(m_viewContainer, viewContainer);
}

juce::Rectangle<int> MeterPluginPanel::SelectorBounds(int slotIndex)
{
    // Selectors without a socket can exist, because the count may exceed the slots; they get zero
    // width.
    if (slotIndex < 0 || slotIndex >= kNumSlotRects)
        return {kStripInset + 3, kStripInset, 0, kSelectorButtonHeight};
    const auto slot = SlotRect(slotIndex).translated(kStripInset, kStripInset);
    // Slot 5 starts 127 to the right of the inset and is 118 wide.
    return {slot.getX() + 3, slot.getY(), juce::jmax(slot.getWidth() - 6, 0), kSelectorButtonHeight};
}

juce::Image MeterPluginPanel::DrawFramePicture()
{
    namespace C = CentreSectionConstants;
    juce::Image frame(juce::Image::ARGB, kFrameRect.getWidth(), kFrameRect.getHeight(), true);
    juce::Graphics g(frame);
    const auto w = frame.getWidth(), h = frame.getHeight();
    g.setColour(C::kcTopEdgeColour);
    g.fillRect(0, 0, w, 2);
    g.setColour(C::kcBottomEdgeColour);
    g.fillRect(0, h - 2, w, 2);
    g.setColour(C::kcSideEdgeColour);
    g.fillRect(0, 2, w, h - 4);
    g.setColour(C::kcInnerBorderColour);
    // This fill lies over all but a one-pixel rim, so only the outermost row or column of the
    // earlier fills is left as the edge.
    g.fillRect(1, 1, w - 2, h - 2);
    return frame;
}

juce::Image MeterPluginPanel::DrawStripPicture()
{
    namespace C = CentreSectionConstants;
    juce::Image strip(juce::Image::ARGB, kStripPictureBounds.getWidth(), kStripPictureBounds.getHeight(),
                      true);
    juce::Graphics g(strip);
    const juce::DropShadow shadow(PluginMixerConstants::cMaxShadowDarkness, 16, {0, 4});
    for (int i = 0; i < kNumSlotRects; ++i)
    {
        // The insets of 1 and 2 leave a one-pixel border around the socket. The shadow is drawn
        // first so that it lies beneath its own socket.
        const auto button = SelectorBounds(i);
        const auto socket = button.reduced(1);
        shadow.drawForRectangle(g, socket);
        g.setColour(C::kcEmptyMeterSelectorBorderColour);
        g.fillRect(socket);
        g.setColour(C::kcEmptyMeterSelectorBgColour);
        g.fillRect(button.reduced(2));
    }
    return strip;
}

void MeterPluginPanel::resized()
{
    const auto full = getHeight() >= kFullHeight;
    m_stripContainer.setVisible(full);
}

void MeterPluginPanel::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_numSlotsId)
        return;
    Vantor::ZelProperties::ZelProperty_Int32 message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;
    // A runaway count must not build without bound: the strip shows eight, and storage for
    // twice that is kept.
    SetSelectorCount(VantorOrvo::CoreValueBounds::Limit(message.m_value(), 0, kMaxSelectorButtons, payload,
                                                        m_context.commsManager, "meter plug-in instances",
                                                        "the panel"));
}

// Expects n between 0 and kMaxSelectorButtons, as ProcessPayload ensures.
void MeterPluginPanel::SetSelectorCount(int n)
{
    const auto current = m_selectorButtons.size();
    if (n == current)
        return;

    if (n > current)
    {
        for (int i = current; i < n; ++i)
        {
            auto* button = m_selectorButtons.add(std::make_unique<MeterSelectorButton>(
                m_context.commsManager, m_path, i, m_framePicture, m_selectorFont));
            // The list owns the button and the strip only parents it. It is added invisible, and
            // nothing here shows it.
            m_stripContainer.addChildComponent(button);
        }
        for (int i = 0; i < m_selectorButtons.size(); ++i)
            m_selectorButtons[i]->setBounds(SelectorBounds(i));
        return;
    }

    // Deleting from the end keeps each remaining index matched to the button built for it: going
    // from 6 to 4 deletes 5, then 4.
    while (m_selectorButtons.size() > n)
        m_selectorButtons.removeLast(1, true);
    // A deleted child repaints its parent only while on screen; the strip's picture must lose
    // the selectors either way.
    m_stripContainer.repaint();
}
