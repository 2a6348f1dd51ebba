/*
 * Shows one LED colour of the core as a filled button and lets the user replace it from a palette
 * popover. A core value reaches OnValueFromCore through the adapter and is mapped to a screen
 * colour; a pick comes back through OnColourSelected, is mapped the other way and sent. The
 * adapter's last valid values and names feed GetDisplayInfo when the palette is attached and again
 * on a click. The palette keeps a raw pointer to this button, so the destructor cuts that link.
 */
#include "VantorColourPaletteButton.h"

#include "LedColourMapper.h"
#include "VantorOrvoCommsManager.h"
#include "VarnixGUICommon.h"

namespace
{
namespace zp = Vantor::ZelProperties;
using Mapper = Vantor::LedColourMapper;
} // namespace

VantorColourPaletteButton::VantorColourPaletteButton(const VantorOrvoVmPath& path, bool followOutputValidity,
                                                     juce::Colour defaultColour,
                                                     const VantorOrvo::PageContext& context)
    : juce::Button("COLOUR"), VantorOrvoBaseWidget(&context.commsManager, path, true),
      m_styles(context.styleManager), m_defaultColour(defaultColour),
      m_followOutputValidity(followOutputValidity)
{
    // The adapter keeps the valid values and names itself; only the value needs handling here.
    m_adapter = std::make_unique<ColourAdapter>(
        path, [](const juce::Array<LedColourType>&) {},
        [this](LedColourType value) { OnValueFromCore(value); }, [](const juce::StringArray&) {},
        m_commsManager);

    setWantsKeyboardFocus(false);
    setRepaintsOnMouseActivity(true);
    setMouseCursor(juce::MouseCursor::PointingHandCursor);

    // Nothing can be chosen until the core says the colour may be changed.
    InputValidityChangedInternal();
}

VantorColourPaletteButton::~VantorColourPaletteButton()
{
    // The SafePointer is null once the popover has been deleted by its manager, and then there is
    // nothing left to detach.
    if (auto* popover = m_palettePopover.getComponent())
    {
        if (auto* palette = dynamic_cast<VantorColourPalette*>(popover->GetContent()))
            palette->SetRequester(nullptr);
        // The false argument also finds the popover when another modal component lies on top of
        // it.
        if (popover->isCurrentlyModal(false))
            popover->exitModalState(0);
        popover->Hide();
    }
    m_commsManager->UnregisterForNotifications(this);
}

void VantorColourPaletteButton::OnValueFromCore(LedColourType value)
{
    // A default of 0x00000000 means that none was given. With a default of 0xffff0000, "not set"
    // shows red; with 0x00000000 it shows the mapper's own colour for "not set".
    if (value != zp::LedColourType_NotSet)
        m_displayedColour = Mapper::GetJuceColourFromLedColour(value);
    else if (m_defaultColour != juce::Colour(0x00000000))
        m_displayedColour = m_defaultColour;
    else
        m_displayedColour = Mapper::GetJuceColourFromLedColour(zp::LedColourType_NotSet);
    repaint();
}

void VantorColourPaletteButton::enablementChanged()
{
    setMouseCursor(isEnabled() ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    // The base handler refreshes the button state and repaints, which is what makes paintButton
    // switch to or from the disabled fill.
    juce::Button::enablementChanged();
}

void VantorColourPaletteButton::paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                                            bool shouldDrawButtonAsDown)
{
    const auto fill = isEnabled() ? m_displayedColour : VarnixGUICommon::kSettingsLabelBackground;
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    const auto box = [](float x, float y, float width, float height)
    { return juce::Rectangle<float>(x, y, juce::jmax(0.0f, width), juce::jmax(0.0f, height)); };

    g.setColour(fill);
    if (shouldDrawButtonAsHighlighted || shouldDrawButtonAsDown)
    {
        // Strokes are centred on their path, so the white outline at 0.5 covers pixel 0 to 1, the
        // black one at 1.5 covers 1 to 2, and the fill starts at 2. At a width of 3 the fill would
        // be -1 wide, which box turns into 0.
        g.fillRoundedRectangle(box(2.0f, 2.0f, w - 4.0f, h - 4.0f), 3.0f);
        g.setColour(juce::Colours::black);
        g.drawRoundedRectangle(box(1.5f, 1.5f, w - 3.0f, h - 3.0f), 2.0f, 1.0f);
        g.setColour(juce::Colours::white);
        g.drawRoundedRectangle(box(0.5f, 0.5f, w - 1.0f, h - 1.0f), 3.0f, 1.0f);
    }
    else
    {
        g.fillRoundedRectangle(box(0.0f, 0.0f, w, h), 3.0f);
    }
}

