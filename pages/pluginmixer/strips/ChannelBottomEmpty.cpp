/*
 * Shows still pictures in place of a strip's bottom controls, in three sections with minimised and
 * expanded forms. The pictures are loaded in the initialiser list, so they are ready when the
 * constructor's body wraps them as forms and lets the stack adopt this component. Section updates
 * go to the stack, and MediateChange sets the height from it.
 */
#include "ChannelBottomEmpty.h"

#include "StripPlaceholder.h"

#include <BinaryData.h>

using Section = ChannelStripExpandableSectionsManager::Section;
using StripPlaceholder::CreateImageComponent;
using StripPlaceholder::Picture;

ChannelBottomEmpty::ChannelBottomEmpty()
    : m_fadersMinimised(
          Picture(BinaryData::EmptyFadersMinimised_png, BinaryData::EmptyFadersMinimised_pngSize)),
      m_fadersExpanded(Picture(BinaryData::EmptyFadersExpanded_png, BinaryData::EmptyFadersExpanded_pngSize)),
      m_trackMinimised(Picture(BinaryData::EmptyTrackMinimised_png, BinaryData::EmptyTrackMinimised_pngSize)),
      m_trackExpanded(Picture(BinaryData::EmptyTrackExpanded_png, BinaryData::EmptyTrackExpanded_pngSize)),
      m_colourBar(Picture(BinaryData::EmptyColourBar_png, BinaryData::EmptyColourBar_pngSize))
{
    m_expandableSections.Add(Section::TrackColour, CreateImageComponent(m_colourBar),
                             StripSectionStack::EmptyForm());
    m_expandableSections.Add(Section::Track, CreateImageComponent(m_trackMinimised),
                             CreateImageComponent(m_trackExpanded));
    m_expandableSections.Add(Section::Faders, CreateImageComponent(m_fadersMinimised),
                             CreateImageComponent(m_fadersExpanded));
    m_expandableSections.Adopt(*this, *this);
}

ChannelBottomEmpty::~ChannelBottomEmpty()
{
    // The stack itself goes with the members: in reverse of their declaration, the pictures first,
    // then the stack, then m_coverage.
    m_expandableSections.Release(*this);
}

void ChannelBottomEmpty::UpdateExpandableSection(Section section, bool expanded, bool visible)
{
    // The sections show, hide, resize and restack one by one: the part looks at them once.
    const CoveredOpacity::Hold hold(m_coverage);
    m_expandableSections.Update(section, expanded, visible);
}

void ChannelBottomEmpty::MediateChange(const ExpandableComponent&)
{
    setBounds(getX(), getY(), getWidth(), m_expandableSections.Stack());
}
