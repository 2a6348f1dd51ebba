/*
 * Draws a bitmap as a grid of three by three pieces so that it fills the component. resized works
 * out the source and target sizes from the slice points and the component's size, and paint only
 * reads those stored numbers, so a change to the image or slice points would need resized to run
 * again.
 */
#include "NineSliceImage.h"

NineSliceImage::NineSliceImage(juce::Image image, juce::Point<int> topLeft, juce::Point<int> bottomRight)
    : m_image(std::move(image)), m_topLeft(topLeft), m_bottomRight(bottomRight)
{
}

void NineSliceImage::resized()
{
    const auto imageWidth = m_image.isValid() ? m_image.getWidth() : 0;
    const auto imageHeight = m_image.isValid() ? m_image.getHeight() : 0;

    m_ax = m_topLeft.x;
    m_ay = m_topLeft.y;
    m_bx = m_bottomRight.x;
    m_by = m_bottomRight.y;
    m_sourceMiddleWidth = m_bx - m_ax;
    m_sourceMiddleHeight = m_by - m_ay;

    m_rightWidth = imageWidth - m_bx;
    m_bottomHeight = imageHeight - m_by;
    // For example, a 30 pixel wide image sliced at 10 and 20, in a component 100 wide, has a right
    // column 10 wide starting at 90 and a middle stretched from 10 to 80.
    m_destRightX = getWidth() - m_rightWidth;
    m_destBottomY = getHeight() - m_bottomHeight;
    m_destMiddleWidth = (getWidth() - m_ax) - m_rightWidth;
    m_destMiddleHeight = (getHeight() - m_ay) - m_bottomHeight;
}

void NineSliceImage::paint(juce::Graphics& g)
{
    if (!m_image.isValid())
        return;

    const auto draw = [&](int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh)
    { g.drawImage(m_image, dx, dy, dw, dh, sx, sy, sw, sh, false); };

    const auto mw = m_destMiddleWidth, mh = m_destMiddleHeight;
    const auto smw = m_sourceMiddleWidth, smh = m_sourceMiddleHeight;
    const auto rw = m_rightWidth, bh = m_bottomHeight;
    const auto rx = m_destRightX, by = m_destBottomY;

    // The pieces go column by column, left to right, each from top to bottom.
    draw(0, 0, m_ax, m_ay, 0, 0, m_ax, m_ay);
    draw(0, m_ay, m_ax, mh, 0, m_ay, m_ax, smh);
    draw(0, by, m_ax, bh, 0, m_by, m_ax, bh);
    draw(m_ax, 0, mw, m_ay, m_ax, 0, smw, m_ay);
    draw(m_ax, m_ay, mw, mh, m_ax, m_ay, smw, smh);
    draw(m_ax, by, mw, bh, m_ax, m_by, smw, bh);
    draw(rx, 0, rw, m_ay, m_bx, 0, rw, m_ay);
    draw(rx, m_ay, rw, mh, m_bx, m_ay, rw, smh);
    draw(rx, by, rw, bh, m_bx, m_by, rw, bh);
}