void VantorColourPaletteButton::InputValidityChangedInternal()
{
    setEnabled(IsInputValid());
}

void VantorColourPaletteButton::OutputValidityChangedInternal()
{
    if (m_followOutputValidity)
        setVisible(IsOutputValid());
}

void VantorColourPaletteButton::OnColourSelected(const juce::Colour& colour)
{
    m_displayedColour = colour;
    repaint();
    m_adapter->SendNewValueToCore(Mapper::GetLedColourFromJuceColour(colour));
}

juce::Array<std::pair<juce::Colour, juce::String>> VantorColourPaletteButton::GetDisplayInfo()
{
    juce::Array<std::pair<juce::Colour, juce::String>> offered;
    const auto& values = m_adapter->GetLastValidValues();
    const auto& names = m_adapter->GetLastNames();
    // Values and names are matched by index, so a value without a name makes the whole list
    // unusable: 5 values with 4 names offer nothing. Surplus names do no harm.
    if (values.isEmpty() || names.size() < values.size())
        return offered;

    for (int i = 0; i < values.size(); ++i)
        if (values[i] != zp::Black)
            offered.add({Mapper::GetJuceColourFromLedColour(values[i]), names[i]});
    return offered;
}

juce::Component& VantorColourPaletteButton::FindRootComponent(juce::Component& component)
{
    // A component without a parent is its own top level, so the result can be the component
    // itself. A window without content is returned as it stands.
    auto* top = component.getTopLevelComponent();
    if (auto* window = dynamic_cast<juce::ResizableWindow*>(top))
        if (auto* content = window->getContentComponent())
            return *content;
    return *top;
}

Vantor::Popover* VantorColourPaletteButton::AttachPalette(Vantor::TooltipManager& tooltipManager,
                                                          juce::Component* parent, int numColumns,
                                                          int cellSize, int spacing)
{
    auto palette = std::make_unique<VantorColourPalette>(numColumns, cellSize, spacing, m_styles);
    palette->UpdateDisplayInfo(this);
    palette->SetRequester(this);

    m_paletteFollowsRoot = parent == nullptr;
    auto& host = parent != nullptr ? *parent : FindRootComponent(*this);
    auto* popover =
        tooltipManager.AddPopover(*this, std::move(palette), host, Vantor::Popover::Position::Below);
    popover->SetArrowSize(10);
    popover->m_triggerMode = Vantor::Popover::TriggerMode::Click;
    popover->m_isModal = true;
    popover->m_followAnchor = true;
    popover->m_isPlaced = false;
    m_palettePopover = popover;

    // The click comes before the popover sees the mouse-up that opens it, so
    // the palette offers what the core allows right now.
    onClick = [this]
    {
        auto* shown = m_palettePopover.getComponent();
        if (shown == nullptr)
            return;
        if (m_paletteFollowsRoot)
        {
            auto& root = FindRootComponent(*this);
            // An unparented button is its own root, and the popover must not become a child of its
            // own anchor. Otherwise addChildComponent moves the popover out of its former parent
            // without making it visible.
            if (shown->getParentComponent() != &root && &root != this)
                root.addChildComponent(shown);
        }
        if (auto* shownPalette = dynamic_cast<VantorColourPalette*>(shown->GetContent()))
            shownPalette->UpdateDisplayInfo(this);
    };
    return popover;
}
