#pragma once

// The strip grid as the strip sections see it, for tests: a comms manager of the
// test's choice, an optional tooltip manager with an overlay and a menu parent,
// an optional repaint scheduler, and the selection and drag state as plain fields.

#include "StripHost.h"
#include "TooltipManager.h"
#include "VantorOrvoStyleManager.h"

#include <map>
#include <utility>
#include <vector>

class TestStripHost : public StripHost
{
public:
    /** With tooltips: a tooltip manager, an overlay for value popovers and a parent
        for context menus, as on screen. */
    explicit TestStripHost(CommsManager& comms, bool withTooltips = false) : m_comms(comms)
    {
        if (withTooltips)
        {
            m_tooltips = std::make_unique<Vantor::TooltipManager>();
            m_overlay.setSize(1920, 1080);
            m_menuParent.setSize(1920, 1080);
        }
    }

    CommsManager& GetCommsManager() override { return m_comms; }
    VantorOrvoStyleManager& GetStyleManager() override { return VantorOrvoStyleManager::GetInstance(); }
    Vantor::TooltipManager* GetTooltipManager() override { return m_tooltips.get(); }
    void RepaintStrip(int stripIndex) override { m_stripRepaints.push_back(stripIndex); }
    Vantor::RepaintScheduler* GetRepaintScheduler() override { return m_repaintScheduler; }
    int GetNumSpireDevices() const override { return m_spireDevices; }
    juce::Component* GetOverlayParent() override { return m_tooltips != nullptr ? &m_overlay : nullptr; }
    juce::Component* GetContextMenuParent() override
    {
        return m_tooltips != nullptr ? &m_menuParent : nullptr;
    }

    void SetSelectedStripX(int x) override { m_selectedStripX = x; }
    bool IsFollowingSelectedStrip() const override { return m_following; }
    int GetStripWidth() const override { return m_stripWidth; }
    juce::Viewport* GetStripViewport() override { return m_viewport; }
    double GetPictureScale() const override { return m_pictureScale; }

    int GetNumStripsBuilt() const override { return m_stripsBuilt; }
    bool IsStripDragValid() const override { return m_dragValid; }
    int GetDragSourceIndex() const override { return m_dragSource; }
    void SetDragSourceIndex(int stripIndex) override { m_dragSource = stripIndex; }
    ChannelStripSection* GetStripPart(Row row, int stripIndex) override
    {
        const auto found = m_parts.find({row, stripIndex});
        return found == m_parts.end() ? nullptr : found->second;
    }
    juce::Component* GetDropLine() override { return &m_dropLine; }
    bool IsStripDragInProgress() const override { return m_dragInProgress; }
    void SetStripDragInProgress(bool inProgress) override { m_dragInProgress = inProgress; }

    CommsManager& m_comms;
    std::unique_ptr<Vantor::TooltipManager> m_tooltips;
    juce::Component m_overlay, m_menuParent, m_dropLine;
    std::vector<int> m_stripRepaints;
    Vantor::RepaintScheduler* m_repaintScheduler = nullptr;
    int m_spireDevices = 0;
    int m_selectedStripX = -1;
    bool m_following = true;
    int m_stripWidth = 107;
    juce::Viewport* m_viewport = nullptr;
    // Above 0: parts show once their pictures are made at this scale, as in the grid.
    double m_pictureScale = 0.0;
    int m_stripsBuilt = 0;
    bool m_dragValid = false;
    int m_dragSource = -1;
    bool m_dragInProgress = false;
    std::map<std::pair<Row, int>, ChannelStripSection*> m_parts;
};
