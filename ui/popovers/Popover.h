#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace Vantor
{
/** A floating bubble that belongs to an anchor component: it shows a content
    beside the anchor, framed, with an optional arrow and a drop shadow. It is a
    child of a large ancestor of the anchor (not of the anchor), so it may reach
    beyond the anchor's own container. Its owner (a tooltip manager) creates and
    deletes it. */
class Popover : public juce::Component,
                private juce::Timer,
                public juce::Value::Listener,
                public juce::ComponentListener,
                public juce::ChangeListener
{
public:
    enum class Position
    {
        Above = 0,
        Right = 1,
        Below = 2,
        Left = 3
    };

    enum class TriggerMode
    {
        Click,
        Hover
    };

    enum class EnablementMode
    {
        FollowEnablement = 0,
        AlwaysEnabled = 1,
        NeverEnabled = 2
    };

    static const juce::Colour LightGrey;
    static const juce::Colour DarkGrey;

    /** The base of what a popover shows. */
    class Content : public juce::Component
    {
    public:
        Content();
        ~Content() override;

        virtual void OnPopoverLeavingModalState() {}
        virtual void OnPopoverHidden() {}
        virtual void OnPopoverAboutToBeShown() {}
        virtual void OnPopoverShown() {}
        virtual bool IsBeingEdited() { return false; }
        virtual void Refresh() {}

        void parentHierarchyChanged() override;

        Popover* m_popover = nullptr;
        /** Height of a strip the content draws at its top in the frame colour. */
        float m_headerHeight = 0.0f;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Content)
    };

    using ContentMaker = std::function<std::unique_ptr<Content>()>;

    Popover(juce::Component& anchor, std::unique_ptr<Content> content, Position position);
    /** A popover whose content is made the first time it is shown or asked for: a page holds
        hundreds of them, most never opened. */
    Popover(juce::Component& anchor, ContentMaker makeContent, Position position);
    ~Popover() override;

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void visibilityChanged() override;
    bool hitTest(int x, int y) override;
    void enablementChanged() override;
    void paint(juce::Graphics& g) override;
    void handleCommandMessage(int commandId) override;
    void inputAttemptWhenModal() override;

    void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;
    void valueChanged(juce::Value& value) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    /** Arrow length n; the arrow's base is floor(0.66 n) wide. */
    void SetArrowSize(int length);
    /** Places the popover if needed and makes it visible. */
    void Show();
    /** Stops the hide timer, hides, tells the content, and repaints the anchor of a click popover. */
    void Hide();
    bool IsShowing() const { return isVisible(); }

    /** Places the bubble on the first side of the anchor, starting with the
        requested one, where it fits inside the parent. */
    void SetBoundsAutomatically();
    /** Bounds, holder position and outline paths from the placed bubble. */
    void PrepareForDrawing();
    /** Called with this popover each time it is shown, to close its siblings. */
    void SetHideOtherPopoversFunction(std::function<void(Popover*)> function);
    /** Pointing at the component (or its children) then opens the popover as
        pointing at the anchor does. A component is listened to once, and is
        let go when the popover is deleted. */
    void ListenToGroupMember(juce::Component& member);
    bool IsListeningTo(const juce::Component& member) const;

    juce::Component& GetAnchor() const noexcept { return m_anchor; }
    /** Makes the content first if it is still to be made. */
    Content* GetContent() const;
    /** The content is made (or was given). */
    bool HasContent() const noexcept { return m_content != nullptr; }
    juce::Component& GetHolder() noexcept { return m_holder; }
    int GetBorder() const noexcept { return m_border; }
    int GetArrowLength() const noexcept { return m_arrowLength; }
    juce::Rectangle<int> GetBubbleBounds() const noexcept { return m_bubble; }
    juce::Rectangle<int> GetHitArea() const noexcept { return m_hitArea; }
    juce::Point<float> GetArrowTip() const noexcept { return m_arrowTip; }
    /** The side the last successful placement used. */
    Position GetPlacedSide() const noexcept { return m_placedSide; }

    Position m_position;
    TriggerMode m_triggerMode = TriggerMode::Hover;
    bool m_isModal = false;
    bool m_followAnchor = false;
    bool m_isPlaced = false;
    EnablementMode m_enablementMode = EnablementMode::FollowEnablement;
    juce::Point<int> m_offset;
    int m_arrowLength = 0;
    float m_arrowBaseWidth = 0.0f;
    bool m_hasShadow = true;
    int m_shadowMargin = 20;
    juce::DropShadow m_shadow{juce::Colour(0xB2000000), 10, {0, 5}};
    bool m_headerColouredArrow = false;

    static constexpr int kHideDelayMs = 150;
    static constexpr int kModalHideCommand = 808;

private:
    void timerCallback() override;
    /** The shadow, the holder and the listening to the anchor, whether the content is given or
        still to be made. */
    void PrepareHolder();
    /** Puts a content just made (or given) into the holder, listening to the anchor for it. */
    void AttachContent();
    void MakeContentIfPending();
    bool PassesGate() const;
    bool TryPlace(Position side);

    juce::Component& m_anchor;
    juce::Component::SafePointer<juce::Component> m_anchorGuard{&m_anchor};
    std::unique_ptr<Content> m_content;
    ContentMaker m_makeContent;
    juce::Component m_holder{"HOLDER"};
    const float m_arrowBaseRatio = 0.66f;
    const float m_cornerSize = 3.0f;
    const int m_border = 1;
    int m_hideDelayMs = kHideDelayMs;
    juce::Colour m_frameColour = LightGrey;
    juce::Colour m_bodyColour = DarkGrey;
    std::function<void(Popover*)> m_hideOthers;
    juce::Array<juce::Component::SafePointer<juce::Component>> m_groupMembers;
    bool m_wasShowingAtMouseDown = false;

    juce::Rectangle<int> m_parentArea, m_anchorRect, m_bubble, m_hitArea, m_holderOffsetBounds;
    juce::Point<float> m_arrowTip, m_innerTipOffset;
    juce::Path m_outerPath, m_innerPath;
    Position m_placedSide = Position::Above;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Popover)
};
} // namespace Vantor
