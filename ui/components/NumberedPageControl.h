#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Vantor
{
/** A row of page indicators: a dot per page and a larger numbered circle for
    the selected one. Clicking a dot selects its page; a subclass sends the
    selection to the core. */
class NumberedPageControl : public juce::Component
{
public:
    NumberedPageControl();
    ~NumberedPageControl() override = default;

    /** Stores the page and relays the row out, when it differs. */
    void SetSelectedPageNumber(int page);
    /** The user clicked a page that is not selected. */
    virtual void OnValueSelection(int page);
    /** Lays the page areas out for the current range and size, and repaints. */
    void RedrawButtons();

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void enablementChanged() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Value m_selectedPage{1};
    int m_lastPage = 1;
    int m_firstPage = 1;
    float m_dotSize = 3.0f;
    float m_selectedSize = 16.0f;
    bool m_numbersOnHover = false;
    juce::Font m_numberFont{10.0f};
    juce::Colour m_dotColour{0x66ffffff};
    juce::Colour m_hoveredDotColour{0x99ffffff};
    juce::Colour m_selectedColour{0x80ffffff};
    juce::Colour m_hoveredSelectedColour{0xccffffff};
    juce::Colour m_numberColour{0xccffffff};
    juce::DropShadow m_shadow{juce::Colour(0x80000000), 3, {0, 2}};
    juce::Array<juce::Rectangle<float>> m_pageAreas;
    juce::Rectangle<float> m_hoveredArea;

private:
    int SelectedIndex() const;
};
} // namespace Vantor
