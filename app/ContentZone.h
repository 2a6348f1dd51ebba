#pragma once

#include "ContentIdHelpers.h"
#include "FrameAnimator.h"
#include "PageContentContainer.h"
#include "PageInputBlocker.h"
#include "PageOptionsPanel.h"
#include "VantorOrvoVmPath.h"
#include "VantorPopupZone.h"

#include <functional>
#include <memory>

/** The area right of the page menu: holds the current page's content and its
    options side panel side by side, slides the panel in and out (100 ms) when
    the page's show-options value changes, and hands keys that reach the panel on
    to the page content. The page view swaps content and panel in and out. */
class ContentZone : public juce::Component,
                    public VantorPopupZone,
                    public juce::Value::Listener,
                    public juce::KeyListener
{
public:
    static constexpr int kPanelWidth = 136;
    static constexpr int kPanelHiddenX = -kPanelWidth;
    static constexpr int kPanelShownX = 0;
    static constexpr double kSlideDurationMs = 100.0;

    explicit ContentZone(const VantorOrvoVmPath& basePath);
    ~ContentZone() override;

    void paint(juce::Graphics& g) override;
    /** Tells `onPainted`: a frame with what the zone holds now has been painted. */
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void valueChanged(juce::Value& value) override;
    bool keyPressed(const juce::KeyPress& key, juce::Component* originatingComponent) override;
    bool keyStateChanged(bool isKeyDown, juce::Component* originatingComponent) override;

    const VantorOrvoVmPath& GetBasePath() const noexcept { return m_basePath; }

    ContentIdHelpers::PageId GetCurrentPage() const noexcept { return m_currentPage; }
    void SetCurrentPage(ContentIdHelpers::PageId page) noexcept { m_currentPage = page; }

    PageContentContainer* GetContent() const noexcept { return m_content.get(); }
    PageOptionsPanel* GetOptionsPanel() const noexcept { return m_optionsPanel.get(); }

    /** Takes the page content; it becomes visible and a child of the zone (one that is a child
        already, built off screen, keeps its place among the children). */
    void SetContent(std::unique_ptr<PageContentContainer> content);
    /** Takes the options panel, adds it above the content (unless it is a child already) and
        makes the zone its key listener; placing it is up to the caller. */
    void SetOptionsPanel(std::unique_ptr<PageOptionsPanel> panel);

    /** Adds a page being built off screen as hidden children (the panel above the content) and
        lays them out where they will be shown: the panel at its shown or hidden place, the
        content beside it. Nothing of it is seen, and it takes no input, until `SetContent` and
        `SetOptionsPanel` take it. */
    void HoldOffScreen(PageContentContainer& content, PageOptionsPanel* panel, bool panelShown);
    /** Lays a page held off screen out again, for the zone's new size. */
    void LayOutOffScreen(PageContentContainer& content, PageOptionsPanel* panel, bool panelShown);

    /** The cover that keeps input from the page on screen while a switch is under way. */
    PageInputBlocker& GetInputBlocker() noexcept { return m_inputBlocker; }
    /** Removes and deletes the panel (first dropping the zone as its key listener). */
    void DeleteOptionsPanel();
    /** Removes and deletes the content. */
    void DeleteContent();

    /** Removes the panel (first dropping the zone as its key listener) and hands it over. */
    std::unique_ptr<PageOptionsPanel> TakeOptionsPanel();
    /** Removes the content and hands it over. */
    std::unique_ptr<PageContentContainer> TakeContent();

    /** Called after every paint of the zone, once its children are painted too. */
    std::function<void()> onPainted;

    /** Places the panel at the shown or hidden position, full height. */
    void PlaceOptionsPanel(bool shown);

    juce::Value& GetShowOptionsValue() noexcept { return m_showOptions; }
    Vantor::FrameAnimator& GetSlideAnimator() noexcept { return m_slideAnimator; }

    /** The slide's ease-in-out cubic curve, Bezier control points (0.65, 0) and (0.35, 1). */
    static float SlideEasing(float linearProgress);

private:
    void OnSlideStart();
    void OnSlideStep(double linearProgress);
    void OnSlideComplete();

    const VantorOrvoVmPath& m_basePath;
    ContentIdHelpers::PageId m_currentPage = ContentIdHelpers::None;
    Vantor::FrameAnimator m_slideAnimator{*this, kSlideDurationMs};
    std::unique_ptr<PageContentContainer> m_content;
    std::unique_ptr<PageOptionsPanel> m_optionsPanel;
    juce::Value m_showOptions;
    PageInputBlocker m_inputBlocker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ContentZone)
};
