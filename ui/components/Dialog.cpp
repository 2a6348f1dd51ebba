/*
 * Runs a dialog whose visibility follows one shared boolean. The close button and Escape just
 * write false to it; the resulting valueChanged starts the animator, whose steps fade and scale
 * the component and whose completion hides it and tells the owner. Painting, hit testing and mouse
 * handling all read rectangles that resized computes, so a new inset or margin has no effect until
 * it runs again. A drag spans mouseDown, mouseDrag and mouseUp, measured from the bounds stored at
 * the press.
 */
#include "Dialog.h"

#include <cmath>

namespace Vantor
{
namespace
{
// The diagonals are turned into a filled outline because ShapeButton fills its path, and a bare
// line has no area to fill.
juce::Path MakeCloseCross()
{
    juce::Path cross;
    cross.startNewSubPath(1.0f, 1.0f);
    cross.lineTo(11.0f, 11.0f);
    cross.startNewSubPath(1.0f, 11.0f);
    cross.lineTo(11.0f, 1.0f);

    juce::Path stroked;
    juce::PathStrokeType(2.7f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath(stroked, cross);
    return stroked;
}
} // namespace

Dialog::OpaqueContainer::OpaqueContainer(juce::Colour background, juce::Colour border)
    : m_backgroundColour(background), m_borderColour(border)
{
    // Being opaque obliges paint to cover every pixel, so the background colour must have full
    // alpha.
    setOpaque(true);
}

void Dialog::OpaqueContainer::paint(juce::Graphics& g)
{
    g.fillAll(m_backgroundColour);
    if (m_borderColour.getAlpha() != 0)
    {
        // The top edge sits mostly above the area, under the title bar's fill.
        g.setColour(m_borderColour);
        g.drawRect(juce::Rectangle<float>(0.0f, -0.6f, (float)getWidth(),
                                          juce::jmax(0.0f, (float)getHeight() + 0.6f)),
                   m_borderThickness);
    }
}

// The title bar is the font's rounded ascent, at least 16, plus 4: an ascent of 12 gives 20, one
// of 18.4 gives 22.
Dialog::Dialog(juce::Value& shownValue, const juce::String& title, const juce::Font& titleFont,
               juce::Colour contentBackground, juce::Colour contentBorder, juce::Colour shadowColour,
               juce::Colour frameColour)
    : m_contentArea(contentBackground, contentBorder), m_shadowColour(shadowColour),
      m_frameColour(frameColour), m_titleHeight(juce::jmax(16, juce::roundToInt(titleFont.getAscent())) + 4),
      m_closeButton("CloseDialog_" + title, juce::Colour(0xffa4a8ad), juce::Colour(0xffbec0c4),
                    juce::Colour(0xff75787b)),
      m_animator(*this, kAnimationMs), m_dropShadow(shadowColour, 48, {0, 24})
{
    m_shownValue.referTo(shownValue);

    m_titleLabel.setText(title, juce::dontSendNotification);
    m_titleLabel.setFont(titleFont);
    m_titleLabel.setBorderSize({});
    m_titleLabel.setColour(juce::Label::textColourId, juce::Colour(0xffa4a8ad));
    m_titleLabel.setJustificationType(juce::Justification::centred);
    // Presses on the title go to the dialog, so the title drags the box too.
    m_titleLabel.setInterceptsMouseClicks(false, false);

    addAndMakeVisible(m_contentArea);
    // The starting state is applied without a fade. The Escape listener follows later, when the
    // dialog gets a parent.
    setVisible(IsShown());
    m_shownValue.addListener(this);
    addAndMakeVisible(m_titleLabel);

    m_closeButton.setShape(MakeCloseCross(), false, true, false);
    m_closeButton.setBorderSize(juce::BorderSize<int>(1));
    m_closeButton.setClickingTogglesState(false);
    m_closeButton.setWantsKeyboardFocus(false);
    m_closeButton.setMouseCursor(juce::MouseCursor::PointingHandCursor);
    m_closeButton.onClick = [this] { m_shownValue = false; };
    addAndMakeVisible(m_closeButton);

    m_animator.onStart = [this]
    {
        // The first frame's alpha is set before the component becomes visible, otherwise it would
        // flash at full strength.
        setAlpha(IsShown() ? 0.0f : 1.0f);
        setVisible(true);
        // Must follow setVisible, as the watch is attached only to a visible dialog.
        UpdateEscapeWatch();
    };
    m_animator.onStep = [this](double progress) { AnimationStep(progress); };
    m_animator.onComplete = [this] { AnimationComplete(); };
}

Dialog::~Dialog()
{
    // The window may outlive the dialog and holds a plain pointer to the listener, so it has to be
    // removed here.
    if (auto* watched = m_escapeWatched.getComponent())
        watched->removeKeyListener(&m_escapeWatch);
    m_animator.Stop();
    m_shownValue.removeListener(this);
}

void Dialog::ReferShownValueTo(const juce::Value& shownValue)
{
    m_shownValue.referTo(shownValue);
    // Switching to another source makes referTo call the listeners at once, which starts a fade;
    // stopping has to come after it. The alpha and transform are then reset in case a fade was cut
    // short.
    m_animator.Stop();
    setAlpha(1.0f);
    setTransform({});
    setVisible(IsShown());
    UpdateEscapeWatch();
}

void Dialog::valueChanged(juce::Value& value)
{
    if (value.refersToSameSourceAs(m_shownValue))
        m_animator.Start();
}

void Dialog::AnimationStep(double progress)
{
    const auto t = (float)progress;
    // Hiding runs the same curve backwards: at progress 0.25 it eases 0.75. The value is read at
    // each step, so the direction follows its current state.
    const auto v = EaseInOut(IsShown() ? t : 1.0f - t);
    setAlpha(v);
    const auto scale = 0.9f + 0.1f * v;
    // The centre is in the parent's coordinates, where a component's transform applies.
    const auto centre = getBounds().toFloat().getCentre();
    setTransform(juce::AffineTransform::scale(scale, scale, centre.x, centre.y));
}

void Dialog::AnimationComplete()
{
    const auto shown = IsShown();
    setVisible(shown);
    setTransform({});
    UpdateEscapeWatch();
    // Called last, so the owner finds the dialog hidden, unscaled and no longer watching for
    // Escape.
    if (!shown && m_hiddenCallback)
        m_hiddenCallback();
}

void Dialog::parentHierarchyChanged()
{
    UpdateEscapeWatch();
}

void Dialog::UpdateEscapeWatch()
{
    // While the box is up, Escape reaches it from anywhere in its window; the window's own
    // component sees every key that the focused one does not take.
    auto* window = IsShown() && isVisible() ? getTopLevelComponent() : nullptr;
    // A dialog without a parent is its own top-level component and receives keys directly, so it
    // needs no listener.
    if (window == this)
        window = nullptr;
    if (window == m_escapeWatched.getComponent())
        return;
    if (auto* watched = m_escapeWatched.getComponent())
        watched->removeKeyListener(&m_escapeWatch);
    m_escapeWatched = window;
    if (window != nullptr)
        window->addKeyListener(&m_escapeWatch);
}

void Dialog::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    // With the default margins and inset, a 500 x 400 component has a 400 x 300 box at (50, 26).
    m_box = {m_margins.getLeft() + m_boxInset, m_margins.getTop() + m_boxInset,
             juce::jmax(0, w - m_margins.getLeftAndRight() - 2 * m_boxInset),
             juce::jmax(0, h - m_margins.getTopAndBottom() - 2 * m_boxInset)};

