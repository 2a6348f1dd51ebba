#include "MeterPluginPanel.h"

#include "CentreSectionConstants.h"
#include "PluginMixerConstants.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VantorOrvoTraceSource.h"

#include "PropertyTypes.pb.h"

#include <BinaryData.h>

namespace
{
/** The slot's rectangle in strip coordinates: a 4 x 2 grid of 124 x 34. */
juce::Rectangle<int> SlotRect(int slotIndex)
{
    const auto column = slotIndex % MeterPluginPanel::kNumColumns;
    const auto row = slotIndex / MeterPluginPanel::kNumColumns;
    return juce::Rectangle<float>((float)(MeterPluginPanel::kSlotPitchX * column),
                                  (float)(MeterPluginPanel::kSlotPitchY * row),
                                  (float)MeterPluginPanel::kSlotPitchX, (float)MeterPluginPanel::kSlotPitchY)
        .getSmallestIntegerContainer();
}
} // namespace

MeterPluginPanel::MeterPluginPanel(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& path)
    : m_context(context), m_path(path),
      m_traceSource(std::make_unique<VantorOrvoTraceSource>("MeterPluginPanel"))
{
    m_background.setImage(juce::ImageCache::getFromMemory(BinaryData::MeterPluginPanelBackground_png,
                                                          BinaryData::MeterPluginPanelBackground_pngSize),
                          juce::RectanglePlacement::stretchToFit);
    m_background.setBounds(kBackgroundBounds);
    m_background.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(m_background);

    m_numSlotsId =
        m_context.commsManager.RegisterForNotifications(this, m_path.Extend("NumMeterPluginThumbnailSlots"));

    m_stripContainer.setBounds(kStripContainerBounds);

    m_framePicture = DrawFramePicture();
    m_stripImage = DrawStripPicture();
    m_stripPicture.setImage(m_stripImage, juce::RectanglePlacement::centred);
    m_stripPicture.setBounds(kStripPictureBounds);
    m_stripPicture.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(m_stripPicture);
    addAndMakeVisible(m_stripContainer);

    m_selectorFont = m_context.styleManager.GetFont("latobold").withPointHeight(12.0f);
    m_selectorButtons.ensureStorageAllocated(kMaxSelectorButtons);
}

MeterPluginPanel::~MeterPluginPanel()
{
    DeregisterChildren();
    m_context.commsManager.UnregisterForNotifications(this);
    m_selectorButtons.clear(true);
    m_viewContainer.reset();
}

void MeterPluginPanel::SetViewContainer(std::unique_ptr<juce::Component> viewContainer)
{
    if (viewContainer != nullptr)
    {
        viewContainer->setBounds(kViewContainerBounds);
        addAndMakeVisible(*viewContainer, getIndexOfChildComponent(&m_stripPicture));
    }
    std::swap(m_viewContainer, viewContainer);
}

juce::Rectangle<int> MeterPluginPanel::SelectorBounds(int slotIndex)
{
    if (slotIndex < 0 || slotIndex >= kNumSlotRects)
        return {3, 0, 0, kSelectorButtonHeight};
    const auto slot = SlotRect(slotIndex);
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
        const auto button = SelectorBounds(i).translated(kStripInset, kStripInset);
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
    m_stripPicture.setVisible(full);
}

void MeterPluginPanel::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_numSlotsId)
        return;
    Vantor::ZelProperties::ZelProperty_Int32 message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;
    SetSelectorCount(message.m_value());
}

void MeterPluginPanel::SetSelectorCount(int count)
{
    // A runaway count must not build without bound: the strip shows eight, and storage for
    // twice that is kept.
    const auto n = juce::jlimit(0, kMaxSelectorButtons, count);
    if (n != juce::jmax(count, 0) && !std::exchange(m_countCapWarned, true))
        m_traceSource->TraceEvent(TraceEventType::Warning, "The core reported " + juce::String(count) +
                                                               " meter plug-in instances; the panel shows " +
                                                               juce::String(n));

    const auto current = m_selectorButtons.size();
    if (n == current)
        return;

    if (n > current)
    {
        for (int i = current; i < n; ++i)
        {
            auto* button = m_selectorButtons.add(std::make_unique<MeterSelectorButton>(
                m_context.commsManager, m_path, i, m_framePicture, m_selectorFont));
            m_stripContainer.addChildComponent(button);
        }
        for (int i = 0; i < m_selectorButtons.size(); ++i)
            m_selectorButtons[i]->setBounds(SelectorBounds(i));
        return;
    }

    while (m_selectorButtons.size() > n)
        m_selectorButtons.removeLast(1, true);
}
