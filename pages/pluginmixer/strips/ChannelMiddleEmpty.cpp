/*
 * Draws the middle of a strip from still pictures, one minimised and one expanded for each of five
 * sections, with a plain gap below. Sections are stacked and updated through the same kind of
 * section stack as a live strip, so both follow the same expand and visibility calls. A changed
 * stack height leads from MediateChange to resized(), which moves the gap.
 */
#include "ChannelMiddleEmpty.h"

#include "PluginMixerConstants.h"
#include "StripPlaceholder.h"

#include <BinaryData.h>

namespace PMC = PluginMixerConstants;
using Section = ChannelStripExpandableSectionsManager::Section;
using StripPlaceholder::CreateImageComponent;
using StripPlaceholder::Picture;

// The ten pictures are loaded into members first, since the body builds the section components
// from them.
ChannelMiddleEmpty::ChannelMiddleEmpty()
    : m_inputMinimised(Picture(BinaryData::EmptyInputMinimised_png, BinaryData::EmptyInputMinimised_pngSize)),
      m_inputExpanded(Picture(BinaryData::EmptyInputExpanded_png, BinaryData::EmptyInputExpanded_pngSize)),
      m_dynamicsMinimised(
          Picture(BinaryData::EmptyDynamicsMinimised_png, BinaryData::EmptyDynamicsMinimised_pngSize)),
      m_dynamicsExpanded(
          Picture(BinaryData::EmptyDynamicsExpanded_png, BinaryData::EmptyDynamicsExpanded_pngSize)),
      m_filtersMinimised(
          Picture(BinaryData::EmptyFiltersMinimised_png, BinaryData::EmptyFiltersMinimised_pngSize)),
      m_filtersExpanded(
          Picture(BinaryData::EmptyFiltersExpanded_png, BinaryData::EmptyFiltersExpanded_pngSize)),
      m_eqMinimised(Picture(BinaryData::EmptyEqMinimised_png, BinaryData::EmptyEqMinimised_pngSize)),
      m_eqExpanded(Picture(BinaryData::EmptyEqExpanded_png, BinaryData::EmptyEqExpanded_pngSize)),
      m_sendsMinimised(Picture(BinaryData::EmptySendsMinimised_png, BinaryData::EmptySendsMinimised_pngSize)),
      m_sendsExpanded(Picture(BinaryData::EmptySendsExpanded_png, BinaryData::EmptySendsExpanded_pngSize)),
      m_stripGap(PMC::kcEmptyStripLineColour, PMC::kcEmptyStripLineColour, false)
{
    // Minimised picture first, expanded second, in every Add below.
    m_expandableSections.Add(Section::Input, CreateImageComponent(m_inputMinimised),
                             CreateImageComponent(m_inputExpanded));
    m_expandableSections.Add(Section::Dynamics, CreateImageComponent(m_dynamicsMinimised),
                             CreateImageComponent(m_dynamicsExpanded));
    m_expandableSections.Add(Section::Filters, CreateImageComponent(m_filtersMinimised),
                             CreateImageComponent(m_filtersExpanded));
    m_expandableSections.Add(Section::Eq, CreateImageComponent(m_eqMinimised),
                             CreateImageComponent(m_eqExpanded));
    m_expandableSections.Add(Section::Sends, CreateImageComponent(m_sendsMinimised),
                             CreateImageComponent(m_sendsExpanded));
    // Follows the last Add, so the whole set is taken over in one go, with this part as both
    // parent and mediator.
    m_expandableSections.Adopt(*this, *this);
    addChildComponent(m_stripGap);
}

ChannelMiddleEmpty::~ChannelMiddleEmpty()
{
    // Sections and gap leave the part before any member is destroyed, so no child is left attached
    // while the members go.
    m_expandableSections.Release(*this);
    removeChildComponent(&m_stripGap);
}

void ChannelMiddleEmpty::UpdateExpandableSection(Section section, bool expanded, bool visible)
{
    // The sections show, hide, resize and restack one by one: the part looks at them once.
    const CoveredOpacity::Hold hold(m_coverage);
    m_expandableSections.Update(section, expanded, visible);
}

void ChannelMiddleEmpty::MediateChange(const ExpandableComponent&)
{
    // Restacking happens on every change, but the gap moves only when the total differs. If one
    // section grows by 20 while another shrinks by 20, the height is the same and nothing more is
    // needed.
    const auto stackHeight = m_expandableSections.Stack();
    if (stackHeight == m_stackHeight)
        return;
    m_stackHeight = stackHeight;
    // The part keeps its size, so JUCE sends no resize of its own; the gap is placed again by
    // hand.
    resized();
}

void ChannelMiddleEmpty::resized()
{
    const CoveredOpacity::Hold hold(m_coverage);
    // At height 500 and stack 320, the gap starts at y 320 and is 180 high. At a stack of 500 or
    // more nothing is left to fill and it is hidden.
    if (m_stackHeight < getHeight())
    {
        m_stripGap.setBounds(0, m_stackHeight, getWidth(), getHeight() - m_stackHeight);
        m_stripGap.setVisible(true);
    }
    else
        m_stripGap.setVisible(false);
}
