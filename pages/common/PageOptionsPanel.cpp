#include "PageOptionsPanel.h"

#include "PageOptionsConstants.h"
#include "VantorOrvoStyleManager.h"
#include "FontNames.h"

namespace
{
constexpr int kTitleAreaHeight = 56;
constexpr int kViewportTop = 70;
constexpr float kLayoutHeight = 2560.0f;
} // namespace

PageOptionsPanel::PageOptionsPanel(VantorOrvoVmPath path, juce::String title)
    : m_path(std::move(path)),
      m_titleFont(VantorOrvoStyleManager::GetInstance().GetFont(VantorOrvo::FontNames::LatoBold).withPointHeight(12.0f)),
      m_title(std::move(title))
{
    m_viewport.setScrollBarsShown(true, false, false, false);
    m_viewport.getVerticalScrollBar().setColour(juce::ScrollBar::trackColourId,
                                                juce::Colours::transparentBlack);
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
    m_viewport.setViewedComponent(nullptr, false);
}

juce::Rectangle<int> PageOptionsPanel::GetTitleBox() const
{
    return {8, 8, juce::jmax(0, getWidth() - 16),
            juce::jmax(0, juce::jmin(getHeight(), kTitleAreaHeight) - 16)};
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

    const auto viewY = m_viewport.getViewPositionY();
    m_viewport.setBounds(0, kViewportTop, getWidth(), juce::jmax(0, getHeight() - kViewportTop));

    m_flexBox.performLayout(
        juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(m_viewport.getWidth()), kLayoutHeight));

    auto contentHeight = 0;
    if (!m_flexBox.items.isEmpty())
    {
        const auto& last = m_flexBox.items.getReference(m_flexBox.items.size() - 1);
        contentHeight = juce::jmax(0, juce::roundToInt(last.currentBounds.getBottom() + last.margin.bottom));
    }
    m_content.setBounds(0, -viewY, m_viewport.getWidth(), contentHeight);
}

void PageOptionsPanel::valueChanged(juce::Value&)
{
    // The base panel has no sections whose heights it follows; subclasses that
    // listen to values of their own handle them here.
}
