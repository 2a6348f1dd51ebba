#pragma once

#include "DrawnSizeImages.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** One digit of a digit display: shows one frame of a film strip of digit images. */
class VantorImageNumber : public juce::Component, public Vantor::DrawnSizeImages::DrawsStrips
{
public:
    VantorImageNumber(const juce::Image& strip, int frameCount, int sizeDivisor);

    void paint(juce::Graphics& g) override;
    void AddDrawnStrips(std::vector<Vantor::DrawnSizeImages::Wanted>& wanted,
                        double deviceScale) const override;

    /** Shows frame `digit` of the strip. */
    void SetDigit(int digit);

    int GetCurrentDigit() const noexcept { return m_currentDigit; }
    int GetFrameWidth() const noexcept { return m_frameWidth; }
    int GetFrameHeight() const noexcept { return m_frameHeight; }
    const juce::Image& GetCurrentImage() const noexcept { return m_currentImage; }

private:
    juce::Image m_strip;
    bool m_stripVertical = true;
    int m_frameCount;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    juce::Image m_currentImage;
    int m_currentDigit = 0;
    int m_sizeDivisor;
    juce::Rectangle<float> m_drawingArea;
};

/** A small positive whole number drawn with a fixed count of digits from a
    film strip of digit images; leading positions show 0. The digits only read
    the strip's size until they are drawn, so a strip whose pixels are decoded
    on first use stays undecoded until then. */
class VantorDigitDisplay : public juce::Component
{
public:
    VantorDigitDisplay(int digitCount, const juce::Image& strip, int frameCount, int gap);

    /** Shows n; zero, negative numbers and numbers with more digits than the
        display has are ignored. */
    void SetNumber(int n);

    /** Replaces the strip of every digit; the digits show 0 until the next SetNumber.
        The strip already shown (the same pixel data) changes nothing. */
    void SetImage(const juce::Image& strip, int frameCount);

    int GetNumber() const noexcept { return m_number; }
    int GetDigitCount() const noexcept { return m_digitCount; }
    VantorImageNumber* GetDigit(int index) const noexcept { return m_digits[index]; }

private:
    void CreateDigits();
    void LayOutDigits();

    int m_digitCount;
    juce::Image m_strip;
    int m_frameCount;
    juce::OwnedArray<VantorImageNumber> m_digits;
    int m_gap;
    int m_number = 0;
    int m_sizeDivisor = 2;
};
