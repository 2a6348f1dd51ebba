#include "SendsExpanded.h"

#include "PluginMixerConstants.h"
#include "StripImageTables.h"

namespace PMC = PluginMixerConstants;

SendsExpanded::SendsExpanded(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
    : ChannelStripSection(mixerPath, stripIndex, host), m_latoBold(GetStyleFont("latobold", 11.0f)),
      m_synchro(GetStyleFont("synchro", 11.0f)), m_latoSemibold(GetStyleFont("latosemibold", 11.0f)),
      m_heritageELook(m_synchro, PMC::HeritageETextColour, PMC::PluginTextOffColour),
      m_heritageBLook(m_synchro, PMC::HeritageBTextColour, PMC::PluginTextOffColour),
      m_defaultLook(m_latoBold, PMC::CirrusTextColour, PMC::PluginTextOffColour),
      m_genericLook(m_latoSemibold, PMC::VantorOrvoLinkTextColour, PMC::PluginTextOffColour)
{
    RegisterSendsExpandedImages(m_resources);
    m_bgKey = StripImageKey("SendsExpanded::Background");
    CreateBgImage(m_bgKey);

    for (int n = 1; n <= 8; ++n)
    {
        auto* send = m_sends.add(new SendRotaryContainer(mixerPath, stripIndex, host, n));
        addAndMakeVisible(send);
    }
    LayOutSends();
    setLookAndFeel(&LookFor(m_pluginType));
}

SendsExpanded::~SendsExpanded()
{
    setLookAndFeel(nullptr);
}

TextButtonLookAndFeel& SendsExpanded::LookFor(Kind kind)
{
    switch ((int)kind)
    {
    case 104:
        return m_heritageBLook;
    case 113:
    case 142:
    case 151:
        return m_heritageELook;
    case 120:
        return m_genericLook;
    default:
        return m_defaultLook;
    }
}

void SendsExpanded::AttachTooltips()
{
    for (auto* send : m_sends)
        send->AttachTooltips();
}

void SendsExpanded::UpdateImages()
{
    setLookAndFeel(&LookFor(m_pluginType));

    if (const auto background = m_resources.MaybeGetImageStackData(m_pluginType, m_bgKey))
    {
        m_bgImage->SwapImageAndReposition(background->image, background->numFrames, background->isVertical,
                                          m_imageScale, background->position.x, background->position.y);
        m_bgImage->setVisible(true);
    }
    else
    {
        m_bgImage->setVisible(false);
    }
    LayOutSends();
}

void SendsExpanded::LayOutSends()
{
    const bool narrow = (int)m_pluginType == 142 || (int)m_pluginType == 151;
    const int left = narrow ? 4 : 8, right = narrow ? 59 : 56;
    int y = narrow ? 12 : 13;
    for (int i = 0; i < m_sends.size(); ++i)
    {
        m_sends[i]->setTopLeftPosition(i % 2 == 0 ? left : right, y);
        y += 38 + i % 2;
    }
}
