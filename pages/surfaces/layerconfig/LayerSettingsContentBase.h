#pragma once

#include "ContentContainer.h"
#include "TooltipManager.h"

#include <functional>

/** The kind of settings content a layer shows, chosen by the layer's option. */
enum ELayerSettingsContentType : int
{
    NoContent = 0,
    DawBasedContent = 1,
    PluginMixerContent = 2,
    MidiCcContent = 3
};

/** The kind of content for a `LayerOption` value; values the panel does not
    know (negative, above the last option, or "unknown") show no content. */
ELayerSettingsContentType GetContentTypeForLayerOption(int layerOption) noexcept;

/** The base of every per-layer settings content that the layer settings panel
    shows. Registering the content registers every bound control inside it; the
    derived content and its rows attach their popovers to the content's own
    tooltip manager.

    A content whose height changes at run time sets its own bounds to its new
    `GetContentHeight` and gives its parent (the panel's holder) the same height,
    keeping the x, y and width of both (`ApplyContentHeight`). */
class LayerSettingsContentBase : public VantorOrvo::ContentContainer
{
public:
    /** Scrolls the panel so that a row whose top is at the given y (content
        coordinates) comes into view. */
    using AutoScrollCallback = std::function<void(int)>;

    /** Every content is laid out at this width. */
    static constexpr int kContentWidth = 1100;

    LayerSettingsContentBase() = default;
    ~LayerSettingsContentBase() override = default;

    /** The height the content needs at the fixed content width. */
    virtual int GetContentHeight() const = 0;

    /** Receives the panel's scroll callback; contents with focusable rows hand
        it on to them, the others ignore it. */
    virtual void SetAutoScrollToYCallback(AutoScrollCallback callback) { juce::ignoreUnused(callback); }

    /** The page has been left and another may already use the shared key editor: a content
        that hands the editor its keys stops doing so. */
    virtual void ReleaseKeyEditor() {}

    Vantor::TooltipManager& GetTooltipManager() noexcept { return m_tooltipManager; }

protected:
    /** The container walk, the children `keptHidden` tells (hidden sections of units not
        connected, groups closed) last: the core answers in order, and the page shows once the
        answers of what it shows are in. */
    void RegisterShownChildrenFirst(const std::function<bool(const juce::Component&)>& keptHidden) const;
    /** Sets the content and its holder (the parent, if any) to the content's
        present height, never below 0. */
    void ApplyContentHeight();

    Vantor::TooltipManager m_tooltipManager;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LayerSettingsContentBase)
};
