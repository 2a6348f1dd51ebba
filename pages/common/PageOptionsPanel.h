#pragma once

#include "CommsTextButton.h"
#include "ContentContainer.h"
#include "OptionButtonLookAndFeel.h"
#include "PageContext.h"
#include "SolidButtonLookAndFeel.h"
#include "ValueStore.h"
#include "VantorOrvoVmPath.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class CommsManager;
class PageOptionsSection;
class VantorOrvoStyleManager;
class ProfileSaveLoad;

namespace Vantor
{
class FileDialogs;
class MessageBoxes;
} // namespace Vantor

/** The base of every page's options side panel: a title box at the top and
    below it a vertically scrolling column (`m_content`, laid out by `m_flexBox`)
    that subclasses fill with their sections. It owns the button looks the
    sections share, makes bound option buttons, and re-lays the column out
    whenever a registered section's required height changes. The page view
    places the panel, registers its bound controls through `RegisterChildren`
    and calls `AddHelp`. */
class PageOptionsPanel : public VantorOrvo::ContentContainer, public juce::Value::Listener
{
public:
    /** How an option button looks and reacts to clicks. */
    enum OptionButtonStyle : int
    {
        /** An independent on/off option: a check square; clicks never toggle
            locally, the shown state is the core's. */
        Toggle = 0,
        /** A member of a choice: a radio circle; a press sends only while the
            option is off, so an option that is on stays on. */
        Choice = 1,
        /** An action button. */
        Solid = 2
    };

    /** Option buttons reach the core through the context's comms manager; the
        panel's fonts, dialogs and message boxes are the context's too. */
    PageOptionsPanel(VantorOrvoVmPath path, juce::String title, const VantorOrvo::PageContext& context);
    ~PageOptionsPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    /** The page content this panel is shown beside, as the page view pairs them: while a new
        page is built off screen the zone holds two pages, and the panel's popups go with its
        own. Null until the page view says. */
    void SetPageContent(juce::Component* content) noexcept { m_pageContent = content; }
    juce::Component* GetPageContent() const noexcept { return m_pageContent; }
    /** The content zone the panel is shown in and the page it goes with: the paired page once
        it is beside the panel in the zone, else the first ancestor that holds a page content;
        both null when there is none. */
    std::pair<juce::Component*, juce::Component*> FindContentZone() const;

    /** Attaches the help popovers of the panel's controls; empty in the base.
        Subclasses return at once when `m_helpAdded` is set and set it when done. */
    virtual void AddHelp() {}
    /** Calls `OnSectionRequiredHeightChange` when `value` is a registered section's
        height; subclasses that follow further values fall back to this. */
    void valueChanged(juce::Value& value) override;
    /** Rebuilds the column after a section's height changed; empty in the base. */
    virtual void OnSectionRequiredHeightChange() {}

    /** A bound option button on the leaf below the panel's path. */
    std::unique_ptr<VantorOrvo::CommsTextButton>
    CreateOptionButton(const juce::String& leaf, const juce::String& caption, OptionButtonStyle style,
                       bool alwaysVisible, bool inverted, bool followValidity);
    /** A bound option button on `path`. With `alwaysVisible` it stays visible
        (enabled only while both validities are valid), otherwise it shows only
        while the output validity is valid; `inverted` shows it on while
        "BoolLedState" is false; `followValidity` binds the validities. */
    std::unique_ptr<VantorOrvo::CommsTextButton>
    CreateOptionButton(const VantorOrvoVmPath& path, const juce::String& caption, OptionButtonStyle style,
                       bool alwaysVisible, bool inverted, bool followValidity);
    /** A visible `Choice` button on `path` whose caption is the text the core
        sends for `captionPath` (a full path). The style and the flags are not
        used: this form always makes that button. (A template only so that a
        caption text never converts to a path and picks this form.) */
    template <typename CaptionPath, std::enable_if_t<std::is_same_v<CaptionPath, VantorOrvoVmPath>, int> = 0>
    std::unique_ptr<VantorOrvo::CommsTextButton>
    CreateOptionButton(const VantorOrvoVmPath& path, const CaptionPath& captionPath, OptionButtonStyle style,
                       bool alwaysVisible, bool inverted, bool followValidity)
    {
        juce::ignoreUnused(style, alwaysVisible, inverted, followValidity);
        return CreateCaptionFollowingButton(path, captionPath);
    }
    /** As the leaf form; spares a string literal the choice between a leaf and a path. */
    std::unique_ptr<VantorOrvo::CommsTextButton>
    CreateOptionButton(const char* leaf, const juce::String& caption, OptionButtonStyle style,
                       bool alwaysVisible, bool inverted, bool followValidity)
    {
        return CreateOptionButton(juce::String(leaf), caption, style, alwaysVisible, inverted,
                                  followValidity);
    }

