#pragma once

#include "DeckConfigRowBase.h"
#include "PageContext.h"
#include "PropertyTypes.pb.h"
#include "VantorColourPaletteButton.h"
#include "VantorCommsNumericLabel.h"
#include "VantorOrvoLabel.h"

#include <functional>
#include <memory>
#include <vector>

class CommsManager;

/** What the MIDI CC rows and the program change rows share: a name label and then fixed
    columns, each a number, a text label or an LED colour bound below the row's path. The
    numbers are -1 while not set and shown empty then; the row scrolls itself into view when one
    of its labels opens its editor and tints its text label while that is being edited. */
class MidiRowBase : public DeckConfigRowBase, public juce::Label::Listener
{
public:
    using NumberLabel = VantorCommsNumericLabel<int, Vantor::ZelProperties::ZelProperty_Int32>;
    using TextToNumber = std::function<int(const juce::String&)>;

    static constexpr int kNameWidth = 80;
    static constexpr int kColumnGap = 10;
    static constexpr int kNumberWidth = 70;
    static constexpr int kColourWidth = 55;
    static constexpr int kVerticalInset = 5;

    /** Empty text is "not set" (-1); any other text its leading digits (saturating). */
    static int NumberOrUnset(const juce::String& text);
    /** As `NumberOrUnset`, and 0 or less is "not set" too: MIDI channels count from 1. */
    static int ChannelOrUnset(const juce::String& text);
    /** `newInput` as the surface's display can show it: Latin-1 without control characters, as the
        key labels take it. */
    static juce::String KeepLatin1(juce::TextEditor& editor, const juce::String& newInput);

    ~MidiRowBase() override;

    void resized() override;
    void labelTextChanged(juce::Label* label) override;
    void editorShown(juce::Label* label, juce::TextEditor& editor) override;
    void editorHidden(juce::Label* label, juce::TextEditor& editor) override;

    const VantorOrvoVmPath& GetRowPath() const noexcept { return m_rowPath; }
    juce::Label& GetNameLabel() noexcept { return m_nameLabel; }
    VantorOrvoLabel* GetTextLabel() const noexcept { return m_textLabel.get(); }
    VantorColourPaletteButton* GetColourButton() const noexcept { return m_colourButton.get(); }
    Vantor::Popover* GetPalettePopover() const noexcept { return m_palettePopover; }
    /** The number label on the column path, or null. */
    NumberLabel* FindNumberLabel(const juce::String& columnPath) const;

protected:
    /** The controls reach the core through the context's comms manager. */
    MidiRowBase(const VantorOrvoVmPath& rowPath, Vantor::TooltipManager& tooltipManager,
                const juce::String& name, const VantorOrvo::PageContext& context);

    void AddNumberColumn(const juce::String& columnPath, const juce::String& caption,
                         TextToNumber textToNumber);
    void AddTextColumn(int width);
    void AddColourColumn();

private:
    void AddColumn(juce::Component& control, int width);

    CommsManager* m_commsManager;
    VantorOrvo::PageContext m_context; // lent on to the colour column's button
    juce::Font m_font;
    juce::Label m_nameLabel;
    std::vector<std::unique_ptr<NumberLabel>> m_numberLabels;
    std::unique_ptr<VantorOrvoLabel> m_textLabel;
    std::unique_ptr<VantorColourPaletteButton> m_colourButton;
    std::vector<int> m_widths; // by column, in column order
    Vantor::Popover* m_palettePopover = nullptr;
    VantorOrvoVmPath m_rowPath;
    bool m_paletteAttached = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MidiRowBase)
};
