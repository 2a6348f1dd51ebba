#pragma once

#include "AIMMirrorDropDownLookAndFeel.h"
#include "AIMSectionContext.h"
#include "CommsImageButton.h"
#include "ContentContainer.h"
#include "HelpPopoverContent.h"
#include "PacketListener.h"
#include "VantorDropDownStringList.h"
#include "VantorOrvoVmPath.h"

#include <memory>

/** The mirror route of an input strip or an output bus: one drop-down whose list
    holds the outputs the core offers for a copy of this source, and whose closed
    face shows the current route's name with a dot that tells whether the copy is
    taken before or after the fader. The core owns the list, the route and the
    choice; the section shows them and sends the user's picks. Its owner attaches
    the help text. */
class AIMMirrorRoutingSection : public VantorOrvo::ContentContainer, public PacketListener
{
public:
    /** `withPostToggle` puts the PRE / POST row at the head of the list (input
        strips); `alwaysStereo` keeps the stereo item form instead of following the
        source's link. */
    AIMMirrorRoutingSection(const AIMSectionContext& context, const VantorOrvoVmPath& path,
                            bool withPostToggle, bool alwaysStereo);
    ~AIMMirrorRoutingSection() override;

    void ProcessPayload(const TargetedPayload& payload) override;
    /** Recomputes the dot's colour from the post-fader state and repaints. */
    void UpdatePrePostIndicator();

    void resized() override;

    const Vantor::HelpPopoverContent::HelpDetails& GetHelp() const noexcept { return m_help; }
    VantorDropDownStringList& GetDropDown() noexcept { return *m_dropDown; }
    AIMMirrorDropDownLookAndFeel& GetLook() noexcept { return m_look; }
    const VantorOrvoVmPath& GetMirrorPath() const noexcept { return m_mirrorPath; }

private:
    AIMMirrorDropDownLookAndFeel m_look;
    AIMSectionContext m_context;
    VantorOrvoVmPath m_mirrorPath;
    std::unique_ptr<VantorDropDownStringList> m_dropDown;
    Vantor::HelpPopoverContent::HelpDetails m_help;
    bool m_postValid = false;
    bool m_postFader = false;
    bool m_routeSelected = false;
    bool m_alwaysStereo;
    juce::int64 m_stereoId = 0, m_selectedIndexId = 0, m_postValidId = 0, m_postFaderId = 0,
                m_routeNameId = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMMirrorRoutingSection)
};

/** The PRE / POST row at the head of an input strip's mirror list: two bound pill
    halves on one switch, exactly one lit. A press on the unlit half flips the
    choice at the core; the list stays open. The row registers its halves itself,
    since the page's registration walk never reaches a menu. */
class MirrorRoutingPostToggleMenuItem : public juce::PopupMenu::CustomComponent
{
public:
    MirrorRoutingPostToggleMenuItem(const AIMSectionContext& context, const VantorOrvoVmPath& mirrorPath);
    ~MirrorRoutingPostToggleMenuItem() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void getIdealSize(int& idealWidth, int& idealHeight) override;

    VantorOrvo::CommsImageButton& GetPre() noexcept { return *m_pre; }
    VantorOrvo::CommsImageButton& GetPost() noexcept { return *m_post; }

private:
    juce::Font m_font;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_pre, m_post;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MirrorRoutingPostToggleMenuItem)
};
