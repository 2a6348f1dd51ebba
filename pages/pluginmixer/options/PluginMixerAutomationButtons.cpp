/*
 * Draws and wires six automation-mode buttons in a three by two grid. The constructor makes them
 * from one table, and each button's colour transform turns a mapped LED colour into the lit and
 * unlit colours that the shared look then paints as a square. A separate flag from the core drives
 * the visibility of the whole group through valueChanged. The look belongs to the group, so the
 * destructor detaches it and deletes the buttons before the members go.
 */
#include "PluginMixerAutomationButtons.h"

#include "FontNames.h"
#include "PageOptionsConstants.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixLookAndFeel.h"

namespace
{
struct Mode
{
    const char* text;
    const char* leaf;
};
// The order here is both the index for GetButton and the order in which the grid fills its cells:
// OFF, READ, WRITE on the first row, TRIM, LATCH, TOUCH on the second.
const Mode kModes[PluginMixerAutomationButtons::kNumButtons] = {
    {"OFF", "AutomationOff"},   {"READ", "AutomationRead"},   {"WRITE", "AutomationWrite"},
    {"TRIM", "AutomationTrim"}, {"LATCH", "AutomationLatch"}, {"TOUCH", "AutomationTouch"},
};

constexpr int kGap = 4;
constexpr int kSquareTop = 3;
constexpr int kLabelHeight = 9;
constexpr float kSquareCorner = 2.0f;

// The cast drops the fraction: 200 times 0.5263158 is 105.26 and gives 105. Factors between 0 and
// 1 keep the result within a byte.
juce::uint8 Scaled(juce::uint8 part, double factor)
{
    return static_cast<juce::uint8>(part * factor);
}

/** One sixth of the way to white: how a square shows the pointer over it. */
juce::Colour Lightened(juce::Colour c)
{
    // Works on the distance to white, so 255 stays 255 and 0 becomes 42 (255 minus 212.5, fraction
    // dropped).
    const auto lighten = [](juce::uint8 part)
    { return static_cast<juce::uint8>(255 - (255 - part) * 0.8333333); };
    return juce::Colour::fromRGBA(lighten(c.getRed()), lighten(c.getGreen()), lighten(c.getBlue()),
                                  c.getAlpha());
}
} // namespace

PluginMixerAutomationButtons::AutomationButtonLookAndFeel::AutomationButtonLookAndFeel(
    const VantorOrvoStyleManager& styles)
    : m_font(styles.GetFont(VantorOrvo::FontNames::LatoRegular).withPointHeight(8.0f))
{
    // These are the colours a button falls back on while it has none of its own; the colour
    // transform set in the group's constructor later gives each button its two square colours.
    for (auto id : {juce::TextButton::textColourOffId, juce::TextButton::textColourOnId,
                    juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId})
        setColour(id, PageOptionsConstants::DefaultTextColour);
}

juce::Rectangle<int> PluginMixerAutomationButtons::AutomationButtonLookAndFeel::GetSquare(int width,
                                                                                          int height)
{
    // A button too low for a square shows only its label.
    const auto side = juce::jmax(0, juce::jmax(height, 10) - 16);
    // The 16 pixels held back are the 3 above the square, the 9 of the label and 4 between them. A
    // button 34 high and 60 wide gets a square of 18 at x 21, y 3; at a height of 16 or less the
    // side is 0.
    return {(width - side) / 2, kSquareTop, side, side};
}

void PluginMixerAutomationButtons::AutomationButtonLookAndFeel::drawButtonBackground(
    juce::Graphics& g, juce::Button& button, const juce::Colour& colour, bool shouldDrawButtonAsHighlighted,
    bool shouldDrawButtonAsDown)
{
    const auto square = GetSquare(button.getWidth(), button.getHeight());
    auto c = colour;
    const bool enabled = button.isEnabled();
    // Disabled squares are drawn at half opacity, so an alpha of 200 becomes 100.
    if (!enabled)
        c = c.withAlpha(static_cast<juce::uint8>(juce::jmin(255, juce::roundToInt(c.getAlpha() * 0.5))));

    // Only an enabled button that is not held down casts a shadow or lightens under the pointer.
    // The shadow is drawn first so that the square's fill covers its middle.
    if (enabled && !shouldDrawButtonAsDown)
    {
        if (shouldDrawButtonAsHighlighted)
            c = Lightened(c);
        if (!square.isEmpty())
            m_shadow.drawForRectangle(g, square);
    }

    if (square.isEmpty())
        return;
    g.setColour(c);
    g.fillRoundedRectangle(square.toFloat(), kSquareCorner);
}

juce::Font PluginMixerAutomationButtons::AutomationButtonLookAndFeel::getTextButtonFont(juce::TextButton&,
                                                                                        int)
{
    return m_font;
}

