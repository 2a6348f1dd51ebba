#pragma once

#include "CoreEnumAdapter.h"
#include "PageContext.h"
#include "Popover.h"
#include "PropertyTypes.pb.h"
#include "TooltipManager.h"
#include "VantorColourPalette.h"
#include "VantorOrvoBaseWidget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** A small button filled with the LED colour of a "Colour" node of the core. It
    offers the colours the core declares valid to a palette popover and sends the
    one picked, showing it at once and then following the core's answer. */
class VantorColourPaletteButton : public juce::Button,
                                  public VantorColourPalette::RequestsColour,
                                  public VantorColourPalette::HasDisplayInfo,
                                  public VantorOrvoBaseWidget
{
public:
    using LedColourType = Vantor::ZelProperties::LedColourType;
    using ColourAdapter =
        Vantor::CoreEnumAdapter<LedColourType, Vantor::ZelProperties::ZelProperty_LedColourType,
                                Vantor::ZelProperties::ZelPropertyEnumArray_LedColourType>;

    /** `path` is the colour node; `defaultColour` is shown for "not set" (transparent
        black: the mapper's colour of "not set"). The value, valid values and names are subscribed at once
        and for the button's whole life. */
    VantorColourPaletteButton(const VantorOrvoVmPath& path, bool followOutputValidity,
                              juce::Colour defaultColour, const VantorOrvo::PageContext& context);
    /** Closes an attached palette that is still open, so it neither stays modal
        nor reaches this button after it is gone. */
    ~VantorColourPaletteButton() override;

    void enablementChanged() override;
    void paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                     bool shouldDrawButtonAsDown) override;

    void InputValidityChangedInternal() override;
    void OutputValidityChangedInternal() override;
    void OnColourSelected(const juce::Colour& colour) override;
    juce::Array<std::pair<juce::Colour, juce::String>> GetDisplayInfo() override;

    /** Gives the button its palette: a popover of the manager, opened by a left
        click on the button, modal while shown, placed anew on every show, with a
        palette that this button fills and that is refreshed on every click. The
        popover goes into `parent`; without one, into the root component of the
        button's window (looked up again at each click, so a button laid out
        before its page joined the window still opens its palette there).
        Returns the popover, which the manager owns. */
    Vantor::Popover* AttachPalette(Vantor::TooltipManager& tooltipManager, juce::Component* parent,
                                   int numColumns, int cellSize, int spacing);

    /** Where popovers of a component float: the content of its window, or its
        outermost ancestor when it is not in a window. */
    static juce::Component& FindRootComponent(juce::Component& component);

    juce::Colour GetDisplayedColour() const noexcept { return m_displayedColour; }
    juce::Colour GetDefaultColour() const noexcept { return m_defaultColour; }
    const ColourAdapter& GetAdapter() const noexcept { return *m_adapter; }
    Vantor::Popover* GetPalettePopover() const noexcept { return m_palettePopover.getComponent(); }

private:
    void OnValueFromCore(LedColourType value);

    const VantorOrvoStyleManager& m_styles;
    juce::Colour m_displayedColour{0x00000000};
    juce::Colour m_defaultColour;
    std::unique_ptr<ColourAdapter> m_adapter;
    bool m_followOutputValidity = false;
    juce::Component::SafePointer<Vantor::Popover> m_palettePopover;
    bool m_paletteFollowsRoot = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantorColourPaletteButton)
};
