/*
 * Builds a strip of tabs from the core's option list and turns mouse presses into selection
 * messages. A new list rebuilds the tabs and sets the strip's width, which leads to resized() and
 * from there to UpdateButtonSelectionStates(). The selected value and the minimum arrive as
 * separate messages and end in that same method, so the order in which the three arrive does not
 * matter. A press does not alter the stored selection; the highlight follows when the core's
 * message comes back.
 */
#include "VantorPagingControl.h"

#include "VantorOrvoCommsManager.h"

#include <limits>

namespace
{
std::unique_ptr<juce::Drawable> ArrowDrawable(bool pointsLeft, float opacity)
{
    juce::Path triangle;
    // The tip lies at x = 15 and the base at x = 6. Mirroring maps x to 21 - x, which puts the tip
    // at 6 and the base at 15, so both arrows fill the same part of the square.
    triangle.addTriangle(6.0f, 4.0f, 15.0f, 10.5f, 6.0f, 17.0f);
    if (pointsLeft)
        triangle.applyTransform(juce::AffineTransform::scale(-1.0f, 1.0f).translated(21.0f, 0.0f));
    // Empty sub-paths at the corners make the drawing span the whole 21 x 21
    // square, so the triangle keeps its place when the button scales it.
    triangle.startNewSubPath(0.0f, 0.0f);
    triangle.startNewSubPath(21.0f, 21.0f);

    // The opacity lives in the fill: the framework's drawable button sets the
    // alpha of the drawing it shows to 1 whenever its state changes.
    auto drawable = std::make_unique<juce::DrawablePath>();
    drawable->setPath(triangle);
    drawable->setFill(juce::Colours::white.withAlpha(opacity));
    return drawable;
}

std::unique_ptr<juce::DrawableButton> MakeArrow(bool pointsLeft)
{
    auto arrow = std::make_unique<juce::DrawableButton>(pointsLeft ? "Left" : "Right",
                                                        juce::DrawableButton::ImageOnButtonBackground);
    const auto normal = ArrowDrawable(pointsLeft, 0.33f);
    const auto over = ArrowDrawable(pointsLeft, 0.66f);
    // The button makes its own copies of the drawings, so the local ones may go at the end of this
    // function.
    arrow->setImages(normal.get(), over.get());
    // This button style paints a background and an outline behind the image; transparent colours
    // leave just the triangle.
    for (const int id :
         {(int)juce::DrawableButton::backgroundColourId, (int)juce::DrawableButton::backgroundOnColourId,
          (int)juce::TextButton::buttonColourId, (int)juce::TextButton::buttonOnColourId,
          (int)juce::ComboBox::outlineColourId})
        arrow->setColour(id, juce::Colours::transparentBlack);
    arrow->setMouseCursor(juce::MouseCursor::PointingHandCursor);
    return arrow;
}
} // namespace

void VantorPagingControl::SelectionBackground::paint(juce::Graphics& g)
{
    const auto w = (float)getWidth(), h = (float)getHeight();
    // Clamped because a height below 10 would make it negative. At a height of 25 the highlight is
    // 15 px high with corners of radius 5.
    const auto inner = juce::jmax(0.0f, h - 10.0f);
    g.setColour(juce::Colour(0x1a000000));
    g.fillRoundedRectangle(2.0f, 5.0f, juce::jmax(0.0f, w - 4.0f), inner, inner / 3.0f);
}

