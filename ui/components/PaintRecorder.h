#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Vantor
{
/** What a window paints, mark by mark: every glyph with its place, its clip and the component that
    painted it, every fill, path and image with theirs, in painting order, and every component
    painted with its place and the text it is meant to show. It paints as the screen does (the
    picture is kept too), so a reader of the record can tell whether a text lies whole in its box,
    whether something covers it, and whether a control lies outside the window. Places are in the
    painted component's coordinates. */
class PaintRecorder : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    struct Painted
    {
        /** The component's class, as its type names it, and its own name. */
        juce::String type, name;
        /** Where it is, and where it is shown after its ancestors' clips. */
        juce::Rectangle<int> bounds, shown;
        /** Its parent's index in the list, -1 for the painted component. */
        int parent = -1;
        /** The text it is meant to show whole: a label's or a button's text, else empty. */
        juce::String text;
        /** A control a user operates (button, slider, drop-down, text box). */
        bool control = false;
        /** Inside a scrolled view: its place can lie outside the window by design. */
        bool scrolled = false;
    };

    struct Mark
    {
        enum class Kind
        {
            glyph,
            fill,
            image
        };
        Kind kind = Kind::fill;
        /** The painting component's index in the list of painted components. */
        int component = -1;
        /** The glyph's character (glyph marks). */
        juce::juce_wchar character = 0;
        /** The mark's outline bounds and the clip it was painted in. */
        juce::Rectangle<float> bounds;
        juce::Rectangle<int> clip;
        /** How much it hides what lies under it, 0 to 1 (a glyph's stroke counts as 1). */
        float opacity = 1.0f;
        /** The share of its bounds it covers: 1 for a rectangle, little for a thin slanted line
            (a needle) whose bounds are mostly empty. */
        float coverage = 1.0f;
        /** The glyph's font height and horizontal scale. */
        float fontHeight = 0.0f, horizontalScale = 1.0f;
    };

    struct Record
    {
        juce::Rectangle<int> window;
        std::vector<Painted> components;
        std::vector<Mark> marks;

        juce::var ToVar() const;
        static Record FromVar(const juce::var& value);
    };

    explicit PaintRecorder(const juce::Image& image);

    /** Paints the component and its children as its window would, noting every mark. */
    static Record Paint(juce::Component& component, juce::Image* picture = nullptr);

    void drawGlyph(int glyphNumber, const juce::AffineTransform& transform) override;
    void fillRect(const juce::Rectangle<int>& area, bool replaceExistingContents) override;
    void fillRect(const juce::Rectangle<float>& area) override;
    void fillRectList(const juce::RectangleList<float>& list) override;
    void fillPath(const juce::Path& path, const juce::AffineTransform& transform) override;
    void drawImage(const juce::Image& image, const juce::AffineTransform& transform) override;
    void beginTransparencyLayer(float opacity) override;
    void endTransparencyLayer() override;

private:
    void PaintComponent(juce::Graphics& g, juce::Component& component, int parent, bool scrolled);
    void Note(Mark::Kind kind, juce::Rectangle<float> deviceBounds, float opacity,
              juce::juce_wchar character = 0, float coverage = 1.0f);
    float FillOpacity() const;

    Record m_record;
    int m_current = -1;
    /** The transparency layers open: each one's opacity, and where its picture lies in the one
        below (the framework paints a layer into a picture of its own, whose coordinates start at
        the layer's clip). */
    std::vector<std::pair<float, juce::Point<int>>> m_layers;
    juce::Point<int> LayerOffset() const;
};
} // namespace Vantor
