/*
 * Draws a whole number as a row of film-strip frames, one child component for each digit position.
 * The display creates the children, which work out their frame size from the strip, then reads
 * that size back from the first child to place them all. SetNumber splits the number into decimal
 * digits and hands one to each child. Changing the strip rebuilds the children, so a pointer from
 * GetDigit must not be kept across SetImage.
 */
#include "VantorDigitDisplay.h"

#include "DrawnSizeImages.h"

#include <cmath>

VantorImageNumber::VantorImageNumber(const juce::Image& strip, int frameCount, int sizeDivisor)
    : m_strip(strip), m_frameCount(frameCount), m_sizeDivisor(sizeDivisor)
{
    // An invalid strip, or a count below one, leaves empty frames
    // rather than dividing by zero.
    if (m_strip.isValid() && m_frameCount > 0)
    {
        m_frameWidth = m_strip.getWidth();
        m_frameHeight = m_strip.getHeight() / m_frameCount;
    }

    SetDigit(0);
    // Relies on paint staying inside the drawing area, which has the same size as the component.
    setPaintingIsUnclipped(true);

    const auto divisor = juce::jmax(1, m_sizeDivisor);
    m_drawingArea = {0.0f, 0.0f, (float)(m_frameWidth / divisor), (float)(m_frameHeight / divisor)};
    setSize(m_frameWidth / divisor, m_frameHeight / divisor);
}

void VantorImageNumber::SetDigit(int digit)
{
    m_currentDigit = digit;
    // The clipped image also tells paint and AddDrawnStrips whether there is anything to draw; a
    // digit past the last frame gives a null image, so that position stays blank.
    if (m_strip.isValid() && m_frameWidth > 0 && m_frameHeight > 0)
        m_currentImage = m_strip.getClippedImage({0, digit * m_frameHeight, m_frameWidth, m_frameHeight});
    else
        m_currentImage = {};
}

void VantorImageNumber::AddDrawnStrips(std::vector<Vantor::DrawnSizeImages::Wanted>& wanted,
                                       double deviceScale) const
{
    if (m_currentImage.isValid())
        wanted.push_back(Vantor::DrawnSizeImages::InArea(m_strip, m_frameCount, m_stripVertical,
                                                         m_drawingArea, juce::RectanglePlacement::centred,
                                                         deviceScale));
}

void VantorImageNumber::paint(juce::Graphics& g)
{
    if (!m_currentImage.isValid())
        return;

    // Drawn from the strip's shared copy at the size it reaches the device, not resampled.
    Vantor::DrawnSizeImages::DrawFrame(g, m_strip, m_frameCount, m_stripVertical, m_currentDigit,
                                       m_drawingArea, juce::RectanglePlacement::centred);
}

VantorDigitDisplay::VantorDigitDisplay(int digitCount, const juce::Image& strip, int frameCount, int gap)
    : m_digitCount(digitCount), m_strip(strip), m_frameCount(frameCount), m_gap(gap)
{
    CreateDigits();
}

void VantorDigitDisplay::CreateDigits()
{
    // Deleting the old children also detaches them from this component.
    m_digits.clear();
    for (int i = 0; i < m_digitCount; ++i)
        addAndMakeVisible(m_digits.add(new VantorImageNumber(m_strip, m_frameCount, m_sizeDivisor)));
    LayOutDigits();
}

void VantorDigitDisplay::LayOutDigits()
{
    if (m_digits.isEmpty())
        return;

    const auto w = m_digits[0]->GetFrameWidth() / m_sizeDivisor;
    const auto h = m_digits[0]->GetFrameHeight() / m_sizeDivisor;
    // With frames of 40 by 60 pixels, divisor 2 and gap 3, the digits are 20 by 30 and start at x
    // = 0, 23, 46.
    for (int j = 0; j < m_digits.size(); ++j)
        m_digits[j]->setBounds(j * (w + m_gap), 0, w, h);
}

void VantorDigitDisplay::SetNumber(int n)
{
    int maximum = 1;
    // Ends at the first number with one digit too many, 1000 for three digits. The bound stops the
    // product before it overflows; ten digits hold every int, so the check below then skips the
    // comparison.
    for (int i = 0; i < m_digitCount && maximum <= std::numeric_limits<int>::max() / 10; ++i)
        maximum *= 10;
    const auto fits = m_digitCount >= 10 || n < maximum;

    if (n > 0 && fits)
    {
        m_number = n;
        // Works from the left while n keeps the remainder: 47 on three digits is divided by 100,
        // 10 and 1, giving 0, 4 and 7.
        for (int i = 0; i < m_digits.size(); ++i)
        {
            int divisor = 1;
            for (int k = 0; k < m_digitCount - 1 - i; ++k)
                divisor *= 10;
            const auto digit = (int)std::floor((double)n / (double)divisor);
            n = n % divisor;
            m_digits[i]->SetDigit(digit);
        }
    }
    // SetDigit does not repaint, so this call redraws the children as well.
    repaint();
}

void VantorDigitDisplay::SetImage(const juce::Image& strip, int frameCount)
{
    if (strip == m_strip && frameCount == m_frameCount)
        return;

    m_strip = strip;
    m_frameCount = frameCount;
    if (m_digitCount > 0)
        CreateDigits();
}
