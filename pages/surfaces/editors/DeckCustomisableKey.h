#pragma once

#include "DeckConfigRowBase.h"
#include "PacketListener.h"
#include "PageContext.h"
#include "Popover.h"
#include "VantorColourPaletteButton.h"
#include "VantorOrvoLabel.h"
#include "VantorOrvoVmPath.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class CommsManager;

/** One assignable key of a fader surface: its name, what it does (the DAW
    command or keyboard macro the core names for it), its editable short label
    and, where the key's LED colour can be chosen, a colour button. A left press
    on the function label opens the shared key editor for this key while the
    core lets the key's function be changed. */
class DeckCustomisableKey : public DeckConfigRowBase, public PacketListener, public juce::Label::Listener
{
public:
    /** `keyPath` is the key's node (a "CustomKeys[i]" below its group);
        the context lends the comms manager, the fonts and the key editor. The key's two function
        validity leaves are subscribed at once and for the key's whole life. */
    DeckCustomisableKey(const VantorOrvoVmPath& keyPath, Vantor::TooltipManager& tooltipManager,
                        const juce::String& keyName, bool hasColour, const VantorOrvo::PageContext& context);
    ~DeckCustomisableKey() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    void ProcessPayload(const TargetedPayload& payload) override;
    void labelTextChanged(juce::Label* label) override;
    void editorShown(juce::Label* label, juce::TextEditor& editor) override;
    void editorHidden(juce::Label* label, juce::TextEditor& editor) override;

    /** Keeps the characters a surface's display can show: Latin-1 without its
        control characters. */
    static juce::String FilterISO_IEC_8859_1(juce::TextEditor& editor, const juce::String& newText);

    const VantorOrvoVmPath& GetKeyPath() const noexcept { return m_keyPath; }
    juce::Label& GetNameLabel() noexcept { return m_nameLabel; }
    VantorOrvoLabel& GetFunctionLabel() noexcept { return *m_functionLabel; }
    VantorOrvoLabel& GetCustomNameLabel() noexcept { return *m_customNameLabel; }
    VantorColourPaletteButton* GetColourButton() const noexcept { return m_colourButton.get(); }
    Vantor::Popover* GetPalettePopover() const noexcept { return m_palettePopover.getComponent(); }
    int GetFunctionSelectionInputValidity() const noexcept { return m_functionSelectionInputValidity; }

    static constexpr const char* kFunctionLabelName = "DAW COMMAND / KEYBOARD MACRO";
    static constexpr const char* kCustomNameLabelName = "LABEL";

private:
    juce::Label m_nameLabel;
    std::unique_ptr<VantorOrvoLabel> m_functionLabel;
    std::unique_ptr<VantorOrvoLabel> m_customNameLabel;
    std::unique_ptr<juce::Drawable> m_pencil;
    std::unique_ptr<juce::Drawable> m_pencilHighlighted;
    std::unique_ptr<VantorColourPaletteButton> m_colourButton;
    juce::Component::SafePointer<Vantor::Popover> m_palettePopover;
    juce::int64 m_inputValidTarget = 0;
    juce::int64 m_outputValidTarget = 0;
    int m_functionSelectionInputValidity = 0;
    VantorOrvoVmPath m_keyPath;
    bool m_paletteAttached = false;
    CommsManager* m_commsManager = nullptr;
    CommandSelectionViewContainer* m_keyEditor = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DeckCustomisableKey)
};
