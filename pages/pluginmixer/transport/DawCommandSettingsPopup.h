#pragma once

#include "CommsTextButton.h"
#include "ContentContainer.h"
#include "PageContext.h"
#include "TooltipManager.h"
#include "VantorColourPaletteButton.h"
#include "VantorDropDownStringList.h"
#include "VantorOrvoLabel.h"
#include "VantorOrvoVmPath.h"
#include "VarnixDropDownLookAndFeel.h"

#include <functional>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

/** The content of the "DAW Commands" popup: one row per DAW-command key with
    the command it runs, its label, its colour and an icon that returns the key
    to its defaults, and a "Reset" button that, once confirmed, returns all
    eight keys to their defaults. Every control is bound below the page path;
    the popup itself keeps nothing. */
class DawCommandSettingsPopup : public VantorOrvo::ContentContainer, public juce::Label::Listener
{
public:
    static constexpr int kNumKeys = 8;

    DawCommandSettingsPopup(const VantorOrvoVmPath& pagePath, const VantorOrvo::PageContext& context);
    ~DawCommandSettingsPopup() override;

    /** Lays out the grid; the first layout also gives each colour button its
        palette, which the button refills with the colours the core allows
        whenever it is clicked. */
    void resized() override;

    void labelTextChanged(juce::Label*) override {}
    /** Puts the custom label's editor over the label, in the label's justification. */
    void editorShown(juce::Label* label, juce::TextEditor& editor) override;
    void editorHidden(juce::Label*, juce::TextEditor&) override {}

    VantorDropDownStringList& GetCommandDropDown(int index) const { return *m_commandDropDowns[index]; }
    VantorOrvoLabel& GetCustomLabel(int index) const { return *m_customLabels[index]; }
    VantorColourPaletteButton& GetColourButton(int index) const { return *m_colourButtons[index]; }
    juce::DrawableButton& GetResetIcon(int index) const { return *m_resetIcons[index]; }
    juce::Label& GetRowLabel(int index) const { return *m_rowLabels[index]; }
    VantorOrvo::CommsTextButton& GetResetAllButton() const { return *m_resetAllButton; }
    const juce::Array<Vantor::Popover*>& GetColourPopovers() const noexcept { return m_colourPopovers; }

private:
    void ConfirmResetAll(std::function<void()> sendAction);

    VantorOrvoVmPath m_pagePath;
    CommsManager& m_comms;
    Vantor::MessageBoxes& m_messageBoxes;
    Vantor::TooltipManager m_tooltipManager;
    juce::Font m_font;
    juce::Label m_commandHeader;
    juce::Label m_labelHeader;
    juce::Label m_colourHeader;
    juce::OwnedArray<juce::Label> m_rowLabels;
    juce::OwnedArray<VantorDropDownStringList> m_commandDropDowns;
    juce::OwnedArray<VantorOrvoLabel> m_customLabels;
    juce::OwnedArray<VantorColourPaletteButton> m_colourButtons;
    juce::OwnedArray<juce::DrawableButton> m_resetIcons;
    juce::Array<Vantor::Popover*> m_colourPopovers;
    juce::Label m_resetAllCaption;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_resetAllButton;
    VarnixDropDownLookAndFeel m_dropDownLook;
    bool m_popoversAttached = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DawCommandSettingsPopup)
};
