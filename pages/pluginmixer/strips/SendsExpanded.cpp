/*
 * Holds the eight sends over a background panel and adapts the panel, the text look and the layout
 * to the plug-in kind. UpdateImages() does all three for the current kind. The looks are made on
 * demand by LookFor() and kept for reuse, and the section must let go of the one in use before
 * they are destroyed.
 */
#include "SendsExpanded.h"

#include "PluginMixerConstants.h"
#include "StripImageTables.h"

namespace PMC = PluginMixerConstants;

SendsExpanded::SendsExpanded(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
    : ChannelStripSection(mixerPath, stripIndex, host), m_latoBold(GetStyleFont("latobold", 11.0f)),
      m_synchro(GetStyleFont("synchro", 11.0f)), m_latoSemibold(GetStyleFont("latosemibold", 11.0f))
{
    RegisterSendsExpandedImages(m_resources);
    m_bgKey = StripImageKey("SendsExpanded::Background");
    CreateBgImage(m_bgKey);

    for (int n = 1; n <= 8; ++n)
    {
        auto* send = m_sends.add(new SendRotaryContainer(*this, n));
        addAndMakeVisible(send);
    }
    // The first kind gives the look; the section stays hidden until then.
    LayOutSends();
}

SendsExpanded::~SendsExpanded()
{
    // The looks are members and die before the Component base, which must not be left pointing at
    // one.
    setLookAndFeel(nullptr);
}

TextButtonLookAndFeel& SendsExpanded::LookFor(Kind kind)
{
    // The tuple names its font as a reference, so a font member is passed on without a copy. Kinds
    // that return the same index share one look: 113, 142 and 151 all use slot 0, made by
    // whichever comes first.
    const auto [index, font, colour] = [this, kind]() -> std::tuple<size_t, const juce::Font&, juce::Colour>
    {
        switch ((int)kind)
        {
        case 104:
            return {1, m_synchro, PMC::HeritageBTextColour};
        case 113:
        case 142:
        case 151:
            return {0, m_synchro, PMC::HeritageETextColour};
        case 120:
            return {3, m_latoSemibold, PMC::VantorOrvoLinkTextColour};
        default:
            return {2, m_latoBold, PMC::CirrusTextColour};
        }
    }();
    auto& look = m_looks[index];
    if (look == nullptr)
        look = std::make_unique<TextButtonLookAndFeel>(font, colour, PMC::PluginTextOffColour);
    return *look;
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
        // A kind without a panel picture still gets its sends laid out below.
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
        // Steps by 38 after a left send and 39 after a right one, so each pair takes 77. From 13
        // the tops are 13, 51, 90, 128, 167, 205, 244 and 282.
        y += 38 + i % 2;
    }
}
