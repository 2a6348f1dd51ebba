/*
 * Draws a title box and, below it, a viewport that scrolls a column placed by m_flexBox. A
 * subclass fills the flex box; when a registered section's height changes, the shared juce::Value
 * calls valueChanged, which passes on to OnSectionRequiredHeightChange, where the subclass can
 * rebuild the items and call resized. The buttons made here point at looks that are members of the
 * panel, so the panel must outlive them.
 */
#include "PageOptionsPanel.h"

#include "FontNames.h"
#include "PageContentContainer.h"
#include "PageOptionsConstants.h"
#include "PageOptionsSection.h"
#include "ProfileSaveLoad.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"

namespace
{
constexpr int kTitleAreaHeight = 56;
constexpr int kViewportTop = 70;
// Room handed to the flex box, not the content's height: items that may shrink are squeezed only
// when the column needs more than this.
constexpr float kLayoutHeight = 2560.0f;
} // namespace

PageOptionsPanel::PageOptionsPanel(VantorOrvoVmPath path, juce::String title,
                                   const VantorOrvo::PageContext& context)
    : m_path(std::move(path)),
      m_titleFont(context.styleManager.GetFont(VantorOrvo::FontNames::LatoBold).withPointHeight(12.0f)),
      m_title(std::move(title)), m_commsManager(context.commsManager), m_styles(context.styleManager),
      m_fileDialogs(context.fileDialogs), m_messageBoxes(context.messageBoxes)
{
    m_viewport.setScrollBarsShown(true, false, false, false);
    m_viewport.getVerticalScrollBar().setColour(juce::ScrollBar::trackColourId,
                                                juce::Colours::transparentBlack);
    // False keeps ownership here: m_content is a member, not the viewport's to delete.
    m_viewport.setViewedComponent(&m_content, false);
    m_content.setVisible(true);
    addAndMakeVisible(m_viewport);

    m_flexBox.flexDirection = juce::FlexBox::Direction::column;
    m_flexBox.flexWrap = juce::FlexBox::Wrap::noWrap;
    m_flexBox.alignContent = juce::FlexBox::AlignContent::stretch;
    m_flexBox.alignItems = juce::FlexBox::AlignItems::stretch;
    m_flexBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;
}

PageOptionsPanel::~PageOptionsPanel()
{
    for (auto& entry : m_sectionHeights)
        entry.second.removeListener(this);
    // m_content is declared after m_viewport and destroyed first, so the viewport lets go of it
    // beforehand.
    m_viewport.setViewedComponent(nullptr, false);
}

juce::Rectangle<int> PageOptionsPanel::GetTitleBox() const
{
    // A 200 by 600 panel gives a box of 184 by 40; a side under 16 px gives zero there, not a
    // negative size.
    return {8, 8, juce::jmax(0, getWidth() - 16),
            juce::jmax(0, juce::jmin(getHeight(), kTitleAreaHeight) - 16)};
}

juce::LookAndFeel& PageOptionsPanel::GetLookForStyle(OptionButtonStyle style)
{
    switch (style)
    {
    case Toggle:
        return m_toggleButtonLook;
    case Choice:
        return m_choiceButtonLook;
    case Solid:
    default:
        return m_solidButtonLook;
    }
}

std::unique_ptr<VantorOrvo::CommsTextButton>
PageOptionsPanel::CreateOptionButton(const juce::String& leaf, const juce::String& caption,
                                     OptionButtonStyle style, bool alwaysVisible, bool inverted,
                                     bool followValidity)
{
    return CreateOptionButton(m_path.Extend(leaf), caption, style, alwaysVisible, inverted, followValidity);
}

std::unique_ptr<VantorOrvo::CommsTextButton>
PageOptionsPanel::CreateOptionButton(const VantorOrvoVmPath& path, const juce::String& caption,
                                     OptionButtonStyle style, bool alwaysVisible, bool inverted,
                                     bool followValidity)
{
    auto button = std::make_unique<VantorOrvo::CommsTextButton>(
        &GetCommsManager(), path, juce::StringRef(caption), alwaysVisible, inverted, followValidity);
    if (alwaysVisible)
        button->setVisible(true);
    button->setLookAndFeel(&GetLookForStyle(style));
    if (style == Choice)
        button->SetClickBehaviour(Vantor::Buttons::TurnOnOnly);
    return button;
}

