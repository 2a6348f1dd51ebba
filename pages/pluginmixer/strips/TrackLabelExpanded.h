#pragma once

#include "ChannelStripSection.h"
#include "CommsTextButton.h"
#include "TrackExtraControlsLookAndFeel.h"
#include "TrackLabelComponent.h"
#include "VantorEnumDropDown.h"

#include <map>

/** The expanded track section of a channel strip: its own track bar, the undo,
    redo, A, B and high-quality switches, and the plug-in's extra controls in rows
    with their labels, re-flowing as the core shows and hides them. */
class TrackLabelExpanded : public ChannelStripSection, public juce::ComponentListener
{
public:
    enum ExtraControlType
    {
        ExtraButton = 0,
        ExtraTextSlider = 1
    };

    using WidthModeDropDown =
        VantorEnumDropDown<Vantor::ZelProperties::ChanStripsWidthMode,
                           Vantor::ZelProperties::ZelProperty_ChanStripsWidthMode,
                           Vantor::ZelProperties::ZelPropertyEnumArray_ChanStripsWidthMode>;

    TrackLabelExpanded(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
    ~TrackLabelExpanded() override;

    /** Builds one extra control bound to the slot path's `leaf` and adds it as the next row.
        With `staysVisible`, an invalid output greys it out rather than hiding it. */
    void CreateExtraControl(int type, const juce::String& leaf, const juce::String& label, bool staysVisible);
    /** Adds a control as the next row, with its label; nothing for null. */
    void AddExtraControl(juce::Component* control, const juce::String& label);
    /** Lays the shown controls out in rows, top down. */
    void PositionExtraControls();
    /** The height of each row for a number of shown controls: they always fit the column. */
    int RowHeightFor(int shownCount) const;

    void UpdateImages() override;
    void paintOverChildren(juce::Graphics& g) override;
    void componentVisibilityChanged(juce::Component& component) override;

    TrackLabelComponent* GetTrackBar() const noexcept { return m_trackBar.get(); }
    VantorOrvo::SwappableCommsImageButton* GetUndo() const noexcept { return m_undo.get(); }
    VantorOrvo::SwappableCommsImageButton* GetRedo() const noexcept { return m_redo.get(); }
    VantorOrvo::SwappableCommsImageButton* GetStateA() const noexcept { return m_stateA.get(); }
    VantorOrvo::SwappableCommsImageButton* GetStateB() const noexcept { return m_stateB.get(); }
    VantorOrvo::SwappableCommsImageButton* GetHighQuality() const noexcept { return m_highQuality.get(); }
    VantorOrvo::ContentContainer& GetExtrasContainer() noexcept { return m_extras; }
    juce::Component* GetExtraControl(int row) const { return m_extraControls[row]; }
    int GetNumExtraControls() const noexcept { return m_extraControls.size(); }
    juce::String GetLabelFor(juce::Component* control) const;
    /** The labels' rectangles of the shown controls, in row order, as painted. */
    juce::Array<juce::Rectangle<int>> GetLabelAreas() const;
    TrackExtraControlsLookAndFeel& GetLook() noexcept { return m_look; }

    static constexpr int kHeight = 161, kMargin = 5, kExtrasTop = 51, kColumnWidth = 41, kLabelWidth = 56,
                         kRowHeight = 22;

private:
    TrackExtraControlsLookAndFeel m_look;
    juce::int64 m_bgKey = 0, m_undoKey = 0, m_redoKey = 0, m_aKey = 0, m_bKey = 0, m_hqKey = 0;
    juce::Font m_labelFont;
    std::unique_ptr<TrackLabelComponent> m_trackBar;
    std::unique_ptr<VantorOrvo::SwappableCommsImageButton> m_undo, m_redo, m_stateA, m_stateB, m_highQuality;
    VantorOrvo::ContentContainer m_extras;
    juce::OwnedArray<juce::Component> m_extraControls;
    WidthModeDropDown* m_widthMode = nullptr; // one of m_extraControls
    std::map<juce::Component*, juce::String> m_labels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TrackLabelExpanded)
};