VantorPagingControl::VantorPagingControl(const VantorOrvoVmPath& basePath, CommsManager* commsManager)
    : VantorOrvoBaseWidget(VantorOrvoCommsManagerInstance::Resolve(commsManager),
                           basePath.Extend("SelectedOption"), true),
      m_controlBasePath(basePath.GetPath())
{
    // The base widget is given the SelectedOption node, but the option list lies beside that node,
    // so these bindings name the control's own base path.
    AddBinding(basePath, kstrOptionsPropID, [this](const TargetedPayload& p) { OnOptionsChanged(p); });
    AddBinding(basePath, kstrSelectedOptionPropID,
               [this](const TargetedPayload& p) { OnSelectedOptionChanged(p); });
    AddBinding(basePath, kstrSelectedOptionMinPropID,
               [this](const TargetedPayload& p) { OnSelectedOptionMinValChanged(p); });

    // Added hidden: it has no place until a selected tab is known.
    addChildComponent(m_selectionBackground);
    m_leftArrow = MakeArrow(true);
    m_rightArrow = MakeArrow(false);
    for (auto* arrow : {m_leftArrow.get(), m_rightArrow.get()})
    {
        // Presses on the arrows and tabs reach mouseDown() through this listener, which tells them
        // apart by the event's component.
        arrow->addMouseListener(this, true);
        addAndMakeVisible(*arrow);
    }
}

VantorPagingControl::~VantorPagingControl()
{
    m_leftArrow->removeMouseListener(this);
    m_rightArrow->removeMouseListener(this);
    for (auto* tab : m_tabs)
        tab->removeMouseListener(this);
    m_commsManager->UnregisterForNotifications(this);
    // False stops a running glide where it is, without jumping to its end position.
    cancelAllAnimations(false);
}

int VantorPagingControl::TabWidthFor(juce::TextButton& tab, int height) const
{
    // Asking for the best width at half the height, rounded up, gives a narrower tab than the full
    // height would; the tab is still at least as wide as it is high. OnOptionsChanged() and
    // resized() both measure with this method, so the strip's width matches the tabs laid out in
    // it.
    return juce::jmax(height, tab.getBestWidthForHeight(height - height / 2));
}

void VantorPagingControl::RemoveTabs()
{
    for (auto* tab : m_tabs)
    {
        // The listener and the child link are taken off while the tab still exists; clear()
        // deletes the tabs, which the array owns.
        tab->removeMouseListener(this);
        removeChildComponent(tab);
    }
    m_tabs.clear();
}

void VantorPagingControl::OnOptionsChanged(const TargetedPayload& payload)
{
    // The old tabs go before the payload is read, so a list that can't be parsed leaves the strip
    // without tabs.
    RemoveTabs();
    m_selectionBackground.setVisible(false);
    // An empty rectangle makes UpdateButtonSelectionStates() place the highlight directly on the
    // new tab instead of gliding there from a tab that is gone.
    m_selectionBackground.setBounds(0, 0, 0, 0);

    juce::StringArray options;
    if (!ParseStringArrayBody(payload, options, *m_commsManager, kMaxOptions))
        return;

    const auto h = getHeight();
    // Two square arrows plus the tabs: at height 24, tabs of 40 and 50 px give 48 + 90 = 138.
    auto total = 2 * h;
    for (const auto& text : options)
    {
        auto* tab = m_tabs.add(new juce::TextButton(text));
        tab->setButtonText(text);
        tab->setColour(juce::TextButton::textColourOffId, juce::Colour(0x80ffffff));
        tab->setColour(juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        tab->setColour(juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
        tab->setMouseCursor(juce::MouseCursor::PointingHandCursor);
        tab->addMouseListener(this, true);
        addAndMakeVisible(tab);
        total += TabWidthFor(*tab, h);
    }

    const auto previousWidth = getWidth();
    setBounds(getX(), getY(), juce::jmax(0, total), h);
    // setBounds() calls resized() only when the size changes, so new tabs that add up to the old
    // width have to be laid out by hand.
    if (total == previousWidth)
        resized();
}

void VantorPagingControl::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto b = juce::jmin(w, h);
    m_leftArrow->setBounds(0, 0, b, h);

    // Widths are handed out from left to right until none is left. At 100 x 24 with tabs of 40 and
    // 50 px, the left arrow takes 24, the tabs 40 and 36, and the right arrow gets 0.
    auto remaining = w - b;
    auto x = b;
    for (auto* tab : m_tabs)
    {
        const auto width = juce::jmin(remaining, TabWidthFor(*tab, h));
        tab->setBounds(x, 0, width, h);
        remaining -= width;
        x += width;
    }
    m_rightArrow->setBounds(x, 0, juce::jmin(remaining, h), h);
    UpdateButtonSelectionStates();
}

void VantorPagingControl::OnSelectedOptionChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Int32 message;
    if (!ParsePayloadBody(payload, message))
        return;
    m_selectedValue = message.m_value();
    UpdateButtonSelectionStates();
}

