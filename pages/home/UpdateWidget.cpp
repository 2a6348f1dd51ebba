/*
 * Shows a label above a button and, while the button is hidden, paints a progress bar in the
 * button's bounds. The button is therefore laid out even when invisible. Colour and progress are
 * stored in the widget and read again by paint(), so their setters end in a repaint.
 */
#include "UpdateWidget.h"

#include "FontNames.h"
#include "VantorOrvoStyleManager.h"

namespace
{
juce::Font WidgetFont(const VantorOrvoStyleManager& styles)
{
    return styles.GetFont(VantorOrvo::FontNames::LatoBold).withPointHeight(12.0f);
}
} // namespace

UpdateWidget::UpdateWidget(const VantorOrvoStyleManager& styles, juce::Colour colour,
                           const juce::String& labelText, const juce::String& buttonText)
    : m_buttonLook(colour), m_colour(colour), m_font(WidgetFont(styles))
{
    SetupLabel(labelText);

    auto button = std::make_unique<juce::TextButton>(buttonText);
    button->setClickingTogglesState(false);
    SetButton(std::move(button));
}

UpdateWidget::~UpdateWidget()
{
    if (m_button != nullptr)
        m_button->setLookAndFeel(nullptr);
}

void UpdateWidget::SetupLabel(const juce::String& text)
{
    m_label.setText(text, juce::dontSendNotification);
    m_label.setFont(m_font);
    m_label.setBorderSize(juce::BorderSize<int>(0));
    m_label.setColour(juce::Label::textColourId, m_colour);
    m_label.setJustificationType(juce::Justification::centredBottom);
    m_label.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(m_label);
}

// Takes ownership of the button, which must not be null. The old one is removed and loses its look
// before the assignment destroys it. The widget's size has not changed, so resized() is called by
// hand to give the new button its bounds.
void UpdateWidget::SetButton(std::unique_ptr<juce::TextButton> button)
{
    if (m_button != nullptr)
    {
        removeChildComponent(m_button.get());
        m_button->setLookAndFeel(nullptr);
    }
    m_button = std::move(button);
    m_button->setLookAndFeel(&m_buttonLook);
    m_button->setMouseCursor(juce::MouseCursor::PointingHandCursor);
    m_button->setColour(juce::TextButton::buttonColourId, m_colour);
    m_button->setColour(juce::TextButton::buttonOnColourId, m_colour);
    addAndMakeVisible(*m_button);
    resized();
}

void UpdateWidget::SetColour(juce::Colour colour)
{
    m_colour = colour;
    m_button->setColour(juce::TextButton::buttonColourId, colour);
    m_button->setColour(juce::TextButton::buttonOnColourId, colour);
    m_label.setColour(juce::Label::textColourId, colour);
    repaint();
}

// Stored without a limit; paint() and GetProgressText() apply the range of 0 to 100.
void UpdateWidget::SetProgress(int percent)
{
    m_progress = percent;
    repaint();
}

bool UpdateWidget::GetIsMouseOver() const
{
    // The framework's own rule: a pointer over the widget or a child of it
    // counts while it is pressed or when it is not a touch.
    return isMouseOver(true);
}

// A custom formatter, when set, receives the limited value; otherwise 42 becomes "42%".
juce::String UpdateWidget::GetProgressText(int percent) const
{
    percent = juce::jlimit(0, 100, percent);
    return m_progressText ? m_progressText(percent) : juce::String(percent) + "%";
}

void UpdateWidget::paint(juce::Graphics& g)
{
    if (m_button->isVisible())
        return;

    const auto bar = m_button->getBounds().toFloat();
    const auto percent = juce::jlimit(0, 100, m_progress);

    // The fill uses half the colour's alpha, so 255 becomes 128, and stays 1.5 inside the outline:
    // at 50 percent a bar 203 wide is filled for 0.5 * 200 = 100.
    g.setColour(m_colour.withAlpha(static_cast<juce::uint8>(juce::roundToInt(m_colour.getAlpha() * 0.5f))));
    g.fillRect(bar.getX() + 1.5f, bar.getY() + 1.5f,
               (static_cast<float>(percent) / 100.0f) * juce::jmax(0.0f, bar.getWidth() - 3.0f),
               juce::jmax(0.0f, bar.getHeight() - 3.0f));

    // Text and outline come after the fill so that they lie on top of it.
    g.setColour(m_colour);
    g.setFont(m_buttonLook.m_font);
    g.drawText(GetProgressText(percent), m_button->getBounds(), juce::Justification::centred, true);
    g.drawRoundedRectangle(bar, kCornerRadius, static_cast<float>(kOutlineThickness));
}

// Works upwards from the bottom: margin, button, margin, and the label takes what is left. Each
// jmin keeps the remainder from going negative, so as the height shrinks the label gives way
// first, then the button. With a margin of 5 and a button height of 20, a height of 60 puts the
// button at y 35 and leaves the label 30.
void UpdateWidget::resized()
{
    const auto w = getWidth();
    auto remaining = getHeight() - juce::jmin(getHeight(), kMargin);
    const auto buttonHeight = juce::jmin(remaining, kButtonHeight);
    remaining -= buttonHeight;
    // Null until the first SetButton() call, so a resize before that places just the label.
    if (m_button != nullptr)
        m_button->setBounds(kSideInset, remaining, juce::jmax(0, w - 2 * kSideInset), buttonHeight);
    remaining -= juce::jmin(remaining, kMargin);
    m_label.setBounds(0, 0, w, remaining);
}
