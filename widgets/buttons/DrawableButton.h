#pragma once

#include "WithClickBehaviour.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace VantorOrvo
{
/** A drawable button that lays out an icon and a one-line text by its placement
    flags, paints its own background and text, and carries the click-behaviour
    mix-in. Used plain (menu items, options panels) and as the base of the bound
    CommsDrawableButton. With placement flags 0 it is exactly the framework's
    drawable button. */
class DrawableButton : public juce::DrawableButton, public Vantor::WithClickBehaviour
{
public:
    /** How icon and text are placed; flags 0 means the framework's own layout. */
    struct IconPlacement
    {
        enum Flags : int
        {
            IconRightOfText = 0x002, // wins over IconLeftOfText and IconAboveText
            IconLeftOfText = 0x001,  // wins over IconAboveText
            IconAboveText = 0x004,   // none of the three: icon below the text
            SpaceBetween = 0x010,    // wins over SpaceAround and Centred
            SpaceAround = 0x020,     // wins over Centred
            Centred = 0x040,
            PackAtEnd = 0x100, // right or bottom, when not spaced or centred
            StretchAndScaleIcon = 0x200,
            LookAndFeelBackground = 0x400
        };

        struct Margin
        {
            float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
        };

        int flags = 0;
        Margin textMargin;
        Margin iconMargin;
    };

    DrawableButton(const IconPlacement& iconPlacement, const juce::String& text, const juce::Font& font);
    ~DrawableButton() override;

    /** Builds the normal, over and disabled images (off and on) from one drawable,
        replacing `colourToReplace` with the button's text colours as they are now. */
    void SetImagesFromDrawable(const juce::Drawable& drawable, juce::Colour colourToReplace);

    void enablementChanged() override;
    void resized() override;
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    const juce::Rectangle<float>& GetImageArea() const noexcept { return m_imageArea; }
    const juce::Rectangle<float>& GetTextArea() const noexcept { return m_textArea; }
    const IconPlacement& GetIconPlacement() const noexcept { return m_iconPlacement; }
    const juce::Font& GetFont() const noexcept { return m_font; }

    /** Highlighted colours: translucent ones gain alpha (x 1.3), opaque ones lightness. */
    juce::Colour Brighter(juce::Colour colour) const;

protected:
    juce::Drawable* FindCurrentImageChild() const;

    juce::Rectangle<float> m_imageArea;
    juce::Rectangle<float> m_textArea;
    IconPlacement m_iconPlacement;
    juce::Font m_font;
    float m_highlightLightnessStep = 0.05f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DrawableButton)
};
} // namespace VantorOrvo
