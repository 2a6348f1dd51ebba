#pragma once

#include "ChannelStripExpandableSectionsManager.h"
#include "CommsImageButton.h"
#include "CommsTextButton.h"
#include "ContentContainer.h"
#include "OutlineButtonLookAndFeel.h"
#include "ValueStore.h"
#include "VantorImageButtonWithLabelLookAndFeel.h"
#include "VantorOrvoStyleManager.h"

#include <array>
#include <map>
#include <memory>

/** The three row sidebars of the strip grid's 73-pixel left column. Each holds
    the buttons that expand and collapse one strip section for every strip at
    once, one row per section stacked at the height the strips give that section,
    and the top and bottom ones the options that belong beside their rows. The
    buttons only send presses: the core's answer reaches the sidebars through the
    grid's sections manager, whose listeners they are. */
namespace GridSidebar
{
inline constexpr int kWidth = 73;
inline constexpr int kCollapsedRowHeight = 28;

/** The height of a section's row beside the strips: the strips' expanded
    form, or the collapsed row. */
int RowHeight(ChannelStripExpandableSectionsManager::Section section, bool expanded);
} // namespace GridSidebar

/** Beside the strips' top parts: the meters expand button and, while the meters
    show, the meter-source choice ("INPUT"/"OUTPUT") and, while the plug-ins are
    collapsed, the plug-in list choice ("STRIPS"/"ROUTING"). */
class SidebarTop : public VantorOrvo::ContentContainer,
                   public ChannelStripExpandableSectionsManager::Listener,
                   public PacketListener
{
public:
    SidebarTop(const VantorOrvoVmPath& gridPath, CommsManager& comms, VantorOrvoStyleManager& styles);
    ~SidebarTop() override;

    void OnSectionExpanded(ChannelStripExpandableSectionsManager::Section section, bool expanded,
                           bool visible) override;
    void ProcessPayload(const TargetedPayload& payload) override;
    void paint(juce::Graphics& g) override;

    /** An option button on a switch below the grid path, lit while the switch is
        on, or while it is off with `showOnWhenOff`. A click only acts on an unlit
        button, so two buttons on one switch make a two-way choice. */
    std::unique_ptr<VantorOrvo::CommsTextButton>
    CreateTextButton(const VantorOrvoVmPath& path, const juce::String& text, bool showOnWhenOff);

private:
    void UpdateGroups();

    CommsManager& m_comms;
    VantorOrvoVmPath m_path;
    juce::Font m_font;
    VantorImageButtonWithLabelLookAndFeel m_labelLook;
    OutlineButtonLookAndFeel m_outlineLook;
    juce::Image m_expandImage;
    juce::Colour m_backgroundColour;
    bool m_metersExpanded = true;
    bool m_pluginsCollapsed = false;
    juce::int64 m_pluginsCollapsedId = 0;

    VantorOrvo::ContentContainer m_meterSourceGroup, m_pluginListGroup;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_inputButton, m_outputButton, m_stripsButton,
        m_routingButton;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_metersButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SidebarTop)
};

/** Beside the strips' middle parts, scrolling with them: the input, dynamics,
    filters, EQ and sends expand buttons, each at the top of its row. The sends
    row exists only while the sends section can be shown. */
class SidebarMid : public VantorOrvo::ContentContainer,
                   public juce::Value::Listener,
                   public ChannelStripExpandableSectionsManager::Listener
{
public:
    SidebarMid(const VantorOrvoVmPath& gridPath, CommsManager& comms, VantorOrvoStyleManager& styles);
    ~SidebarMid() override;

    void OnSectionExpanded(ChannelStripExpandableSectionsManager::Section section, bool expanded,
                           bool visible) override;
    void valueChanged(juce::Value& value) override;
    void paint(juce::Graphics& g) override;

    /** Stacks the rows from the top and puts each button at the top of its row. */
    void UpdateBounds();

    /** The expand button of a section of the middle row (Input to Sends). */
    VantorOrvo::CommsImageButton&
    GetExpandButton(ChannelStripExpandableSectionsManager::Section section) const
    {
        return *m_buttons[(size_t)juce::jlimit(0, kNumRows - 1, (int)section - (int)Section::Input)];
    }

private:
    static constexpr int kNumRows = 5;
    using Section = ChannelStripExpandableSectionsManager::Section;
    static Section SectionOfRow(int row) { return (Section)(Section::Input + row); }
    bool RowShown(int row) const;

    VantorOrvoVmPath m_path;
    juce::Font m_font;
    VantorImageButtonWithLabelLookAndFeel m_labelLook;
    juce::Image m_expandImage;
    std::array<std::unique_ptr<VantorOrvo::CommsImageButton>, kNumRows> m_buttons;
    std::array<bool, kNumRows> m_expanded{};
    std::array<int, kNumRows> m_rowHeights{};
    bool m_sendsShown = false;
    Vantor::ValueStore<int> m_valueStore;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SidebarMid)
};

/** Beside the strips' bottom parts: the track-colour row while track colours
    show, the track and faders expand buttons, and, while the faders are
    expanded, "Solo Clear" and the pan-and-fader target choice ("PLUG-IN"/"DAW"). */
class SidebarBot : public VantorOrvo::ContentContainer,
                   public juce::Value::Listener,
                   public juce::ComponentListener,
                   public ChannelStripExpandableSectionsManager::Listener
{
public:
    SidebarBot(const VantorOrvoVmPath& gridPath, CommsManager& comms, VantorOrvoStyleManager& styles);
    ~SidebarBot() override;

    void OnSectionExpanded(ChannelStripExpandableSectionsManager::Section section, bool expanded,
                           bool visible) override;
    void valueChanged(juce::Value& value) override;
    void componentEnablementChanged(juce::Component& component) override;
    void paint(juce::Graphics& g) override;

    /** Stacks the colour, track and faders rows and places the options in the faders row. */
    void UpdateBounds();

private:
    std::unique_ptr<VantorOrvo::CommsTextButton> MakeOptionButton(const juce::String& leaf,
                                                                  const juce::String& text,
                                                                  bool showOnWhenOff, juce::Colour onColour);
    void UpdateTargetGroupVisibility();

    CommsManager& m_comms;
    VantorOrvoVmPath m_path;
    juce::Font m_font;
    VantorImageButtonWithLabelLookAndFeel m_labelLook;
    OutlineButtonLookAndFeel m_outlineLook;
    juce::Image m_expandImage;
    bool m_colourRowShown = false;
    bool m_tracksExpanded = false;
    bool m_fadersExpanded = true;
    int m_trackRowHeight = GridSidebar::kCollapsedRowHeight;

    // The row shows "Solo Clear" while the faders are expanded; the button
    // itself shows while the core says it exists.
    VantorOrvo::ContentContainer m_soloClearHolder;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_soloClearButton;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_fadersButton, m_trackButton;
    VantorOrvo::ContentContainer m_targetGroup;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_pluginButton, m_dawButton;
    Vantor::ValueStore<int> m_valueStore;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SidebarBot)
};
