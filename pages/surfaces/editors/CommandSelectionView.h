#pragma once

#include "CommsManager.h"
#include "ContentContainer.h"
#include "DawCommandListBoxModel.h"
#include "KeyStroke.h"
#include "KeyboardMacroView.h"
#include "NineSliceImage.h"
#include "OptionButtonLookAndFeel.h"
#include "PathSubscription.h"
#include "VantorOrvoLabel.h"
#include "VantorOrvoVmPath.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <unordered_map>

class DeckCustomisableKey;
class VantorOrvoStyleManager;

/** The key editor's panel: what one assignable surface key does (nothing, a
    DAW command from the page's list or a keyboard macro) and its short label,
    with arrows that step through the keys the settings content shows.

    The mode buttons only ask the core; the panel switches when the core
    answers with the key's new function. */
class CommandSelectionView : public VantorOrvo::ContentContainer,
                             public juce::Button::Listener,
                             public juce::Label::Listener
{
public:
    /** `comms` and `styles` must outlive the view. */
    CommandSelectionView(CommsManager& comms, const VantorOrvoStyleManager& styles);
    ~CommandSelectionView() override;

    /** Follows the page's command list and predefined shortcuts. An empty path
        drops everything the view follows below a page. */
    void SetPagePath(const VantorOrvoVmPath& pagePath);

    /** Points the editor at a key (null does nothing). */
    void ConfigureForKey(DeckCustomisableKey* key);

    /** The keys the arrows step through, in order. */
    void SetControlList(const juce::Array<DeckCustomisableKey*>& keys);

    /** Sends the macro, as the editor does whenever it is left. */
    void SendMacro() { m_macroView.SendKeypressData(); }

    /** The page the keys belong to is going: forgets the keys and drops every
        subscription (the key's and the page's). */
    void ReleaseKeysAndPage();

    /** Steps to the previous or next key of the list, wrapping at both ends. */
    void StepToKey(bool forward);

    DeckCustomisableKey* GetCurrentKey() const noexcept;
    const VantorOrvoVmPath& GetPagePath() const noexcept { return m_pagePath; }
    const VantorOrvoVmPath& GetKeyPath() const noexcept { return m_keyPath; }
    int GetFunction() const noexcept { return m_function; }

    // The parts, for the container and for tests.
    juce::TextButton& GetNoneButton() noexcept { return m_noneButton; }
    juce::TextButton& GetDawCommandButton() noexcept { return m_dawCommandButton; }
    juce::TextButton& GetKeyboardMacroButton() noexcept { return m_keyboardMacroButton; }
    juce::DrawableButton& GetPreviousArrow() noexcept { return m_previousArrow; }
    juce::DrawableButton& GetNextArrow() noexcept { return m_nextArrow; }
    juce::Label& GetUnitLabel() noexcept { return m_unitLabel; }
    juce::Label& GetTitleLabel() noexcept { return m_titleLabel; }
    juce::Label& GetKeyNameLabel() noexcept { return m_keyNameLabel; }
    juce::Label& GetCaptionLabel() noexcept { return m_captionLabel; }
    VantorOrvoLabel* GetShortLabel() const noexcept { return m_shortLabel.get(); }
    juce::ListBox& GetCommandList() noexcept { return m_commandList; }
    DawCommandListBoxModel& GetCommandListModel() noexcept { return m_commandListModel; }
    KeyboardMacroView& GetMacroView() noexcept { return m_macroView; }
    juce::TextButton& GetCloseButton() noexcept { return m_closeButton; }
    juce::ComboBox& GetShortcutDropDown() noexcept { return m_shortcutDropDown; }
    juce::TextButton& GetAddShortcutButton() noexcept { return m_addShortcutButton; }
    juce::Rectangle<int> GetPanelArea() const noexcept { return m_panelArea; }

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    void buttonClicked(juce::Button* button) override;
    void labelTextChanged(juce::Label*) override {}
    void editorShown(juce::Label* label, juce::TextEditor& editor) override;

    static constexpr int kWidth = 790;
    static constexpr int kHeight = 620;
    /** A drop-down item is built for each shortcut of a key: more than any key holds. */
    static constexpr int kMaxShortcuts = 100;

private:
    void ProcessFunction(const TargetedPayload& payload);
    void ProcessShortcuts(const TargetedPayload& payload);
    void ReplaceShortLabel();
    void Close();

    CommsManager& m_comms;
    const VantorOrvoStyleManager& m_styles;
    OptionButtonLookAndFeel m_optionButtonLook{false, 14, 14.0f, 1};
    VantorOrvoVmPath m_pagePath;
    PathSubscription m_functionSubscription;
    PathSubscription m_shortcutSubscription;
    juce::TextButton m_noneButton{"None"};
    juce::TextButton m_dawCommandButton{"DAW command"};
    juce::TextButton m_keyboardMacroButton{"Keyboard macro"};
    juce::Label m_captionLabel{{}, "SHORT LABEL"};
    std::unique_ptr<VantorOrvoLabel> m_shortLabel;
    juce::Rectangle<int> m_horizontalDivider, m_verticalDivider, m_panelArea;
    juce::DrawableButton m_previousArrow{"previous key", juce::DrawableButton::ImageOnButtonBackground};
    juce::DrawableButton m_nextArrow{"next key", juce::DrawableButton::ImageOnButtonBackground};
    juce::Label m_unitLabel, m_titleLabel, m_keyNameLabel;
    juce::Rectangle<int> m_leftDotGap, m_rightDotGap;
    juce::ListBox m_commandList;
    DawCommandListBoxModel m_commandListModel;
    KeyboardMacroView m_macroView;
    juce::TextButton m_closeButton{"CLOSE"};
    std::unique_ptr<NineSliceImage> m_background;
    juce::ComboBox m_shortcutDropDown;
    std::map<int, Vantor::KeyStroke> m_shortcuts;
    juce::TextButton m_addShortcutButton{"<"};
    juce::Component::SafePointer<DeckCustomisableKey> m_currentKey;
    VantorOrvoVmPath m_keyPath;
    int m_function = 0;
    std::unordered_map<juce::String, int> m_positions;
    std::map<int, DeckCustomisableKey*> m_keys;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CommandSelectionView)
};