void VantorPagingControl::OnSelectedOptionMinValChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Int32 message;
    if (!ParsePayloadBody(payload, message))
        return;
    m_minimumValue = message.m_value();
    UpdateButtonSelectionStates();
}

void VantorPagingControl::UpdateButtonSelectionStates()
{
    // Both values start at -1, so this holds the highlight back until the core has sent the two of
    // them. A negative value from the core has the same effect.
    if (m_selectedValue < 0 || m_minimumValue < 0)
    {
        m_selectionBackground.setVisible(false);
        m_selectionBackground.setBounds(0, 0, 0, 0);
        return;
    }

    // The core counts from its minimum, the tabs from 0: value 3 with minimum 1 is the tab at
    // index 2.
    const auto selectedIndex = m_selectedValue - m_minimumValue;
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs[i]->setToggleState(i == selectedIndex, juce::dontSendNotification);

    // A selection can arrive before the options do; resized() comes back here once the tabs are
    // built.
    if (selectedIndex < 0 || selectedIndex >= m_tabs.size())
        return;

    const auto target = m_tabs[selectedIndex]->getBounds();
    // Stopping the old glide midway lets the new one start from where the highlight is now.
    if (isAnimating())
        cancelAllAnimations(false);
    m_selectionBackground.setVisible(true);
    // The highlight shares its parent with the tabs and must stay behind them to leave their text
    // uncovered.
    m_selectionBackground.toBack();
    if (m_selectionBackground.getWidth() < 1 || m_selectionBackground.getHeight() < 1)
        m_selectionBackground.setBounds(target);
    else
        animateComponent(&m_selectionBackground, target, 1.0f, 100, false, 0.0, 0.0);
}

void VantorPagingControl::SendSelection(int value)
{
    auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_Int32>();
    message->set_m_value(value);
    m_commsManager->SendValueChangedMsg(
        VantorOrvoVmPath(m_controlBasePath).Extend(kstrSelectedOptionPropID).GetPath(), std::move(message));
}

void VantorPagingControl::mouseDown(const juce::MouseEvent& e)
{
    if (!e.mods.isLeftButtonDown())
        return;

    // Worked out wide: values near the ends of the core's integers must not wrap round.
    const juce::int64 s = m_selectedValue, m = m_minimumValue, n = m_tabs.size();
    juce::int64 target = 0;
    if (e.eventComponent == m_leftArrow.get())
    {
        // With minimum 1, a press at 3 gives 2; at 1 the target equals the selection and nothing
        // is sent.
        target = m < s ? s - 1 : m;
    }
    else if (e.eventComponent == m_rightArrow.get())
    {
        // The last value is n + m - 1: five tabs from minimum 1 end at 5. From 4 the press gives
        // 5, and a selection beyond the end, such as 9, is brought back to 5.
        target = s < n + m - 1 ? s + 1 : n + m - 1;
    }
    else
    {
        auto* tab = dynamic_cast<juce::TextButton*>(e.eventComponent);
        // A press on the strip itself arrives here too; it is no text button, so the index stays
        // -1 and the press is ignored.
        const auto index = tab != nullptr ? m_tabs.indexOf(tab) : -1;
        if (index < 0)
            return;
        target = m + index;
    }

    if (target != s && target <= std::numeric_limits<int>::max())
        SendSelection((int)target);
}

void VantorPagingControl::paint(juce::Graphics& g)
{
    g.setColour(findColour(juce::TextButton::buttonColourId));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 5.0f);
}

void VantorPagingControl::InputValidityChangedInternal()
{
    setEnabled(IsInputValid());
}

void VantorPagingControl::OutputValidityChangedInternal()
{
    setVisible(IsOutputValid());
}
