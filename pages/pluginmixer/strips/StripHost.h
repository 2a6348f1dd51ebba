#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class CommsManager;
class FormSizes;
class ChannelStripSection;
class VantorOrvoStyleManager;

namespace Vantor
{
class RepaintScheduler;
class TooltipManager;
} // namespace Vantor

/** What the parts and sections of a channel strip reach of the strip grid
    that built them. The grid implements it; tests lend a stand-in. Nothing
    here is owned by the strips. */
class StripHost
{
public:
    virtual ~StripHost() = default;

    /** The comms manager every strip registers with and sends through. */
    virtual CommsManager& GetCommsManager() = 0;
    /** The fonts by name. */
    virtual VantorOrvoStyleManager& GetStyleManager() = 0;
    /** The tooltip manager of the grid, or null: then no popovers or menus are made. */
    virtual Vantor::TooltipManager* GetTooltipManager() = 0;

    /** Asks for a repaint of what a strip's selection changes: the strip's column of the grid,
        every part of it and the outline drawn around it with its shadows; the rest of the grid
        stays as it is. Every section of the strip asks; the grid may answer them with one. */
    virtual void RepaintStrip(int stripIndex) = 0;
    /** Holds the repaints that reach `part`, a strip part with a repaint gate, until the message
        being handled is done, then asks for what was gathered in one repaint: a change that
        reaches many controls of a strip, each through its own subscription, costs the part one.
        Without a grid to release them (by default), nothing is held. */
    virtual void HoldPartRepaints(juce::Component& part) { juce::ignoreUnused(part); }
    /** What gathers the strips' meter repaints into one per part and frame, or null: then
        every meter repaints on its own. */
    virtual Vantor::RepaintScheduler* GetRepaintScheduler() { return nullptr; }
    /** The sizes strip forms are made at, kept for the grid's strips; null: none are kept, and
        every form is made when first shown. */
    virtual FormSizes* GetFormSizes() { return nullptr; }

    /** The device pixels per unit the strips are drawn at (the zoom on the display) when a part
        is to show only once its pictures' drawn-size copies are made, so that its first paint
        decodes and scales nothing; 0 where a part shows at once. */
    virtual double GetPictureScale() const { return 0.0; }
    /** Asked by a strip part that is ready to show (`ChannelStripSection::IsReadyToShow`): true
        when it may show now. A host may show a strip's parts together, once all of them are
        ready, so that no frame shows part of a strip; it then shows the others itself
        (`ChannelStripSection::ShowWithItsStrip`). By default every part shows as it is ready. */
    virtual bool MayShowStripPart(ChannelStripSection& part)
    {
        juce::ignoreUnused(part);
        return true;
    }
    /** Connected single-fader surfaces: the strips' "Spire" menu shows only when above 0. */
    virtual int GetNumSpireDevices() const = 0;

    /** The layer above the page that hosts value popovers; null while the strip is not on
        screen (then no popover is attached). */
    virtual juce::Component* GetOverlayParent() = 0;
    /** The component that hosts the strips' context menus; null: no menus. */
    virtual juce::Component* GetContextMenuParent() = 0;

    // Selection scrolling.
    virtual void SetSelectedStripX(int x) = 0;
    virtual bool IsFollowingSelectedStrip() const = 0;
    virtual int GetStripWidth() const = 0;
    /** The viewport showing the strips, or null. */
    virtual juce::Viewport* GetStripViewport() = 0;

    // Strip drag-and-drop.
    enum class Row
    {
        Top,
        Middle,
        Bottom
    };
    virtual int GetNumStripsBuilt() const = 0;
    /** The grid's own drag validity ("DragAndDropChannelStrip.InputValid" is 2). */
    virtual bool IsStripDragValid() const = 0;
    virtual int GetDragSourceIndex() const = 0;
    virtual void SetDragSourceIndex(int stripIndex) = 0;
    /** A strip's part of a row, or null. */
    virtual ChannelStripSection* GetStripPart(Row row, int stripIndex) = 0;
    virtual juce::Component* GetDropLine() = 0;
    virtual bool IsStripDragInProgress() const = 0;
    virtual void SetStripDragInProgress(bool inProgress) = 0;
};
