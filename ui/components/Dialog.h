#pragma once

#include "FrameAnimator.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Vantor
{
/** A framed dialog box with a title bar, a close cross and an opaque content
    area, shown and hidden with a short fade by a boolean value shared with its
    owner. The component is larger than the visible box by the margins of its
    drop shadow and takes mouse presses only on the box. */
class Dialog : public juce::Component, private juce::Value::Listener
{
public:
    /** The opaque holder of the owner's content. */
    class OpaqueContainer : public juce::Component
    {
    public:
        OpaqueContainer(juce::Colour background, juce::Colour border);
        void paint(juce::Graphics& g) override;

        juce::Colour m_backgroundColour;
        juce::Colour m_borderColour;
        float m_borderThickness = 3.0f;
    };

    Dialog(juce::Value& shownValue, const juce::String& title, const juce::Font& titleFont,
           juce::Colour contentBackground, juce::Colour contentBorder, juce::Colour shadowColour,
           juce::Colour frameColour);
    ~Dialog() override;

    /** Makes the dialog follow another shown value from now on, taking on its
        current state without animating. */
    void ReferShownValueTo(const juce::Value& shownValue);

    /** Sizes the dialog so that its content area gets the rectangle's width and
        height, keeping its position. */
    void SetSizeToFitContentSize(juce::Rectangle<int> contentBounds);

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void resized() override;
    void parentHierarchyChanged() override;

    std::function<void()> m_layoutCallback;
    std::function<void()> m_hiddenCallback;
    OpaqueContainer m_contentArea;
    juce::Rectangle<int> m_dragLimits;
    int m_maximumHeight = std::numeric_limits<int>::max();
    int m_minimumHeight = 220;

    int GetTitleHeight() const noexcept { return m_titleHeight; }
    juce::Rectangle<int> GetBox() const noexcept { return m_box; }
    juce::Rectangle<int> GetTitleArea() const noexcept { return m_titleArea; }
    juce::Rectangle<int> GetResizeStrip() const noexcept { return m_resizeStrip; }
    juce::Label& GetTitleLabel() noexcept { return m_titleLabel; }
    juce::ShapeButton& GetCloseButton() noexcept { return m_closeButton; }
    FrameAnimator& GetAnimator() noexcept { return m_animator; }

    static constexpr double kAnimationMs = 150.0;

private:
    void valueChanged(juce::Value& value) override;
    bool IsShown() const { return (bool)m_shownValue.getValue(); }
    bool CanResize() const noexcept { return m_minimumHeight < m_maximumHeight; }
    juce::Rectangle<int> ClampIntoDragLimits(juce::Rectangle<int> bounds) const;
    void AnimationStep(double progress);
    void AnimationComplete();
    void UpdateEscapeWatch();

    /** Hands the keys that the window's focused component leaves unused to the dialog: the
        button that opened the box lies outside it and keeps the keyboard focus. */
    class EscapeWatch : public juce::KeyListener
    {
    public:
        explicit EscapeWatch(Dialog& dialog) : m_dialog(dialog) {}
        bool keyPressed(const juce::KeyPress& key, juce::Component*) override
        {
            return m_dialog.keyPressed(key);
        }

    private:
        Dialog& m_dialog;
    };

    juce::Colour m_shadowColour;
    juce::Colour m_frameColour;
    int m_titleHeight;
    juce::Label m_titleLabel;
    juce::Value m_shownValue;
    juce::Rectangle<int> m_closeButtonSize{0, 0, 12, 12};
    juce::ShapeButton m_closeButton;
    FrameAnimator m_animator;

    juce::Rectangle<int> m_box;
    juce::Rectangle<float> m_outline;
    juce::Rectangle<int> m_titleArea;
    juce::Rectangle<int> m_titleFill;
    juce::Rectangle<int> m_resizeStrip;
    juce::Rectangle<int> m_dragStartBounds;
    bool m_dragging = false;
    bool m_resizing = false;
    bool m_shadowEnabled = true;
    juce::DropShadow m_dropShadow;
    juce::BorderSize<int> m_margins{24, 48, 72, 48};
    int m_boxInset = 2;
    float m_outlineThickness = 2.0f;
    float m_cornerSize = 2.0f;
    int m_resizeStripHeight = 5;
    EscapeWatch m_escapeWatch{*this};
    juce::Component::SafePointer<juce::Component> m_escapeWatched;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Dialog)
};
} // namespace Vantor
