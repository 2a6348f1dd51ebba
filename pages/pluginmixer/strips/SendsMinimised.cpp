/*
 * Shows a single background picture, chosen anew for the current plug-in kind at each
 * UpdateImages().
 */
#include "SendsMinimised.h"

#include "StripImageTables.h"

SendsMinimised::SendsMinimised(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
    : ChannelStripSection(mixerPath, stripIndex, host)
{
    RegisterSendsMinimisedImages(m_resources);
    m_bgKey = StripImageKey("SendsMinimised::Background");
    CreateBgImage(m_bgKey);
}

void SendsMinimised::UpdateImages()
{
    const auto background = m_resources.GetImageStackData(m_pluginType, m_bgKey);
    m_bgImage->setTopLeftPosition(background.position);
    // Keeps the frame count at 1 or more, and sets count and direction before the picture they
    // describe.
    m_bgImage->m_frameCount = juce::jmax(1, background.numFrames);
    m_bgImage->m_stripVertical = background.isVertical;
    m_bgImage->SetImage(background.image);
}
