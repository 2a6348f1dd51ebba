/*
 * Shows a titled dialog over a transparent cover, opened and closed through one shared value,
 * m_shown. Size and place are worked out apart: FitDialog() derives the dialog's size from the
 * content and the button row, then resized() centres or clamps it within GetAllowedArea(). A
 * change of content size or buttons therefore runs FitDialog() first and resized() after it.
 * Setting m_shown to true shows the popup through valueChanged(); setting it to false leaves it up
 * until the dialog's hidden callback takes it down.
 */
#include "VantorPopupWithContent.h"

#include "PageOptionsConstants.h"

#include <limits>

namespace
{
// The dialog's shadow margins around its panel, and how far the panel stays
// inside the area it is placed in.
constexpr int kMarginLeft = 48, kMarginTop = 24, kMarginRight = 48, kMarginBottom = 72;
constexpr int kInset = 16;
} // namespace

VantorPopupWithContent::VantorPopupWithContent(int width, int height,
                                               std::unique_ptr<juce::Component> content,
                                               const juce::String& title, juce::Colour contentBackground,
                                               juce::Colour contentOutline, const juce::Font& titleFont)
    : m_contentWidth(width), m_contentHeight(height), m_titleFont(titleFont),
      m_dialog(m_shown, title, titleFont, contentBackground, contentOutline, juce::Colour(0xb2000000),
               juce::Colour(0xff464a4e)),
      m_content(std::move(content))
{
    if (m_content != nullptr)
    {
        m_content->setSize(width, height);
        m_dialog.m_contentArea.addAndMakeVisible(*m_content);
    }

    FitDialog();
    // Runs once the dialog has gone. With m_shown false by then, resized() centres the dialog
    // again, so a position it was dragged to is not kept for the next opening.
    m_dialog.m_hiddenCallback = [this]
    {
        setVisible(false);
        resized();
    };

    addChildComponent(m_dialog);
    m_buttonRow.flexDirection = juce::FlexBox::Direction::row;
    m_buttonRow.flexWrap = juce::FlexBox::Wrap::noWrap;
    m_buttonRow.justifyContent = juce::FlexBox::JustifyContent::spaceAround;
    // False leaves out the dialog's children: presses on the content or the buttons do not reach
    // mouseDown() through this listener.
    m_dialog.addMouseListener(this, false);
    m_shown.addListener(this);
    setVisible(false);
}

VantorPopupWithContent::~VantorPopupWithContent()
{
    // Must run while m_content still exists, as DeregisterChildren() passes the call on to it.
    if (m_registered)
        DeregisterChildren();
    SetTrackedComponent(nullptr);
    m_dialog.removeMouseListener(this);
    m_shown.removeListener(this);
}

void VantorPopupWithContent::FitDialog()
{
    // The first button adds 21 + 17 = 38 pixels below the content, so content 300 high needs 338.
    // Further buttons share the row and add nothing.
    const auto extra = m_actionButtons.isEmpty() ? 0 : m_buttonHeight + m_buttonBottomMargin;
    m_dialog.SetSizeToFitContentSize({0, 0, m_contentWidth, m_contentHeight + extra});
    // The panel is not resizable: its height is pinned.
    m_dialog.m_minimumHeight = m_dialog.m_maximumHeight = m_dialog.getHeight();
    m_dialog.setBounds(m_dialog.getBounds());
}

void VantorPopupWithContent::AddActionButton(const juce::String& text, std::function<void()> action)
{
    auto* button = m_actionButtons.add(new juce::TextButton(text));
    button->setButtonText(text);
    button->setColour(juce::TextButton::buttonColourId, PageOptionsConstants::SolidPrimaryButtonOnColour);
    button->setColour(juce::TextButton::textColourOffId, PageOptionsConstants::PanelBgColour);
    // m_buttonLook is declared before m_actionButtons, so it outlives the buttons that refer to
    // it.
    button->setLookAndFeel(&m_buttonLook);
    button->setMouseCursor(juce::MouseCursor::PointingHandCursor);
    button->onClick = std::move(action);
    m_dialog.m_contentArea.addAndMakeVisible(button);

    // The width is also the minimum width, so the row, which does not wrap, cannot squeeze a
    // button below its text.
    const auto width = (float)juce::jmax(50, button->getBestWidthForHeight(m_buttonHeight));
    m_buttonRow.items.add(juce::FlexItem(*button)
                              .withWidth(width)
                              .withMinWidth(width)
                              .withHeight((float)m_buttonHeight)
                              .withMinHeight((float)m_buttonHeight));

    // Has to come before the content area is read: the first button makes the dialog taller.
    FitDialog();

    // The row sits above the bottom margin, 19 pixels in from either side. In a content area of
    // 400 by 338, available is 321, so the row starts at y 300 and is 362 wide and 21 high.
    const auto holder = m_dialog.m_contentArea.getLocalBounds();
    const auto available = (float)juce::jmax(0, holder.getHeight() - m_buttonBottomMargin);
    const auto rowHeight = juce::jmin(available, (float)m_buttonHeight);
    m_buttonRow.performLayout(juce::Rectangle<float>(
        19.0f, available - rowHeight, (float)juce::jmax(0, holder.getWidth() - 38), rowHeight));
    resized();
}