void PluginMixerAutomationButtons::AutomationButtonLookAndFeel::drawButtonText(juce::Graphics& g,
                                                                               juce::TextButton& button, bool,
                                                                               bool)
{
    // A label wider than its third of the row ("TOUCH") is narrowed, or set smaller, rather than
    // losing its last letters.
    const auto height = juce::jmin(button.getHeight(), kLabelHeight);
    g.setColour(button.findColour(button.getToggleState() ? juce::TextButton::textColourOnId
                                                          : juce::TextButton::textColourOffId));
    // The label takes the bottom strip, at most 9 pixels high: on a button 34 high it runs from y
    // 25 to 34, clear of the square that ends at 21.
    VarnixLookAndFeel::FitCaption(
        button.getButtonText(), getTextButtonFont(button, height),
        juce::Rectangle<int>(0, button.getHeight() - height, button.getWidth(), height).toFloat(),
        juce::Justification::centred)
        .draw(g);
}

// Cuts the saturation to 40 percent first, then darkens each channel and keeps the alpha. White
// has no saturation to lose and becomes 134 in each channel (255 times 0.5263158, fraction
// dropped).
juce::Colour PluginMixerAutomationButtons::UnlitColourFor(juce::Colour lit)
{
    const auto pale = lit.withMultipliedSaturation(0.4f);
    constexpr double kDarken = 0.5263158; // ten nineteenths
    return juce::Colour::fromRGBA(Scaled(pale.getRed(), kDarken), Scaled(pale.getGreen(), kDarken),
                                  Scaled(pale.getBlue(), kDarken), pale.getAlpha());
}

PluginMixerAutomationButtons::PluginMixerAutomationButtons(const VantorOrvoVmPath& path,
                                                           CommsManager& commsManager,
                                                           const VantorOrvoStyleManager& styles)
    : m_look(styles), m_activeFlag(commsManager, path.Extend("AutomationSectionActive.BoolLedState"), false)
{
    // Set on the group rather than on each button: a JUCE component without a look of its own uses
    // its parent's.
    setLookAndFeel(&m_look);

    m_activeFlag.m_value.addListener(this);
    // Adding a listener does not call it, so the flag's present value is applied by hand; later
    // changes come through valueChanged.
    setVisible(static_cast<bool>(m_activeFlag.m_value.getValue()));

    for (const auto& mode : kModes)
        m_buttons.add(std::make_unique<VantorOrvo::CommsTextButton>(&commsManager, path.Extend(mode.leaf),
                                                                    mode.text, true, false, true));

    using Track = juce::Grid::TrackInfo;
    m_grid.templateColumns = {Track(juce::Grid::Fr(1)), Track(juce::Grid::Fr(1)), Track(juce::Grid::Fr(1))};
    m_grid.templateRows = {Track(juce::Grid::Fr(1)), Track(juce::Grid::Fr(1))};
    m_grid.columnGap = juce::Grid::Px(kGap);
    m_grid.rowGap = juce::Grid::Px(kGap);

    for (auto* button : m_buttons)
    {
        // Stores both colours on the button, so a change between lit and unlit needs no new colour
        // report. The captured pointer is to the button that holds the lambda, so it cannot
        // outlive its target.
        button->m_colourTransform = [button](VantorOrvo::CommsTextButton::LedColourType, juce::Colour mapped)
        {
            button->setColour(juce::TextButton::buttonOnColourId, mapped);
            button->setColour(juce::TextButton::buttonColourId, UnlitColourFor(mapped));
            button->repaint();
            return mapped;
        };
        // Bound after the transform is in place, so that a colour payload handled through this
        // binding finds it set.
        button->AddBinding("MainColour", [button](const TargetedPayload& payload)
                           { button->HandleLedColourPayload(payload); });
        button->setVisible(true);
        addAndMakeVisible(*button);
        m_grid.items.add(juce::GridItem(*button));
    }
}

PluginMixerAutomationButtons::~PluginMixerAutomationButtons()
{
    m_activeFlag.m_value.removeListener(this);
    // No button may refer to the look while it goes.
    setLookAndFeel(nullptr);
    // Deletes the buttons now, while the flag and the look still exist. Counting down keeps the
    // remaining indices valid as entries are removed.
    for (int i = m_buttons.size(); --i >= 0;)
        m_buttons.remove(i);
}

void PluginMixerAutomationButtons::resized()
{
    m_grid.performLayout(getLocalBounds());
}

void PluginMixerAutomationButtons::valueChanged(juce::Value& value)
{
    // JUCE may hand a listener a copy of the Value, so the underlying source is compared and not
    // the object's address.
    if (value.refersToSameSourceAs(m_activeFlag.m_value))
        setVisible(static_cast<bool>(value.getValue()));
}
