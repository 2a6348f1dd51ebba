/*
 * Builds the page controls that the bus-compressor panels share, two step buttons and an optional
 * text label, each made on the caller's page path, shown as a child and owned through a
 * unique_ptr.
 */
#include "BusCompPanelBase.h"

#include "BusCompArt.h"

#include <cstdlib>

BusCompPanelBase::BusCompPanelBase(CommsManager& comms) : m_comms(comms) {}

BusCompPanelBase::~BusCompPanelBase() = default;

int BusCompPanelBase::PageFromText(const juce::String& text)
{
    // Reading in base 10 makes "007" 7 and stops at the first character that is no digit, so "12a"
    // gives 12 and an empty text gives 0.
    return (int)std::strtol(text.toRawUTF8(), nullptr, 10);
}

void BusCompPanelBase::CreatePagingButtons(const VantorOrvoVmPath& pagePath, juce::Rectangle<int> previous,
                                           juce::Rectangle<int> next)
{
    constexpr int frames = 4;
    const auto make = [&](const juce::Image& strip, int step, juce::Rectangle<int> area)
    {
        auto button =
            std::make_unique<PageButton>(&m_comms, pagePath, strip, frames, PageButton::IntValueMinValMaxVal,
                                         step, step * 24, false, false, 0.0f, 1.0f, true, juce::String());
        button->SetFrameConfig(VantorImageButton::Toggle);
        // A strip stacks four frames at twice the drawn size, so 44 x 176 gives 22 x 22. In the
        // area {6, 24, 19, 25} that lands at (5, 25), since -3 / 2 truncates to -1.
        const auto w = strip.getWidth() / m_imageScale;
        const auto h = strip.getHeight() / frames / m_imageScale;
        button->setBounds(area.getX() + (area.getWidth() - w) / 2, area.getY() + (area.getHeight() - h) / 2,
                          w, h);
        addAndMakeVisible(*button);
        return button;
    };
    m_previousButton = make(BusCompArt::PreviousPageArrow(), -1, previous);
    m_nextButton = make(BusCompArt::NextPageArrow(), 1, next);
}

void BusCompPanelBase::CreatePageLabel(const VantorOrvoVmPath& pagePath, juce::Rectangle<int> bounds,
                                       const juce::Font& font, bool editable,
                                       juce::Justification justification)
{
    auto label =
        std::make_unique<PageLabel>(&m_comms, pagePath, &BusCompPanelBase::PageFromText, "0123456789");
    label->setBorderSize(juce::BorderSize<int>(0));
    label->setFont(font);
    label->setJustificationType(justification);
    // Only a double click can start editing, and losing the focus discards what was typed.
    label->setEditable(false, editable, true);
    label->setBounds(bounds);
    label->UpdateLabelText();
    addAndMakeVisible(*label);
    m_pageDisplay = std::move(label);
}
