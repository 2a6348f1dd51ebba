/*
 * Builds a strip's nameplate, a centred name label over a background picture that depends on the
 * plug-in kind. The constructor registers the pictures before it makes the background from their
 * key, and UpdateImages swaps the picture for the current kind.
 */
#include "NameplateSection.h"

#include "StripImageTables.h"

NameplateSection::NameplateSection(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
    : ChannelStripSection(mixerPath, stripIndex, host)
{
    RegisterNameplateSectionImages(m_resources);
    m_bgKey = StripImageKey("chanBgImg");
    CreateBgImage(m_bgKey);

    m_name = std::make_unique<VantorOrvoLabel>(&GetComms(), VantorOrvoVmPath(m_slotPath.Extend("PluginName")),
                                               juce::String("StringDisplay"), juce::String(), true, true);
    const auto font = GetStyleFont("latosemibold", 12.0f);
    m_name->setMinimumHorizontalScale(1.0f);
    m_name->setFont(font);
    m_name->setColour(juce::Label::textColourId, juce::Colour(0xFFE5FFFF));
    m_name->setBorderSize(juce::BorderSize<int>(0));
    m_name->setJustificationType(juce::Justification::centred);
    // Never edited: it takes no clicks, so the strip under it gets them.
    m_name->setInterceptsMouseClicks(false, false);
    // A section 80 wide gives a label 70 wide. The bounds come before the compacting below, which
    // reads that width.
    m_name->setBounds(5, 6, getWidth() - 10, 16);
    m_name->SetCompactToWidth(font, (float)m_name->getWidth());
    addChildComponent(*m_name);

    if ((int)m_pluginType != 0)
        UpdateImages();
}

NameplateSection::~NameplateSection()
{
    m_name.reset();
}

void NameplateSection::UpdateImages()
{
    const auto stack = m_resources.GetImageStackData(m_pluginType, m_bgKey);
    // juce::Image compares the shared pixel data, not the contents, so a kind with the same
    // picture causes no repaint.
    if (m_bgImage->getImage() != stack.image)
    {
        m_bgImage->SetImage(stack.image);
        m_bgImage->repaint();
    }
}
