#pragma once

#include "ActionImageButton.h"
#include "ChannelStripResources.h"
#include "ContentContainer.h"
#include "ContextMenu.h"
#include "DrawnSizeImages.h"
#include "LedColourIndicator.h"
#include "PacketListener.h"
#include "Popover.h"
#include "PropertyTypes.pb.h"
#include "RepaintScheduler.h"
#include "StripHost.h"
#include "SwappableCommsImageButton.h"
#include "VantorDimmableButton.h"
#include "VantorGuiRotary.h"
#include "VantorImageComp.h"
#include "VantorOrvoVmPath.h"
#include "VantorStackSwapButton.h"
#include "VantorTextSlider.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

/** The base of every part and section of a channel strip: binds to the strip's
    slot node, follows the slot's plug-in kind, selection, bypass and meter slot
    and the mixer's auto-select setting, selects the strip on a click and
    bypasses it on an Alt-click, draws the drag-source overlay, carries the
    single-fader surface's menu on its background, and makes the part's bound
    controls from its per-kind image store. */
class ChannelStripSection : public VantorOrvo::ContentContainer, public PacketListener
{
public:
    using Kind = Vantor::ZelProperties::AssignerRegularity;
    using SelectableItemsCallback = std::function<void(int count, VantorOrvo::CommsImageButton* button)>;

    /** Binds the slot "ChannelStripSlot.<index + 1>" below the mixer path. */
    ChannelStripSection(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host);
    /** A part that lies inside `owner`, of the same strip: the owner hands it the slot's kind,
        selection, bypass, meter slot and auto-select as they come, so it subscribes none of
        them itself. The owner makes it and holds it until the owner goes. */
    explicit ChannelStripSection(ChannelStripSection& owner);
    ~ChannelStripSection() override;

    void RegisterChildren() const override;
    void DeregisterChildren() const override;
    void ProcessPayload(const TargetedPayload& payload) override;

    virtual void SetSelected(bool selected);
    virtual void SetBypassed(bool bypassed);
    virtual void SetReordering(bool reordering);
    virtual void SetMeterSlot(int slot);
    virtual void SetPluginType(Kind kind);
    virtual void SetAutoSelect(bool autoSelect);
    /** Attaches the value popovers once the strip is on the grid; nothing by default. */
    virtual void AttachTooltips() {}
    virtual void CreateContextMenu();
    virtual std::vector<Vantor::ContextMenu::MenuDetails> GenerateMenuItems();
    /** Registers what a section needs beyond the base leaves. Each section calls it
        once, from its own constructor; its creator does not call it again. */
    virtual void SetupComms(const VantorOrvoVmPath& slotPath) { juce::ignoreUnused(slotPath); }
    virtual void ProcessMorePayloads(const TargetedPayload& payload) { juce::ignoreUnused(payload); }
    /** Re-images the controls for the current plug-in kind; nothing by default. */
    virtual void UpdateImages() {}

    virtual VantorGuiRotary* CreateRotary(std::unique_ptr<VantorGuiRotary>& rotary, const juce::String& name,
                                          int x, int y, const juce::String& text, juce::int64 imageKey,
                                          Kind kind, bool followValidity, bool darkLegend, bool upperCase);
    virtual void AttachTooltipToRotary(VantorGuiRotary* rotary, const juce::String& title,
                                       const juce::String& allowedCharacters, int maxLength, int valueWidth,
                                       const juce::String& units, Vantor::Popover::Position position);
    virtual void AttachTooltipToButton(VantorOrvo::CommsImageButton* button, const juce::String& title,
                                       const juce::String& allowedCharacters, int maxLength, int valueWidth);
    virtual VantorOrvo::SwappableCommsImageButton*
    CreateButton(std::unique_ptr<VantorOrvo::SwappableCommsImageButton>& button, const juce::String& name,
                 int x, int y, juce::int64 imageKey, Kind kind, VantorImageButton::FrameConfig frameConfig,
                 bool withLegend, bool darkLegend, bool momentary);
    virtual VantorOrvo::SwappableCommsImageButton*
    CreateButton(std::unique_ptr<VantorOrvo::SwappableCommsImageButton>& button, const juce::String& name,
                 juce::int64 imageKey, Kind kind, VantorImageButton::FrameConfig frameConfig, bool inverted,
                 bool withLegend, bool darkLegend);
    virtual VantorOrvo::ActionImageButton*
    CreateActionButton(std::unique_ptr<VantorOrvo::ActionImageButton>& button, const juce::String& name,
                       juce::int64 imageKey, Kind kind, VantorImageButton::FrameConfig frameConfig);
    virtual VantorTextSlider* CreateTextSlider(std::unique_ptr<VantorTextSlider>& slider,
                                               const juce::String& name, const juce::Font& valueFont,
                                               bool followUnits, const juce::String& text);

