#pragma once

#include "ContentContainer.h"
#include "VantorOrvoVmPath.h"

/** The base of every page's options side panel: a title box at the top and
    below it a vertically scrolling column (`m_content`, laid out by `m_flexBox`)
    that subclasses fill with their sections. The page view places the panel,
    registers its bound controls through `RegisterChildren` and calls `AddHelp`. */
class PageOptionsPanel : public VantorOrvo::ContentContainer, public juce::Value::Listener
{
public:
    PageOptionsPanel(VantorOrvoVmPath path, juce::String title);
    ~PageOptionsPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    /** Attaches the help popovers of the panel's controls; empty in the base. */
    virtual void AddHelp() {}
    void valueChanged(juce::Value& value) override;
    /** Rebuilds the column after a section's height changed; empty in the base. */
    virtual void OnSectionRequiredHeightChange() {}

    const VantorOrvoVmPath& GetPath() const noexcept { return m_path; }
    const juce::String& GetTitle() const noexcept { return m_title; }
    /** The title box: inset 8 px from the top, left and right of the top 56 px. */
    juce::Rectangle<int> GetTitleBox() const;

protected:
    VantorOrvoVmPath m_path;
    bool m_helpAdded = false;
    juce::Viewport m_viewport;
    VantorOrvo::ContentContainer m_content;
    juce::FlexBox m_flexBox;
    juce::Font m_titleFont;
    juce::String m_title;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PageOptionsPanel)
};