void VantorPopupWithContent::ResizePopupForContentSize(int width, int height)
{
    m_contentWidth = width;
    m_contentHeight = height;
    if (m_content != nullptr)
        m_content->setSize(width, height);
    FitDialog();
    resized();
}

void VantorPopupWithContent::ClosePopup()
{
    m_shown = false;
}

// The result bounds the whole dialog, shadow included, so it reaches past the area itself. For an
// area of 800 by 600 at the origin it is (-32, -8) with size 864 by 664: a dialog at its left edge
// has its panel at -32 + 48 = 16. The tracked component's bounds are relative to its parent and
// are used unconverted, so that parent and the popup need a common origin.
juce::Rectangle<int> VantorPopupWithContent::GetAllowedArea() const
{
    const auto area = m_trackedComponent != nullptr ? m_trackedComponent->getBounds() : getLocalBounds();
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return {};
    return juce::Rectangle<int>(area.getX() - kMarginLeft + kInset, area.getY() - kMarginTop + kInset,
                                juce::jmax(0, area.getWidth() + kMarginLeft + kMarginRight - 2 * kInset),
                                juce::jmax(0, area.getHeight() + kMarginTop + kMarginBottom - 2 * kInset));
}

// Takes off what the dialog adds around its content: with 864 allowed and a dialog 520 wide for
// content of 400, 744 is left. Before there is an area to fit in, the answer is no limit.
int VantorPopupWithContent::GetWidestContent() const
{
    const auto allowed = GetAllowedArea();
    if (allowed.isEmpty())
        return std::numeric_limits<int>::max();
    return juce::jmax(0, allowed.getWidth() - (m_dialog.getWidth() - m_contentWidth));
}

void VantorPopupWithContent::resized()
{
    const auto allowed = GetAllowedArea();
    if (allowed.isEmpty())
        return;

    const auto width = m_dialog.getWidth(), height = m_dialog.getHeight();
    // An open dialog keeps its place and is merely clamped; a closed one is centred for its next
    // opening.
    auto target = m_dialog.getPosition();
    if (!(bool)m_shown.getValue())
        target = {allowed.getX() + allowed.getWidth() / 2 - width / 2,
                  allowed.getY() + allowed.getHeight() / 2 - height / 2};

    // A dialog too big for the area is not moved, as no position would satisfy both edges.
    if (allowed.getWidth() >= width && allowed.getHeight() >= height)
    {
        const auto x = juce::jmax(allowed.getX(), juce::jmin(target.x, allowed.getRight() - width));
        const auto y = juce::jmax(allowed.getY(), juce::jmin(target.y, allowed.getBottom() - height));
        m_dialog.setTopLeftPosition(x, y);
    }

    m_dialog.m_dragLimits = allowed;
}

void VantorPopupWithContent::parentSizeChanged()
{
    // The host grows and shrinks with the window: a cover of its old size would cut the panel,
    // placed in the larger area it follows, off at the old edges, and clicks beyond them would
    // miss it.
    if (auto* host = getParentComponent())
        setBounds(host->getLocalBounds());
}

void VantorPopupWithContent::componentMovedOrResized(juce::Component& component, bool, bool)
{
    if (&component == m_trackedComponent)
        resized();
}

// The component is not owned: clear it with nullptr before it is deleted, since the next call here
// and the destructor still use the pointer. The dialog is not moved until the next resized().
void VantorPopupWithContent::SetTrackedComponent(juce::Component* tracked)
{
    if (m_trackedComponent != nullptr)
        m_trackedComponent->removeComponentListener(this);
    m_trackedComponent = tracked;
    if (m_trackedComponent != nullptr)
        m_trackedComponent->addComponentListener(this);
}

void VantorPopupWithContent::ReferShownValueTo(const juce::Value& source)
{
    // The order matters: the dialog is given m_shown after it refers to the source, so both end up
    // on the source. valueChanged() can show the popup but not hide it, so a source that is false
    // is applied here.
    m_shown.referTo(source);
    m_dialog.ReferShownValueTo(m_shown);
    setVisible((bool)m_shown.getValue());
}

void VantorPopupWithContent::valueChanged(juce::Value& value)
{
    // Closing is the dialog's: its fade ends by hiding the popup.
    if (value.refersToSameSourceAs(m_shown) && (bool)value.getValue())
        setVisible(true);
}

// Presses arrive from the cover and, through the listener, from the dialog itself; the latter must
// not close it.
void VantorPopupWithContent::mouseDown(const juce::MouseEvent& e)
{
    if (e.mods.isLeftButtonDown() && e.eventComponent != &m_dialog)
        m_shown = false;
}

// The content is held as a plain component, so the cast finds out whether it has bindings; null
// content is skipped too. m_registered is not touched: whoever calls this records it with
// SetRegistered(), and the destructor relies on that.
void VantorPopupWithContent::RegisterChildren() const
{
    VantorOrvo::ContentContainer::RegisterChildren();
    if (auto* container = dynamic_cast<VantorOrvo::ContentContainer*>(m_content.get()))
        container->RegisterChildren();
}

void VantorPopupWithContent::DeregisterChildren() const
{
    VantorOrvo::ContentContainer::DeregisterChildren();
    if (auto* container = dynamic_cast<VantorOrvo::ContentContainer*>(m_content.get()))
        container->DeregisterChildren();
}
