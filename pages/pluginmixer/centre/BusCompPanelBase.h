#pragma once

#include "ContentContainer.h"
#include "PropertyTypes.pb.h"
#include "VantorCommsIncDecButton.h"
#include "VantorCommsNumericLabel.h"
#include "VantorOrvoVmPath.h"

#include <memory>

class CommsManager;

/** The base of the two bus-compressor areas of the centre column: the previous
    and next page buttons and the page display, all bound to the core's
    bus-compressor page. The core pages the compressors; the panels only show
    and send the page number. */
class BusCompPanelBase : public VantorOrvo::ContentContainer
{
public:
    using PageButton = VantorCommsIncDecButton<int, Vantor::ZelProperties::ZelProperty_Int32>;
    using PageLabel = VantorCommsNumericLabel<int, Vantor::ZelProperties::ZelProperty_Int32>;

    explicit BusCompPanelBase(CommsManager& comms);
    ~BusCompPanelBase() override;

    virtual int GetDesiredWidth() const = 0;
    virtual int GetDesiredHeight() const = 0;

    PageButton* GetPreviousButton() const noexcept { return m_previousButton.get(); }
    PageButton* GetNextButton() const noexcept { return m_nextButton.get(); }
    juce::Component* GetPageDisplay() const noexcept { return m_pageDisplay.get(); }

    /** The page a typed text names: the integer at its start, 0 when it starts with none. */
    static int PageFromText(const juce::String& text);

protected:
    /** Builds the two page buttons on `pagePath`, each 22 x 22 and centred in its rectangle. */
    void CreatePagingButtons(const VantorOrvoVmPath& pagePath, juce::Rectangle<int> previous,
                             juce::Rectangle<int> next);
    /** Builds the editable page label (the minimised panel's page display). */
    void CreatePageLabel(const VantorOrvoVmPath& pagePath, juce::Rectangle<int> bounds,
                         const juce::Font& font, bool editable, juce::Justification justification);

    CommsManager& m_comms;
    const int m_imageScale = 2;
    std::unique_ptr<PageButton> m_previousButton, m_nextButton;
    std::unique_ptr<juce::Component> m_pageDisplay;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BusCompPanelBase)
};