std::unique_ptr<VantorOrvo::CommsTextButton>
PageOptionsPanel::CreateCaptionFollowingButton(const VantorOrvoVmPath& path,
                                               const VantorOrvoVmPath& captionPath)
{
    auto button = std::make_unique<VantorOrvo::CommsTextButton>(&GetCommsManager(), path, captionPath, true,
                                                                false, false);
    button->setVisible(true);
    button->setLookAndFeel(&m_choiceButtonLook);
    button->SetClickBehaviour(Vantor::Buttons::TurnOnOnly);
    return button;
}

std::unique_ptr<ProfileSaveLoad> PageOptionsPanel::AddProfileSection(std::function<void()> resetCallback,
                                                                     const juce::String& leaf,
                                                                     const juce::String& title,
                                                                     Vantor::FileDialogs* fileDialogs,
                                                                     Vantor::MessageBoxes* messageBoxes)
{
    // A null argument falls back to the context's dialogs or boxes, which are dereferenced here
    // and so must not be null.
    auto section = std::make_unique<ProfileSaveLoad>(
        m_path.Extend(leaf), title, std::move(resetCallback), m_commsManager, m_styles,
        fileDialogs != nullptr ? *fileDialogs : *m_fileDialogs,
        messageBoxes != nullptr ? *messageBoxes : *m_messageBoxes);
    m_content.addAndMakeVisible(*section);
    return section;
}

void PageOptionsPanel::RegisterForSectionHeightChanges(const PageOptionsSection& section)
{
    // referTo comes before addListener so that binding a fresh entry does not itself call
    // valueChanged; the caller starts the first layout.
    auto& entry = m_sectionHeights.GetOrCreate(section.GetId());
    entry.referTo(section.GetRequiredHeightValue());
    entry.addListener(this);
}

void PageOptionsPanel::valueChanged(juce::Value& value)
{
    // The listener gets a copy of the entry, so entries are matched by the source they share, not
    // by address. The first match ends the loop: one change, one rebuild.
    for (auto& entry : m_sectionHeights)
        if (entry.second.refersToSameSourceAs(value))
        {
            OnSectionRequiredHeightChange();
            return;
        }
}

void PageOptionsPanel::paint(juce::Graphics& g)
{
    g.fillAll(PageOptionsConstants::PanelBgColour);

    const auto titleBox = GetTitleBox();
    g.setColour(PageOptionsConstants::SectionBgColour);
    g.fillRoundedRectangle(titleBox.toFloat(), 4.0f);
    g.setColour(PageOptionsConstants::TitleTextColour);
    g.setFont(m_titleFont);
    g.drawText(m_title, titleBox, juce::Justification::centred, false);
}

void PageOptionsPanel::resized()
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    // The content moves with the view position: keep it across re-layouts.
    const auto viewY = m_viewport.getViewPositionY();
    m_viewport.setBounds(0, kViewportTop, getWidth(), juce::jmax(0, getHeight() - kViewportTop));

    // Uses the viewport's full width, so the column does not change width when the scroll bar
    // appears.
    m_flexBox.performLayout(
        juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(m_viewport.getWidth()), kLayoutHeight));

    auto contentHeight = 0;
    if (!m_flexBox.items.isEmpty())
    {
        // The items run downwards, so the last one's bottom gives the height; its margin lies
        // outside currentBounds and is added: 300 + 4 gives 304. An empty column has height 0.
        const auto& last = m_flexBox.items.getReference(m_flexBox.items.size() - 1);
        contentHeight = juce::jmax(0, juce::roundToInt(last.currentBounds.getBottom() + last.margin.bottom));
    }
    // Scrolled down by 120, the content is put back at y = -120; at 0 a section's height change
    // would throw the view back to the top.
    m_content.setBounds(0, -viewY, m_viewport.getWidth(), contentHeight);
}

std::pair<juce::Component*, juce::Component*> PageOptionsPanel::FindContentZone() const
{
    // The page the page view paired the panel with, once it is beside it in the zone.
    if (auto* page = GetPageContent())
    {
        if (auto* zone = page->getParentComponent(); zone != nullptr && zone == getParentComponent())
            return {zone, page};
        // A paired page that is not beside the panel gives nulls rather than the search below,
        // which could find another page in the same zone.
        return {nullptr, nullptr};
    }
    // Reached with no page paired, or once the paired one is deleted and the SafePointer reads
    // null. Goes outwards from the nearest ancestor and looks only at direct children.
    for (auto* parent = getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        for (auto* child : parent->getChildren())
            if (dynamic_cast<PageContentContainer*>(child) != nullptr)
                return {parent, child};
    return {nullptr, nullptr};
}