    // The outline's centre line lies 0.6 outside the box, so its stroke of 2 covers 1.6 outside
    // and 0.4 inside.
    const auto grow = 0.3f * m_outlineThickness;
    const auto box = m_box.toFloat();
    m_outline = {box.getX() - grow, box.getY() - grow, juce::jmax(0.0f, box.getWidth() + 2.0f * grow),
                 juce::jmax(0.0f, box.getHeight() + 2.0f * grow)};

    m_resizeStrip = {m_box.getX(), m_box.getBottom(), m_box.getWidth(), juce::jmax(0, m_resizeStripHeight)};

    const auto t = juce::jmin(m_titleHeight, m_box.getHeight());
    m_titleArea = {m_box.getX(), m_box.getY(), m_box.getWidth(), t};
    m_titleFill = {m_box.getX(), m_box.getY(), m_box.getWidth(), t + 1};

    m_contentArea.setBounds(m_box.getX(), m_box.getY() + t, m_box.getWidth(), m_box.getHeight() - t);

    const auto font = m_titleLabel.getFont();
    const auto labelWidth = (int)std::ceil(font.getStringWidthFloat(m_titleLabel.getText())) + 10;
    const auto labelHeight = juce::roundToInt(font.getAscent()) + 2;
    // Centred on the full title bar, so this must come before the close button's square is cut off
    // it.
    m_titleLabel.setBounds(juce::Rectangle<int>(labelWidth, labelHeight).withCentre(m_titleArea.getCentre()));

