/*
 * Stands in for a strip's top part with still pictures: a name bar, and meters in a minimised and
 * an expanded form. The constructor fills and adopts the stack itself, so no separate creation
 * call is needed before updates.
 */
#include "ChannelTopEmpty.h"

#include "StripPlaceholder.h"

#include <BinaryData.h>

using Section = ChannelStripExpandableSectionsManager::Section;
using StripPlaceholder::CreateImageComponent;
using StripPlaceholder::Picture;

ChannelTopEmpty::ChannelTopEmpty()
    : m_nameBar(Picture(BinaryData::EmptyNameBar_png, BinaryData::EmptyNameBar_pngSize)),
      m_metersMinimised(
          Picture(BinaryData::EmptyMetersMinimised_png, BinaryData::EmptyMetersMinimised_pngSize)),
      m_metersExpanded(Picture(BinaryData::EmptyMetersExpanded_png, BinaryData::EmptyMetersExpanded_pngSize))
{
    // The images are members, so they are initialised before this body hands them on. The name bar
    // has an empty form in the expanded place.
    m_expandableSections.Add(Section::None, CreateImageComponent(m_nameBar), StripSectionStack::EmptyForm());
    m_expandableSections.Add(Section::Meters, CreateImageComponent(m_metersMinimised),
                             CreateImageComponent(m_metersExpanded));
    m_expandableSections.Adopt(*this, *this);
}

ChannelTopEmpty::~ChannelTopEmpty()
{
    // The stack itself goes later, after the images but before m_coverage, which is declared first
    // and so outlives it.
    m_expandableSections.Release(*this);
}

void ChannelTopEmpty::UpdateExpandableSection(Section section, bool expanded, bool visible)
{
    // The sections show, hide, resize and restack one by one: the part looks at them once.
    const CoveredOpacity::Hold hold(m_coverage);
    m_expandableSections.Update(section, expanded, visible);
}

void ChannelTopEmpty::MediateChange(const ExpandableComponent&)
{
    setBounds(getX(), getY(), getWidth(), m_expandableSections.Stack());
}
