/*
 * Splits its width into one area per page, draws a dot or the numbered circle in each, and turns a
 * click into a page number. RedrawButtons() rebuilds m_pageAreas from the range, the selection and
 * the size; painting and the mouse handlers read that list, taking entry i as page m_firstPage +
 * i. Range and sizes are plain fields, so a change to one shows in the layout only after
 * RedrawButtons(), while SetSelectedPageNumber() calls it itself.
 */
#include "NumberedPageControl.h"

#include <limits>

namespace Vantor
{
NumberedPageControl::NumberedPageControl()
{
    setRepaintsOnMouseActivity(true);
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

void NumberedPageControl::SetSelectedPageNumber(int page)
{
    if ((int)m_selectedPage.getValue() == page)
        return;
    m_selectedPage = page;
    RedrawButtons();
}

void NumberedPageControl::OnValueSelection(int page)
{
    SetSelectedPageNumber(page);
}

// The selection is held to the range: with pages 1 to 10, a value of 14 gives index 9. An empty
// range gives 0, as the upper limit is never below the first page.
int NumberedPageControl::SelectedIndex() const
{
    // Wide: a range may span every integer there is, and its index then does not fit an int.
    const auto selected =
        juce::jlimit(m_firstPage, juce::jmax(m_firstPage, m_lastPage), (int)m_selectedPage.getValue());
    return (int)juce::jmin((juce::int64)std::numeric_limits<int>::max(), (juce::int64)selected - m_firstPage);
}

void NumberedPageControl::RedrawButtons()
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    m_pageAreas.clear();
    if (m_firstPage > m_lastPage)
    {
        repaint();
        return;
    }

    const auto w = (float)getWidth(), h = (float)getHeight();
    const auto s = m_selectedSize;
    const auto selected =
        juce::jlimit(m_firstPage, juce::jmax(m_firstPage, m_lastPage), (int)m_selectedPage.getValue());
    // Counted wide: a range may end at the last integer there is, where one more page would
    // not be an int.
    const auto n = (juce::int64)m_lastPage - m_firstPage;
    // At 100 wide with 10 pages an even share is 10, below a circle of 16, so the selected page
    // takes 16 and the other nine share 84, about 9.3 each. At 200 wide all get 20.
    const auto w0 = w / (float)(n + 1);
    // With a single page there are no other pages to share the rest.
    const auto otherWidth = (w0 < s && n > 0) ? (w - s) / (float)n : w0;
    const auto selectedWidth = juce::jmax(s, w0);

    // A row shows at most a few hundred pages; one of every int there is would not end.
    constexpr int kMostAreas = 4096;
    float x = 0.0f, remaining = w;
    for (juce::int64 page = m_firstPage;
         page <= m_lastPage && remaining > 0.0f && m_pageAreas.size() < kMostAreas; ++page)
    {
        // Limited to what is left, so that a single page on a width below the circle's size does
        // not run past the right edge.
        const auto width = juce::jmin(page == selected ? selectedWidth : otherWidth, remaining);
        if (width > 0.0f && h > 0.0f)
            m_pageAreas.add({x, 0.0f, width, h});
        x += width;
        remaining -= width;
    }
    repaint();
}

void NumberedPageControl::resized()
{
    RedrawButtons();
}

void NumberedPageControl::mouseMove(const juce::MouseEvent& e)
{
    // m_hoveredArea only decides when to repaint: nothing changes while the pointer stays in one
    // area. paint() finds the hovered page from the pointer itself.
    if (m_hoveredArea.contains(e.position))
        return;

    m_hoveredArea = {};
    for (const auto& area : m_pageAreas)
        if (area != m_hoveredArea && area.contains(e.position))
        {
            m_hoveredArea = area;
            break;
        }
    repaint();
}

void NumberedPageControl::mouseExit(const juce::MouseEvent&)
{
    m_hoveredArea = {};
    repaint();
}

void NumberedPageControl::mouseDown(const juce::MouseEvent& e)
{
    // Wide, as the selected page may lie anywhere outside the row.
    const auto selectedIndex = (juce::int64)(int)m_selectedPage.getValue() - m_firstPage;
    for (int i = 0; i < m_pageAreas.size(); ++i)
    {
        // A click on the selected page does nothing. With a selection outside the range no index
        // matches, so the circle at the end of the row can be clicked too.
        if (i == selectedIndex)
            continue;
        if (m_pageAreas[i].contains(e.position))
        {
            OnValueSelection(m_firstPage + i);
            return;
        }
    }
}

void NumberedPageControl::enablementChanged()
{
    const auto enabled = isEnabled();
    // While disabled, clicks pass through to what lies behind.
    setInterceptsMouseClicks(enabled, enabled);
    repaint();
}

void NumberedPageControl::paint(juce::Graphics& g)
{
    const auto pointer = getLocalPoint(nullptr, juce::Desktop::getInstance().getMousePosition()).toFloat();
    const auto enabled = isEnabled();
    const auto selectedIndex = SelectedIndex();

    for (int i = 0; i < m_pageAreas.size(); ++i)
    {
        const auto& area = m_pageAreas.getReference(i);
        const auto hovered = enabled && area.contains(pointer);

        if (i == selectedIndex)
        {
            const auto circle =
                juce::Rectangle<float>(m_selectedSize, m_selectedSize).withCentre(area.getCentre());
            if (enabled)
            {
                juce::Path shape;
                shape.addEllipse(circle);
                m_shadow.drawForPath(g, shape);
            }
            auto colour = hovered ? m_hoveredSelectedColour : m_selectedColour;
            if (!enabled)
                colour = colour.withMultipliedAlpha(0.5f);
            g.setColour(colour);
            g.fillEllipse(circle);
            g.setColour(m_numberColour);
            g.setFont(m_numberFont);
            g.drawText(juce::String((int)m_selectedPage.getValue()), circle, juce::Justification::centred,
                       false);
            continue;
        }

        auto diameter = m_dotSize;
        // A dot of 3 grows to 6 under the pointer, or to 12 when it has to hold its number.
        if (hovered)
            diameter *= m_numbersOnHover ? 4.0f : 2.0f;
        const auto dot = juce::Rectangle<float>(diameter, diameter).withCentre(area.getCentre());
        g.setColour(hovered ? m_hoveredDotColour : m_dotColour);
        g.fillEllipse(dot);
        if (hovered && m_numbersOnHover)
        {
            g.setColour(m_numberColour);
            g.setFont(m_numberFont.withPointHeight(m_numberFont.getHeight() * 0.8f));
            g.drawText(juce::String(m_firstPage + i), dot, juce::Justification::centred, false);
        }
    }
}
} // namespace Vantor