    void setVisible(bool shouldBeVisible) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paintOverChildren(juce::Graphics& g) override;

    /** Shows the picture under the key for the current kind as the part's opaque
        background and sizes the part to it. */
    VantorImageComp* CreateBgImage(juce::int64 imageKey);

    /** Records a legend label that travels with the control for the kind. */
    void AddAssociatedFunctionLabel(Kind kind, Vantor::SwappableAndPositionableImageComponent* control,
                                    const juce::String& name, int x, int y, int width, int height,
                                    juce::Justification justification, bool darkText, bool upperCase);
    /** Makes the solo switch (its safe picture swapped in while solo-safe is on) and the cut switch
        (its external-cut picture dimmed in) that both output forms show, at their places. */
    void CreateSoloAndCut(std::unique_ptr<VantorStackSwapButton>& solo,
                          std::unique_ptr<VantorDimmableButton>& cut, juce::int64 soloKey,
                          juce::int64 soloSafeKey, juce::int64 cutKey, juce::int64 externalCutKey,
                          VantorImageButton::FrameConfig frameConfig);
    /** Records a switch's legend beside it, on the side that faces the strip's middle where the
        switch stands on the generic strip. */
    void AddButtonLegend(VantorOrvo::SwappableCommsImageButton& button, const juce::String& name,
                         bool darkLegend);
    /** Records a picture that travels with the control for the kind. */
    void AddAssociatedImageComponent(Kind kind, Vantor::SwappableAndPositionableImageComponent* control,
                                     const juce::String& name, const juce::Image& image,
                                     juce::Rectangle<int> bounds);
    /** Shows the components that travel with the control for the current kind around
        its new position and takes away those of other kinds. The generic kind's legend
        and knob face of a control made by the factories are made here, the first time the
        control shows for that kind: most strips are never of it. */
    void SwapAdditionalComponents(Vantor::SwappableAndPositionableImageComponent* control,
                                  juce::Point<int> origin);

    /** Whether exactly the components that travel with the control for the current kind are
        this section's children. */
    bool ShowsOnlyComponentsOfKind(const Vantor::SwappableAndPositionableImageComponent& control) const;
    /** Has the host hold the repaints of the strip part this section lies in (the nearest of
        itself and its parents with a repaint gate) while the message runs: a change that restyles
        and moves many controls of the part, through one subscription or several, then asks the
        window for one repaint of the part. */
    void HoldPartRepaints();

    /** The value popover of one of this section's controls, made now if it was waiting for its
        first showing (the pointer coming over the control makes it otherwise); null without one. */
    Vantor::Popover* MakePopoverOf(const juce::Component& control);
    /** Makes every value popover of this section still waiting, in the order they were attached. */
    void MakeWaitingPopovers();
    /** The side a control's value popover opens on, for the one made and the one still waiting. */
    void SetPopoverPosition(const juce::Component& control, Vantor::Popover::Position position);

    /** When a re-imaged bound control that follows validity is shown. */
    enum class ShowRule
    {
        UnlessInvalid, ///< hidden only while its output validity is 1
        OnlyWhenValid  ///< shown only while its output validity is 2
    };
    /** Gives a control the picture and place registered under the key for the current
        kind (or `strip` in place of the picture, with the stack's frames and place),
        shows it by the rule and moves its legend and extra images with it; hides it
        when the kind has no picture for the key. Returns whether the kind has one. */
    bool ReimageView(Vantor::SwappableAndPositionableImageComponent* view, juce::int64 key, ShowRule rule,
                     const juce::Image* strip = nullptr);

