#pragma once

#include "VantorOrvoBaseWidget.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Leaves of an option list node below a control's base path, shared with the
    option-button widgets. */
inline const juce::String kstrOptionsPropID{"Options.ItemString"};
inline const juce::String kstrSelectedOptionPropID{"SelectedOption.IntValue"};
inline const juce::String kstrSelectedOptionMinPropID{"SelectedOption.MinVal"};

/** A horizontal tab strip bound to an option list of the core: a left arrow, a
    text tab per option, a right arrow and a soft highlight that glides behind the
    selected tab. Presses send the new selection; the highlight moves only when
    the core reports it. The strip sizes its own width to its tabs. */
class VantorPagingControl : public juce::Component,
                            public juce::ComponentAnimator,
                            public VantorOrvoBaseWidget
{
public:
    /** The highlight behind the selected tab. */
    class SelectionBackground : public juce::Component
    {
    public:
        void paint(juce::Graphics& g) override;
    };

    /** A tab is built for each option: more than a strip of tabs can show on a screen. */
    static constexpr int kMaxOptions = 100;

    /** `commsManager` null means the process-wide one. */
    explicit VantorPagingControl(const VantorOrvoVmPath& basePath, CommsManager* commsManager = nullptr);
    ~VantorPagingControl() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    virtual void OnOptionsChanged(const TargetedPayload& payload);
    virtual void OnSelectedOptionChanged(const TargetedPayload& payload);
    virtual void OnSelectedOptionMinValChanged(const TargetedPayload& payload);
    void InputValidityChangedInternal() override;
    void OutputValidityChangedInternal() override;

    void UpdateButtonSelectionStates();

    int GetNumTabs() const noexcept { return m_tabs.size(); }
    juce::TextButton* GetTab(int index) const noexcept { return m_tabs[index]; }
    juce::DrawableButton& GetLeftArrow() noexcept { return *m_leftArrow; }
    juce::DrawableButton& GetRightArrow() noexcept { return *m_rightArrow; }
    SelectionBackground& GetSelectionBackground() noexcept { return m_selectionBackground; }
    int GetSelectedValue() const noexcept { return m_selectedValue; }
    int GetMinimumValue() const noexcept { return m_minimumValue; }

private:
    int TabWidthFor(juce::TextButton& tab, int height) const;
    void RemoveTabs();
    void SendSelection(int value);

    SelectionBackground m_selectionBackground;
    juce::OwnedArray<juce::TextButton> m_tabs;
    std::unique_ptr<juce::DrawableButton> m_leftArrow;
    std::unique_ptr<juce::DrawableButton> m_rightArrow;
    juce::String m_controlBasePath;
    int m_selectedValue = -1;
    int m_minimumValue = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantorPagingControl)
};
