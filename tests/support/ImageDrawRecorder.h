#pragma once

// A software renderer that notes every picture drawn through it and whether it was resampled, for
// tests that a paint copies pictures' pixels instead of scaling them.

#include <juce_graphics/juce_graphics.h>

#include <cmath>

class ImageDrawRecorder : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

    void drawImage(const juce::Image& image, const juce::AffineTransform& transform) override
    {
        ++m_draws;
        // Moved by whole pixels at the renderer's own scale: its pixels are copied as they are.
        const auto whole = [](float value) { return value == std::floor(value); };
        if (transform.mat00 != 1.0f || transform.mat11 != 1.0f || transform.mat01 != 0.0f ||
            transform.mat10 != 0.0f || !whole(transform.getTranslationX()) ||
            !whole(transform.getTranslationY()))
            ++m_resampled;
        juce::LowLevelGraphicsSoftwareRenderer::drawImage(image, transform);
    }

    int Draws() const noexcept { return m_draws; }
    int Resampled() const noexcept { return m_resampled; }

private:
    int m_draws = 0, m_resampled = 0;
};