    const VantorOrvoVmPath& GetMixerPath() const noexcept { return m_mixerPath; }
    const VantorOrvoVmPath& GetSlotPath() const noexcept { return m_slotPath; }
    int GetStripIndex() const noexcept { return m_stripIndex; }
    Kind GetPluginType() const noexcept { return m_pluginType; }
    bool IsSelected() const noexcept { return m_selected; }
    bool IsBypassed() const noexcept { return m_bypassed; }
    bool IsReordering() const noexcept { return m_reordering; }
    bool IsAutoSelect() const noexcept { return m_autoSelect; }
    int GetMeterSlot() const noexcept { return m_meterSlot; }
    bool IsKindKnown() const noexcept { return m_kindKnown; }
    bool IsVisibilityRequested() const noexcept { return m_visibilityRequested; }
    /** Whether the part waits for its pictures' drawn-size copies before it shows. */
    bool ArePicturesPending() const noexcept { return m_picturesPending; }
    /** Whether the part would be on screen now but for the rest of its strip: asked to show, its
        kind known and its pictures made. */
    bool IsReadyToShow() const noexcept
    {
        return m_visibilityRequested && m_kindKnown && !m_picturesPending && !m_holdShowing;
    }
    /** Shows the part, ready to show, as the host shows its whole strip at once. */
    void ShowWithItsStrip();
    /** Whether the owner has registered this part's controls: one made later registers itself. */
    bool AreChildrenRegistered() const noexcept { return m_childrenRegistered; }
    VantorImageComp* GetBackground() const noexcept { return m_bgImage.get(); }
    Vantor::ContextMenu* GetContextMenu() const noexcept { return m_contextMenu.getComponent(); }
    ChannelStripResources& GetResources() noexcept { return m_resources; }
    StripHost& GetHost() const noexcept { return *m_host; }
    CommsManager& GetComms() const noexcept { return m_host->GetCommsManager(); }
    /** A font registered with the style manager, at the point height. */
    juce::Font GetStyleFont(const juce::String& name, float pointHeight) const;

    static constexpr int kImageScale = 2;
    static constexpr int kStripWidth = 107;

protected:
    /** The kind a factory uses: the given one, or the part's own for 0. */
    Kind KindOr(Kind kind) const noexcept { return (int)kind == 0 ? m_pluginType : kind; }

    StripHost* m_host;
    Vantor::TooltipManager* m_tooltipManager;
    VantorOrvoVmPath m_mixerPath;
    VantorOrvoVmPath m_slotPath;

    juce::int64 m_pluginTypeId = 0, m_isSelectedId = 0, m_bypassId = 0, m_meterSlotId = 0, m_autoSelectId = 0;
    juce::String m_selectCommand, m_bypassCommand, m_spireFollowsCommand;

    bool m_kindKnown = false;
    bool m_visibilityRequested = false;
    // A part shows once its kind is known and, where the host asks for it, its pictures are made.
    bool m_picturesPending = false;
    bool m_holdShowing = false;
    int m_picturesAsked = 0;
    std::unique_ptr<VantorImageComp> m_bgImage;
    const int m_rotaryFrameCount = 61;
    const int m_buttonFrameCount = 9;
    ChannelStripResources m_resources;
    const juce::Slider::SliderStyle m_rotaryStyle = juce::Slider::RotaryHorizontalVerticalDrag;
    juce::OwnedArray<VantorCommsImageComp> m_associatedImages;
    juce::OwnedArray<VantorCommsFunctionLegendLabel> m_associatedLabels;
    juce::Component::SafePointer<Vantor::ContextMenu> m_contextMenu;

    int m_stripIndex;
    int m_meterSlot = -1;
    bool m_selected = false;
    bool m_bypassed = false;
    bool m_reordering = false;
    bool m_autoSelect = false;
    const int m_imageScale = kImageScale;
    Kind m_pluginType = Vantor::ZelProperties::AssignerRegularity_NotSet;
    SelectableItemsCallback m_selectableItemsCallback;
    // This part's place in the grid's repaint scheduler: its meters' repaints meet here.
    Vantor::RepaintScheduler::Part m_repaintPart{*this};