    /** A profile section on the leaf below the panel's path, with the title,
        added visible to the content; the caller owns it, registers it for
        height changes and gives it a place in the column. APPLY DEFAULTS calls
        `resetCallback` when one is given (to ask first), else resets at once.
        The dialogs and boxes are the page context's unless others are given. */
    std::unique_ptr<ProfileSaveLoad> AddProfileSection(std::function<void()> resetCallback,
                                                       const juce::String& leaf, const juce::String& title,
                                                       Vantor::FileDialogs* fileDialogs = nullptr,
                                                       Vantor::MessageBoxes* messageBoxes = nullptr);

    /** Follows the section's required height: the panel hears of every change.
        Sections of one panel have distinct titles; a second section with the
        same title takes over the first one's entry. */
    void RegisterForSectionHeightChanges(const PageOptionsSection& section);

    const VantorOrvoVmPath& GetPath() const noexcept { return m_path; }
    const juce::String& GetTitle() const noexcept { return m_title; }
    /** The title box: inset 8 px from the top, left and right of the top 56 px. */
    juce::Rectangle<int> GetTitleBox() const;
    /** The look an option button of `style` gets. */
    juce::LookAndFeel& GetLookForStyle(OptionButtonStyle style);

    juce::Viewport& GetViewport() noexcept { return m_viewport; }
    /** The fonts of the page the panel belongs to. */
    const VantorOrvoStyleManager& GetStyles() const noexcept { return m_styles; }
    VantorOrvo::ContentContainer& GetContent() noexcept { return m_content; }

protected:
    /** The button looks, shared by the panel's buttons: on/off options, choices,
        action buttons, and the secondary solid look for subclasses' own buttons. */
    OptionButtonLookAndFeel m_toggleButtonLook{true, 10, 11.0f, 1};
    OptionButtonLookAndFeel m_choiceButtonLook{false, 10, 11.0f, 1};
    SolidButtonLookAndFeel m_solidButtonLook{false, true};
    SolidButtonLookAndFeel m_secondarySolidButtonLook{true, true};

    VantorOrvoVmPath m_path;
    bool m_helpAdded = false;
    juce::Viewport m_viewport;
    VantorOrvo::ContentContainer m_content;
    juce::FlexBox m_flexBox;
    juce::Font m_titleFont;
    juce::String m_title;
    /** One entry per registered section, keyed by the section's id and
        referring to its required height. */
    Vantor::ValueStore<juce::int64> m_sectionHeights;

private:
    juce::Component::SafePointer<juce::Component> m_pageContent;
    CommsManager& GetCommsManager() noexcept { return m_commsManager; }
    std::unique_ptr<VantorOrvo::CommsTextButton>
    CreateCaptionFollowingButton(const VantorOrvoVmPath& path, const VantorOrvoVmPath& captionPath);

    CommsManager& m_commsManager;
    const VantorOrvoStyleManager& m_styles;
    Vantor::FileDialogs* m_fileDialogs;
    Vantor::MessageBoxes* m_messageBoxes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PageOptionsPanel)
};