    const auto s = juce::jmin(m_titleArea.getWidth(), t);
    // This shortens m_titleArea itself, which keeps the square out of the drag handle: a 400 x 20
    // bar leaves 380 for dragging.
    const auto square = m_titleArea.removeFromRight(s);
    m_closeButton.setBounds(square.getX() + s / 2 - m_closeButtonSize.getWidth() / 2,
                            m_titleArea.getY() + t / 2 - m_closeButtonSize.getHeight() / 2,
                            m_closeButtonSize.getWidth(), m_closeButtonSize.getHeight());

    if (m_layoutCallback)
        m_layoutCallback();
}

// Reverses the layout in resized: content of 400 x 280 under a title of 20 gives 500 x 400 with
// the default margins.
void Dialog::SetSizeToFitContentSize(juce::Rectangle<int> contentBounds)
{
    const auto width = juce::jmax(0, contentBounds.getWidth() + 2 * m_boxInset) + m_margins.getLeftAndRight();
    const auto height =
        juce::jmax(0, juce::jmax(0, contentBounds.getHeight() + m_titleHeight) + 2 * m_boxInset) +
        m_margins.getTopAndBottom();
    setSize(width, height);

    // Clamping also shrinks, so it is skipped where the limits are too small to keep the requested
    // content size.
    if (m_dragLimits.getWidth() > 0 && m_dragLimits.getHeight() > 0 && m_dragLimits.getWidth() >= width &&
        m_dragLimits.getHeight() >= height)
        setBounds(ClampIntoDragLimits(getBounds()));
}

// The size is cut first, so the position range cannot turn negative. With limits from 0 to 1000, a
// width of 500 at x 700 moves to 500. The bounds include the shadow margins.
juce::Rectangle<int> Dialog::ClampIntoDragLimits(juce::Rectangle<int> bounds) const
{
    const auto& l = m_dragLimits;
    const auto w = juce::jmin(l.getWidth(), bounds.getWidth());
    const auto h = juce::jmin(l.getHeight(), bounds.getHeight());
    const auto x = juce::jlimit(l.getX(), l.getX() + juce::jmax(0, l.getWidth() - w), bounds.getX());
    const auto y = juce::jlimit(l.getY(), l.getY() + juce::jmax(0, l.getHeight() - h), bounds.getY());
    return {x, y, w, h};
}

bool Dialog::hitTest(int x, int y)
{
    bool allowsSelf = true, allowsChildren = true;
    getInterceptsMouseClicks(allowsSelf, allowsChildren);
    if (!allowsSelf && !juce::Component::hitTest(x, y))
        return false;

    // Rounding outwards takes in partly covered outline pixels: edges at 49.4 and 450.6 accept x
    // from 49 to 450. Below the box the resize strip's height is added.
    const auto left = (int)std::floor(m_outline.getX());
    const auto right = (int)std::ceil(m_outline.getRight());
    const auto top = (int)std::floor(m_outline.getY());
    const auto height = juce::jmax(0, (int)std::ceil(m_outline.getBottom()) - top + m_resizeStripHeight);
    return x >= left && x < right && y >= top && y < top + height;
}

void Dialog::mouseMove(const juce::MouseEvent& e)
{
    if (e.eventComponent != this)
        return;

    const auto p = e.getPosition();
    if (m_titleArea.contains(p))
        setMouseCursor(juce::MouseCursor::UpDownLeftRightResizeCursor);
    else if (CanResize() && m_resizeStrip.contains(p))
        setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
    else
        setMouseCursor(juce::MouseCursor::NormalCursor);
}

void Dialog::mouseDown(const juce::MouseEvent& e)
{
    if (e.eventComponent != this)
        return;

    m_dragStartBounds = getBounds();
    const auto p = e.getPosition();
    if (m_titleArea.contains(p))
        m_dragging = true;
    else if (CanResize() && m_resizeStrip.contains(p))
        m_resizing = true;
}

void Dialog::mouseDrag(const juce::MouseEvent& e)
{
    if (e.eventComponent != this || !(m_dragging || m_resizing))
        return;

    // Screen positions: the component itself moves while it is dragged.
    const auto offset = (e.getScreenPosition() - e.getMouseDownScreenPosition());
    const auto dx = offset.x, dy = offset.y;
    // Working from the bounds at the press keeps clamped moves from adding up, so the box meets
    // the pointer again when it returns.
    const auto start = m_dragStartBounds;
    const auto limitsValid = m_dragLimits.getWidth() > 0 && m_dragLimits.getHeight() > 0;

    juce::Rectangle<int> bounds;
    if (m_dragging)
    {
        bounds = start.translated(dx, dy);
    }
    else
    {
        // The inner maximum keeps the range valid if the maximum lies below the minimum. With a
        // minimum of 220, a height of 400 dragged up by 250 stops at 220.
        auto height = juce::jlimit(m_minimumHeight, juce::jmax(m_minimumHeight, m_maximumHeight),
                                   start.getHeight() + dy);
        if (limitsValid)
            height = juce::jmax(0, height);
        bounds = start.withHeight(height);
    }

    if (limitsValid)
        bounds = ClampIntoDragLimits(bounds);

    setBounds(bounds);
}

void Dialog::mouseUp(const juce::MouseEvent&)
{
    m_dragging = false;
    m_resizing = false;
}

void Dialog::paint(juce::Graphics& g)
{
    if (m_shadowEnabled)
    {
        juce::Graphics::ScopedSaveState state(g);
        // Excluding the box confines the shadow to the area around it.
        g.excludeClipRegion(m_box);
        m_dropShadow.drawForRectangle(g, m_box);
    }

    g.setColour(m_frameColour);
    g.fillRect(m_titleFill);
}

void Dialog::paintOverChildren(juce::Graphics& g)
{
    // Drawn after the children because the stroke's inner edge overlaps the content area, which
    // would otherwise cover it.
    g.setColour(m_frameColour);
    g.drawRoundedRectangle(m_outline, m_cornerSize, m_outlineThickness);
}

bool Dialog::keyPressed(const juce::KeyPress& key)
{
    // During the fade-out the value is already false, so Escape passes on to others.
    if (!IsShown())
        return false;

    const auto mods = key.getModifiers();
    if (key.getKeyCode() == juce::KeyPress::escapeKey && !mods.isShiftDown() && !mods.isCtrlDown() &&
        !mods.isAltDown() && !mods.isCommandDown())
    {
        m_shownValue = false;
        return true;
    }
    return false;
}
} // namespace Vantor