    /** The part is opaque while its opaque background covers it, so that painting what lies
        behind it, or looking for what its controls cover, stops at the part. A strip part made
        of sections, which has no background of its own, follows what its sections cover instead. */
    virtual void UpdateOpacity();

private:
    void Invoke(const juce::String& command) const;
    /** Whether the payload is one of the slot leaves every part follows. */
    bool IsSlotLeaf(const TargetedPayload& payload) const noexcept;
    void HandlePayload(const TargetedPayload& payload);
    /** A button's popover opens by mouse only while the button offers three or more items. */
    void OnSelectableItemsChanged(int count, VantorOrvo::CommsImageButton* button);

    /** A factory-made control's legend (and a rotary's knob face) for the generic kind,
        not made yet. */
    struct GenericCompanions
    {
        Vantor::SwappableAndPositionableImageComponent* control;
        juce::String name;
        juce::Rectangle<int> legendBounds;
        juce::Justification justification;
        bool darkLegend, upperCase, knobFace;
        /** A switch's legend: its side and place follow from where the switch stands. */
        bool besideSwitch;
    };
    /** Makes the generic kind's companions of the control, if any wait; the control stands at
        `origin` for the kind. */
    void MakeGenericCompanions(Vantor::SwappableAndPositionableImageComponent* control,
                               juce::Point<int> origin);

    /** Follows the part's size and its background's place, visibility and parent. */
    struct OpacityWatch : juce::ComponentListener
    {
        explicit OpacityWatch(ChannelStripSection& section) : owner(section) {}
        void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;
        void componentVisibilityChanged(juce::Component& component) override;
        void componentParentHierarchyChanged(juce::Component& component) override;
        ChannelStripSection& owner;
    };
    OpacityWatch m_opacityWatch{*this};

    /** A control's value popover waiting for its first showing: made when the pointer first
        comes over the control (or anything in it), which then goes on to the popover. Most
        controls of a grid of strips are never pointed at. */
    struct WaitingPopover : juce::MouseListener
    {
        using Maker = std::function<Vantor::Popover*(Vantor::Popover::Position)>;
        WaitingPopover(ChannelStripSection& section, juce::Component& control, Vantor::Popover::Position side,
                       Maker popoverMaker);
        ~WaitingPopover() override;
        void mouseEnter(const juce::MouseEvent& e) override;

        ChannelStripSection& owner;
        juce::Component::SafePointer<juce::Component> anchor;
        Vantor::Popover::Position position;
        Maker maker;
    };
    /** Lets the control's value popover wait for its first showing; the maker makes it then. */
    void AddValuePopover(juce::Component& control, Vantor::Popover::Position position,
                         WaitingPopover::Maker maker);

    // The popovers made for this part's controls: they go with the part, so the
    // tooltip manager never keeps one anchored to a deleted control.
    juce::Array<juce::Component::SafePointer<Vantor::Popover>> m_popovers;
    std::vector<std::unique_ptr<WaitingPopover>> m_waitingPopovers;
    std::vector<GenericCompanions> m_genericCompanions;
    // The parts inside this one that follow its slot leaves, and the part this one follows.
    juce::Array<ChannelStripSection*> m_followers;
    ChannelStripSection* m_owner = nullptr;
    mutable bool m_childrenRegistered = false;

    /** The owner, once it and the parts inside it have their kind: has the pictures they show for
        it made off the message thread and shows when they are. */
    void WaitForPictures();
    /** Whether this is one of its strip's three parts in the host. */
    bool IsStripPart() const;
    /** Adds what this part's and its followers' controls draw for the kind at `scale`. */
    void AddWantedPictures(std::vector<Vantor::DrawnSizeImages::Wanted>& wanted, double scale) const;
    /** The pictures this section's store has for `kind`, and those of every section inside it. */
    void AddPicturesOfKind(Vantor::ZelProperties::AssignerRegularity kind,
                           std::vector<Vantor::DrawnSizeImages::Wanted>& wanted, double scale) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelStripSection)
};
