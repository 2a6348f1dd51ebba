/*
 * Runs one section of a channel strip: it takes the slot's values, shows the pictures of the
 * slot's plug-in kind, and makes the section's controls, legends, popovers and menu. A section
 * either subscribes to the slot itself or follows an owner, which takes each slot value first and
 * then hands it on. A new kind passes through ProcessPayload() and SetPluginType() to
 * UpdateImages(), after which a strip's own part asks for its pictures to be prepared.
 * ReimageView() refits an existing control to the kind and swaps the labels and images that go
 * with it. Requests to show are remembered and put again as conditions change.
 */
#include "ChannelStripSection.h"

#include "CommsManager.h"
#include "CoveredOpacity.h"
#include "InputFilters.h"
#include "PluginMixerConstants.h"
#include "RepaintGate.h"
#include "StripImageTables.h"
#include "TooltipManager.h"
#include "ValuePopoverContent.h"
#include "VantorOrvoStyleManager.h"
#include "VantorTargetHash.h"

#include <utility>

namespace
{
// A page-wide setting, not under any slot path, so every strip sends its follow commands to the
// same place.
const juce::String kSpireFollowsSelectedPath{
    "DataRoot.SpirePage.PluginMixerGlobalSettings.SpireFollowsSelectedPluginMixerChannel"};

// On false the callers drop the payload and keep their present state, so a body that does not
// parse never resets a value.
template <typename Message> bool ParseBody(const TargetedPayload& payload, Message& message)
{
    return VantorOrvoBaseWidget::ParsePayloadBody(payload, message);
}

// A vertical stack holds its frames one above the other, so 600 pixels with 4 frames gives 150; a
// horizontal stack is one frame high. The floor of 1 keeps a stack with no frames from dividing by
// zero.
int FrameHeightOf(const ImageStackData& stack)
{
    const auto frames = juce::jmax(1, stack.numFrames);
    return stack.isVertical ? stack.image.getHeight() / frames : stack.image.getHeight();
}
} // namespace

// Makes a section that subscribes to its slot itself. The index counts from 0 while the slot paths
// count from 1, so stripIndex 0 listens to "ChannelStripSlot.1". The host is used at once for its
// tooltip manager, so it must not be null.
ChannelStripSection::ChannelStripSection(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
    : m_host(host), m_tooltipManager(host->GetTooltipManager()), m_mixerPath(mixerPath),
      m_slotPath(mixerPath.Extend("ChannelStripSlot." + juce::String(stripIndex + 1))),
      m_bgImage(std::make_unique<VantorImageComp>()), m_stripIndex(stripIndex)
{
    setPaintingIsUnclipped(true);
    RegisterChannelStripSectionImages(m_resources);

    // The ids are known before registering: a comms manager that answers a late
    // listener from its cache at once then already finds them.
    const juce::String paths[] = {
        m_slotPath.Extend("PluginType.EnumValue"), m_slotPath.Extend("IsSelected.BoolLedState"),
        m_slotPath.Extend("Bypass.BoolLedState"), m_slotPath.Extend("MeterDataSlot.IntValue"),
        m_mixerPath.Extend("AutoSelectChannelStrip.BoolLedState")};
    // Paired with the paths by position: the two lists must keep the same order and length, or a
    // value would be taken for another leaf's.
    juce::int64* ids[] = {&m_pluginTypeId, &m_isSelectedId, &m_bypassId, &m_meterSlotId, &m_autoSelectId};
    for (size_t i = 0; i < std::size(paths); ++i)
        *ids[i] = VantorTargetHash(paths[i]);
    for (const auto& path : paths)
        GetComms().RegisterForNotifications(this, path);

    // The commands are spelled out once here, and a following section copies them instead of
    // building them again.
    m_selectCommand = m_slotPath.Extend("IsSelected.SendPressRelease");
    m_bypassCommand = m_slotPath.Extend("Bypass.SendPressRelease");
    m_spireFollowsCommand = kSpireFollowsSelectedPath;

    // The menu is attached to the background image, which therefore has to exist already; the
    // initialiser list makes it.
    CreateContextMenu();

    // Both components are watched because the section's opacity depends on its own size as well as
    // on the background's bounds, visibility and parent.
    addComponentListener(&m_opacityWatch);
    m_bgImage->addComponentListener(&m_opacityWatch);

    m_selectableItemsCallback = [this](int count, VantorOrvo::CommsImageButton* button)
    { OnSelectableItemsChanged(count, button); };
}

// Makes a section that follows another one. It copies the owner's paths and ids and does not
// subscribe to them: the owner's ProcessPayload() passes the slot's values on. This must happen
// before the owner has received its kind, since values that came earlier are not replayed here.
ChannelStripSection::ChannelStripSection(ChannelStripSection& owner)
    : m_host(owner.m_host), m_tooltipManager(owner.m_tooltipManager), m_mixerPath(owner.m_mixerPath),
      m_slotPath(owner.m_slotPath), m_pluginTypeId(owner.m_pluginTypeId),
      m_isSelectedId(owner.m_isSelectedId), m_bypassId(owner.m_bypassId), m_meterSlotId(owner.m_meterSlotId),
      m_autoSelectId(owner.m_autoSelectId), m_selectCommand(owner.m_selectCommand),
      m_bypassCommand(owner.m_bypassCommand), m_spireFollowsCommand(owner.m_spireFollowsCommand),
      m_bgImage(std::make_unique<VantorImageComp>()), m_stripIndex(owner.m_stripIndex), m_owner(&owner)
{
    // The owner is still being made: it has had none of the slot's leaves yet.
    jassert((int)owner.m_pluginType == 0 && !owner.m_kindKnown);
    // Followers are handed values in the order in which they joined this list.
    owner.m_followers.add(this);

    setPaintingIsUnclipped(true);
    RegisterChannelStripSectionImages(m_resources);
    CreateContextMenu();
    addComponentListener(&m_opacityWatch);
    m_bgImage->addComponentListener(&m_opacityWatch);
    m_selectableItemsCallback = [this](int count, VantorOrvo::CommsImageButton* button)
    { OnSelectableItemsChanged(count, button); };
}

// Called by a button when its number of choices changes. With 2 choices or fewer the popover is
// never enabled, from 3 on it follows the button's enablement. If the popover has not been made
// yet nothing is found here, and the maker in AttachTooltipToButton() reads the count itself.
void ChannelStripSection::OnSelectableItemsChanged(int count, VantorOrvo::CommsImageButton* button)
{
    if (button == nullptr)
        return;
    // The button's popover is one of this part's own: the manager holds those of every strip.
    for (auto& popover : m_popovers)
        if (popover != nullptr && &popover->GetAnchor() == button)
        {
            popover->m_enablementMode = count < 3 ? Vantor::Popover::EnablementMode::NeverEnabled
                                                  : Vantor::Popover::EnablementMode::FollowEnablement;
            return;
        }
}

ChannelStripSection::~ChannelStripSection()
{
    // A follower leaves the owner's list first, so the owner cannot pass a value to a section that
    // is being destroyed.
    if (m_owner != nullptr)
        m_owner->m_followers.removeFirstMatchingValue(this);
    // The watch is a member of this section, so both components must let go of it before the
    // members are destroyed.
    m_bgImage->removeComponentListener(&m_opacityWatch);
    removeComponentListener(&m_opacityWatch);
    GetComms().UnregisterForNotifications(this);
    DeregisterChildren();
    m_selectableItemsCallback = nullptr;

    // The menu calls back into this part and the popovers point at its controls:
    // both leave the tooltip manager with the part.
    m_waitingPopovers.clear();
    if (m_tooltipManager != nullptr)
    {
        // The list holds safe pointers, so an entry may already be null if its popover was deleted
        // elsewhere.
        for (auto& popover : m_popovers)
            m_tooltipManager->RemovePopover(popover.getComponent());
        m_tooltipManager->RemoveContextMenu(m_contextMenu.getComponent());
    }

    // Removing from the end keeps the remaining indexes valid. The controls' companion lists hold
    // plain pointers to these labels and images, so they must not be used from here on.
    for (int i = m_associatedLabels.size(); --i >= 0;)
        m_associatedLabels.remove(i);
    for (int i = m_associatedImages.size(); --i >= 0;)
        m_associatedImages.remove(i);
    m_resources.Clear();
}

// The section may call itself opaque only while the background hides every pixel of it, because
// JUCE then skips painting what lies behind. For a 108 x 300 section, a background at (0, 0) of
// that size qualifies; the same background at (0, 1) leaves the top row bare and does not.
void ChannelStripSection::UpdateOpacity()
{
    const auto& bg = *m_bgImage;
    const auto opaque = bg.isOpaque() && bg.isVisible() && bg.getParentComponent() == this &&
                        bg.getBounds().contains(getLocalBounds());
    // Stopping on an unchanged result keeps ordinary moves and repeated notices from spreading an
    // opacity change that did not happen.
    if (opaque == isOpaque())
        return;
    setOpaque(opaque);
    CoveredOpacity::ChildOpacityChanged(*this);
}

// For the background a plain move matters too, since its bounds are compared with the section's
// area.
void ChannelStripSection::OpacityWatch::componentMovedOrResized(juce::Component& component, bool,
                                                                bool wasResized)
{
    // The part's own move changes nothing it covers.
    if (&component == owner.m_bgImage.get() || wasResized)
        owner.UpdateOpacity();
}

// The section's own visibility plays no part in the cover test, so only the background's is acted
// on.
void ChannelStripSection::OpacityWatch::componentVisibilityChanged(juce::Component& component)
{
    if (&component == owner.m_bgImage.get())
        owner.UpdateOpacity();
}

// Catches the background being added to the section or taken out of it; before it is added, the
// parent test in UpdateOpacity() fails.
void ChannelStripSection::OpacityWatch::componentParentHierarchyChanged(juce::Component& component)
{
    if (&component == owner.m_bgImage.get())
        owner.UpdateOpacity();
}

// The flag tells SwapAdditionalComponents() whether a label or image it adds must register itself,
// or will be reached when the children are registered as a whole.
void ChannelStripSection::RegisterChildren() const
{
    ContentContainer::RegisterChildren();
    m_childrenRegistered = true;
}

// Once the flag is down, components swapped in are left unregistered until the next
// RegisterChildren().
void ChannelStripSection::DeregisterChildren() const
{
    ContentContainer::DeregisterChildren();
    m_childrenRegistered = false;
}

juce::Font ChannelStripSection::GetStyleFont(const juce::String& name, float pointHeight) const
{
    return m_host->GetStyleManager().GetFont(name).withPointHeight(pointHeight);
}

void ChannelStripSection::Invoke(const juce::String& command) const
{
    GetComms().CallInvokeCommandFor(command);
}

//==============================================================================
bool ChannelStripSection::IsSlotLeaf(const TargetedPayload& payload) const noexcept
{
    // Only these leaves are passed to the followers; a payload for any other leaf stays with the
    // section that received it.
    const auto id = payload.m_targetId;
    return id == m_pluginTypeId || id == m_isSelectedId || id == m_bypassId || id == m_meterSlotId ||
           id == m_autoSelectId;
}

// Takes a value and passes slot leaves on to the followers. When the kind reaches a part that has
// no owner, showing is held back until the followers have had it too. A follower never starts such
// a hold, because it has an owner.
void ChannelStripSection::ProcessPayload(const TargetedPayload& payload)
{
    // The owner shows once every part inside has re-imaged itself for the kind and the pictures
    // they draw are made.
    const auto kindArrives = payload.m_targetId == m_pluginTypeId && m_owner == nullptr &&
                             m_host->GetPictureScale() > 0.0 && IsStripPart();
    // Raised before the payload is handled, because HandlePayload() itself calls setVisible() on a
    // new kind, at which point the followers still show the old one.
    if (kindArrives)
        m_holdShowing = true;
    HandlePayload(payload);
    // The parts inside take the slot's leaves after this one, as when each subscribed them.
    if (!m_followers.isEmpty() && IsSlotLeaf(payload))
        for (auto* follower : m_followers)
            follower->ProcessPayload(payload);
    // The hold has to be lowered before WaitForPictures(), which puts the request to show again.
    if (kindArrives)
    {
        m_holdShowing = false;
        WaitForPictures();
    }
}

// Decided by identity: the part counts only when the host returns this very object for one of the
// rows of this strip. A section the host does not return, such as one nested in a part, is not a
// strip part.
bool ChannelStripSection::IsStripPart() const
{
    // Only a strip's three parts wait: a form made inside a strip already shown (a section
    // expanded) would leave a hole in it while it waited.
    for (const auto row : {StripHost::Row::Top, StripHost::Row::Middle, StripHost::Row::Bottom})
        if (m_host->GetStripPart(row, m_stripIndex) == this)
            return true;
    return false;
}

// Each follower adds pictures for its own current kind, so this is called after the kind has been
// passed on to them. The same picture may be added more than once, by a follower and by the walk
// through the children.
void ChannelStripSection::AddWantedPictures(std::vector<Vantor::DrawnSizeImages::Wanted>& wanted,
                                            double scale) const
{
    AddPicturesOfKind(m_pluginType, wanted, scale);
    for (auto* follower : m_followers)
        follower->AddWantedPictures(wanted, scale);
}

// The kind is a parameter and not read from the member, so that a nested section can be asked for
// pictures of a kind it has not yet been told about.
void ChannelStripSection::AddPicturesOfKind(Vantor::ZelProperties::AssignerRegularity kind,
                                            std::vector<Vantor::DrawnSizeImages::Wanted>& wanted,
                                            double scale) const
{
    m_resources.GetTable(kind).ForEach(
        [&](juce::int64, const ImageStackData& stack)
        {
            // The pictures are asked for with the same divisor, m_imageScale, that the controls
            // use for their bounds.
            wanted.push_back(Vantor::DrawnSizeImages::AtDividedSize(stack.image, stack.numFrames,
                                                                    stack.isVertical, m_imageScale, scale));
        });
    // The sections a part holds show its slot's kind too, though they may hear of it after the part:
    // their pictures are made with the part's.
    std::function<void(const juce::Component&)> inside = [&](const juce::Component& parent)
    {
        // The walk stops at a nested section, which goes through its own children in turn, and
        // goes down through any other component. Sections inside plain containers are found this
        // way.
        for (auto* child : parent.getChildren())
        {
            if (auto* section = dynamic_cast<const ChannelStripSection*>(child))
                section->AddPicturesOfKind(kind, wanted, scale);
            else
                inside(*child);
        }
    };
    inside(*this);
}

// Asks for the pictures of the current kind and then puts the remembered request to show again.
// With no kind known there is nothing to prepare, and only the request is repeated.
void ChannelStripSection::WaitForPictures()
{
    // Numbers the request so that late answers can be told apart. If kind A asks as 1 and kind B
    // as 2 before A is done, A's answer finds 2 in the member and is dropped.
    const auto asked = ++m_picturesAsked;
    m_picturesPending = false;
    if (m_kindKnown)
    {
        std::vector<Vantor::DrawnSizeImages::Wanted> wanted;
        AddWantedPictures(wanted, m_host->GetPictureScale());
        // Prepare() returning true means there is nothing to wait for. Otherwise the callback ends
        // the wait, and it holds a safe pointer because the section may be deleted in the
        // meantime.
        m_picturesPending = !Vantor::DrawnSizeImages::Prepare(
            std::move(wanted),
            [part = juce::Component::SafePointer<ChannelStripSection>(this), asked]
            {
                // A part gone, or given another kind since, has nothing to show for these.
                if (part == nullptr || part->m_picturesAsked != asked)
                    return;
                part->m_picturesPending = false;
                part->setVisible(part->m_visibilityRequested);
            });
    }
    // Runs whether or not pictures are pending: IsReadyToShow() is asked now, and the callback
    // asks it again when the wait is over.
    setVisible(m_visibilityRequested);
}

// Sorts a payload by target id. The three switches share one Boolean message, the meter slot and
// the kind have their own types, and an id that is not a slot leaf goes to ProcessMorePayloads().
void ChannelStripSection::HandlePayload(const TargetedPayload& payload)
{
    const auto id = payload.m_targetId;
    if (id == m_isSelectedId || id == m_bypassId || id == m_autoSelectId)
    {
        Vantor::ZelProperties::ZelProperty_Boolean message;
        if (!ParseBody(payload, message))
            return;
        if (id == m_isSelectedId)
        {
            // A selection restyles controls of several sections, and controls that follow it
            // themselves: the part gathers their repaints into one.
            HoldPartRepaints();
            SetSelected(message.m_value());
        }
        else if (id == m_bypassId)
            SetBypassed(message.m_value());
        else
            SetAutoSelect(message.m_value());
    }
    else if (id == m_meterSlotId)
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        if (ParseBody(payload, message))
            SetMeterSlot(message.m_value());
    }
    else if (id == m_pluginTypeId)
    {
        Vantor::ZelProperties::ZelProperty_AssignerRegularity message;
        if (!ParseBody(payload, message))
            return;
        // The kind is stored and the images are updated before the request to show is repeated, so
        // a section does not appear with the last kind's pictures.
        SetPluginType(message.m_value());
        // Kind 0 stands for no kind, so a slot that is emptied makes the kind unknown again.
        m_kindKnown = (int)m_pluginType != 0;
        // setVisible(true) may have been called before the kind was known and had no effect then;
        // repeating the remembered request lets it take effect now.
        setVisible(m_visibilityRequested);
    }
    else
    {
        ProcessMorePayloads(payload);
    }
}

// Repaints the whole strip through the host, not just this section. The early return matters
// because setVisible(false) calls this each time, also for a section that is not selected.
void ChannelStripSection::SetSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_host->RepaintStrip(m_stripIndex);
}

void ChannelStripSection::SetBypassed(bool bypassed)
{
    m_bypassed = bypassed;
}

// The flag is drawn only by paintOverChildren(), so a change needs a repaint to be seen.
void ChannelStripSection::SetReordering(bool reordering)
{
    if (reordering == m_reordering)
        return;
    m_reordering = reordering;
    repaint();
}

void ChannelStripSection::SetMeterSlot(int slot)
{
    m_meterSlot = slot;
}

// The kind is stored before UpdateImages() because the picture lookups read it. Kind 0 updates no
// images, so the controls keep their last pictures. Going from kind 5 to 0 and back to 5 still
// updates them, since the comparison is then with 0.
void ChannelStripSection::SetPluginType(Kind kind)
{
    if (kind == m_pluginType)
        return;
    m_pluginType = kind;
    if ((int)kind != 0)
        UpdateImages();
}

void ChannelStripSection::SetAutoSelect(bool autoSelect)
{
    m_autoSelect = autoSelect;
}

// Remembers what was asked, even when it cannot be done yet. Hiding takes effect at once and also
// clears the selection. Showing needs IsReadyToShow() and, for a strip's own part, the host's
// consent; if either is missing the component keeps the visibility it has, and a later call with
// the remembered value tries again.
void ChannelStripSection::setVisible(bool shouldBeVisible)
{
    m_visibilityRequested = shouldBeVisible;
    if (!shouldBeVisible)
    {
        SetSelected(false);
        Component::setVisible(false);
    }
    else if (IsReadyToShow() && (!IsStripPart() || m_host->MayShowStripPart(*this)))
    {
        Component::setVisible(true);
    }
}

// Shows the section without asking MayShowStripPart(), unlike setVisible(). It calls the base
// class directly, so the remembered request is not changed.
void ChannelStripSection::ShowWithItsStrip()
{
    if (IsReadyToShow())
        Component::setVisible(true);
}

// Drawn after the children so that the tint covers the controls as well as the background.
void ChannelStripSection::paintOverChildren(juce::Graphics& g)
{
    if (!m_reordering)
        return;
    g.setColour(PluginMixerConstants::DragSourceOverlayColour);
    g.fillRect(getLocalBounds());
}

//==============================================================================
void ChannelStripSection::mouseDown(const juce::MouseEvent& e)
{
    // The section listens to the background and to many of its controls, so one press handler
    // serves them all and eventComponent tells which one was hit.
    if (!e.mods.isLeftButtonDown())
        return;

    const auto* source = e.eventComponent;
    // Alt and a press on the background sends the bypass command. Otherwise a press on a control
    // selects an unselected strip at once if auto select is on; presses on the background or the
    // section are left to mouseUp(), which can tell a click from a drag.
    if (e.mods.isAltDown() && source == m_bgImage.get())
        Invoke(m_bypassCommand);
    else if (!m_selected && m_autoSelect && source != m_bgImage.get() && source != this)
        Invoke(m_selectCommand);
}

void ChannelStripSection::mouseUp(const juce::MouseEvent& e)
{
    // Only a left click on a strip not yet selected goes further, so a second click sends no
    // second select command.
    if (!e.mods.isLeftButtonDown() || m_selected)
        return;
    if (e.eventComponent != m_bgImage.get() && e.eventComponent != this)
        return;
    // A sideways drag of the grid is not a click.
    if (juce::roundToInt(std::abs(e.position.x - e.mouseDownPosition.x)) > 34)
        return;
    // Up to 34 pixels of sideways travel still count as a click: 34.4 rounds to 34 and selects, 35
    // does not. Vertical travel is not measured.
    Invoke(m_selectCommand);
}

//==============================================================================
void ChannelStripSection::CreateContextMenu()
{
    // Without a tooltip manager or a parent for the menu the section simply has no context menu,
    // and m_contextMenu stays null.
    auto* parent = m_host->GetContextMenuParent();
    if (m_tooltipManager == nullptr || parent == nullptr)
        return;
    // The entries are built when the callback is called, so they reflect the number of devices at
    // that moment and not at construction. The callback uses this section, so the menu must be
    // removed before the section is gone.
    m_contextMenu = m_tooltipManager->AddContextMenuToComponent(
        {m_bgImage.get()}, [this] { return GenerateMenuItems(); }, *parent);
}

std::vector<Vantor::ContextMenu::MenuDetails> ChannelStripSection::GenerateMenuItems()
{
    // With no device the list is returned empty.
    std::vector<Vantor::ContextMenu::MenuDetails> entries;
    if (m_host->GetNumSpireDevices() <= 0)
        return entries;

    Vantor::ContextMenu::MenuDetails spire;
    spire.title = "Spire";
    spire.items = {"Set Master", "Clear Master"};
    // Items count from 1: 1 is "Set Master", 2 is "Clear Master", and any other number does
    // nothing.
    spire.onItemChosen = [this](int item)
    {
        if (item == 1)
        {
            // Following the selection is switched off before this slot is named as the chosen one;
            // item 2 switches following on again.
            Invoke(m_spireFollowsCommand + ".SendOff");
            Invoke(m_slotPath.Extend("SetAsSpireSelectedPlugin"));
        }
        else if (item == 2)
        {
            Invoke(m_spireFollowsCommand + ".SendOn");
        }
    };
    entries.push_back(std::move(spire));
    return entries;
}

//==============================================================================
VantorImageComp* ChannelStripSection::CreateBgImage(juce::int64 imageKey)
{
    // The component was made by the constructor and is only filled in here, so the context menu
    // and the opacity watch attached to it stay in place.
    auto& bg = *m_bgImage;
    bg.setOpaque(true);
    bg.setPaintingIsUnclipped(true);
    bg.addMouseListener(this, false);

    const auto stack = m_resources.GetImageStackData(m_pluginType, imageKey);
    bg.m_frameCount = juce::jmax(1, stack.numFrames);
    bg.m_stripVertical = stack.isVertical;
    bg.m_sizeDivisor = m_imageScale;
    bg.SetImage(stack.image);
    // Sizes are those of one frame divided by m_imageScale: with a scale of 2, a 216 x 2400
    // vertical stack of 4 frames gives 108 x 300.
    bg.setBounds(stack.position.x, stack.position.y, stack.image.getWidth() / m_imageScale,
                 FrameHeightOf(stack) / m_imageScale);
    // The section takes the size of its background. It can then be opaque only if the table places
    // the background at (0, 0), since any offset leaves part of the section uncovered.
    setSize(bg.getWidth(), bg.getHeight());
    bg.setVisible(true);
    // Adding it last, when bounds, opacity and visibility are set, lets the parent change notice
    // find them all in place and settle the section's opacity.
    addAndMakeVisible(bg);
    return &bg;
}

// Makes a knob at the position the caller gives; the picture table supplies only its image and
// size. Its legend and face for the generic kind are noted down here and made when that kind is
// first shown.
VantorGuiRotary* ChannelStripSection::CreateRotary(std::unique_ptr<VantorGuiRotary>& rotary,
                                                   const juce::String& name, int x, int y,
                                                   const juce::String& text, juce::int64 imageKey, Kind kind,
                                                   bool followValidity, bool darkLegend, bool upperCase)
{
    const auto stack = m_resources.GetImageStackData(KindOr(kind), imageKey);
    rotary =
        std::make_unique<VantorGuiRotary>(&GetComms(), m_slotPath.Extend(name), m_rotaryStyle, stack.image,
                                          stack.numFrames, text + "Rotary", followValidity, false);
    rotary->setName(name);
    rotary->setBounds(x, y, stack.image.getWidth() / m_imageScale, FrameHeightOf(stack) / m_imageScale);
    rotary->addMouseListener(this, false);
    addChildComponent(*rotary);
    // Hidden only when the output is known to be invalid, so a knob whose validity has not arrived
    // yet is shown.
    rotary->setVisible(!rotary->IsOutputInvalid());

    // The bounds are relative to the knob's origin: for a knob at (10, 100) the legend lands at
    // (12, 139), 35 wide and 12 high. The last two flags ask for a knob face and say that this is
    // not a switch legend.
    m_genericCompanions.push_back({rotary.get(),
                                   name,
                                   {2, 39, 35, 12},
                                   juce::Justification::centred,
                                   darkLegend,
                                   upperCase,
                                   true,
                                   false});

    // The knob face and legend are added to the section later and would otherwise lie in front of
    // the knob.
    rotary->setAlwaysOnTop(true);
    return rotary.get();
}

// Makes the solo and cut buttons, each with a second picture; solo also gets a second path for its
// safe state. The pictures are those of the kind current at the call, so the kind should be known
// by then.
void ChannelStripSection::CreateSoloAndCut(std::unique_ptr<VantorStackSwapButton>& solo,
                                           std::unique_ptr<VantorDimmableButton>& cut, juce::int64 soloKey,
                                           juce::int64 soloSafeKey, juce::int64 cutKey,
                                           juce::int64 externalCutKey,
                                           VantorImageButton::FrameConfig frameConfig)
{
    const auto soloStack = m_resources.GetImageStackData(m_pluginType, soloKey);
    solo = std::make_unique<VantorStackSwapButton>(
        soloStack.image, soloStack.numFrames, m_slotPath.Extend("Solo"),
        m_resources.GetImageStackData(m_pluginType, soloSafeKey).image, m_slotPath.Extend("SoloSafe"), false,
        0.5f, 1.0f, true, juce::String(), &GetComms());
    const auto cutStack = m_resources.GetImageStackData(m_pluginType, cutKey);
    cut = std::make_unique<VantorDimmableButton>(
        cutStack.image, cutStack.numFrames, m_slotPath.Extend("Cut"),
        m_resources.GetImageStackData(m_pluginType, externalCutKey).image, &GetComms());
    // These positions are fixed and do not come from the picture table; only the size follows the
    // picture.
    const std::pair<VantorOrvo::SecondStripImageButton*, juce::Point<int>> switches[] = {
        {solo.get(), {3, 94}}, {cut.get(), {3, 135}}};
    for (const auto& [button, position] : switches)
    {
        button->setName(button == solo.get() ? "Solo" : "Cut");
        button->setViewportIgnoreDragFlag(true);
        button->SetFrameConfig(frameConfig);
        button->addMouseListener(this, false);
        button->setBounds(position.x, position.y, button->GetFrameWidth() / m_imageScale,
                          button->GetFrameHeight() / m_imageScale);
        // Shown at once, without the check of output validity that CreateButton() makes.
        addAndMakeVisible(*button);
    }
}

// The legend bounds are left empty because they depend on where the button stands for the generic
// kind; MakeGenericCompanions() works them out.
void ChannelStripSection::AddButtonLegend(VantorOrvo::SwappableCommsImageButton& button,
                                          const juce::String& name, bool darkLegend)
{
    m_genericCompanions.push_back(
        {&button, name, {}, juce::Justification::centredLeft, darkLegend, false, false, true});
}

// Makes the noted legends and knob faces of one control, the first time it is shown for the
// generic kind. Each note is erased once used, so a later call for the same control adds no
// duplicates.
void ChannelStripSection::MakeGenericCompanions(Vantor::SwappableAndPositionableImageComponent* control,
                                                juce::Point<int> origin)
{
    const auto generic = Vantor::ZelProperties::PerGenericChannelStripPlugin;
    // The iterator advances only past notes that are kept; after an erase it already stands on the
    // next one.
    for (auto it = m_genericCompanions.begin(); it != m_genericCompanions.end();)
    {
        if (it->control != control)
        {
            ++it;
            continue;
        }
        if (it->besideSwitch)
        {
            // A switch in the strip's left half reads its legend on its right, one in the right
            // half on its left, so legends never leave the strip. The side is the one where the
            // switch stands for the generic kind: a switch made where another kind puts it (or
            // where no kind does) may stand in the other half here.
            const bool leftHalf = origin.x < 54;
            // The control is known here only through an interface that has no size, hence the
            // cast; if it is not a component its width counts as 0.
            const auto* button = dynamic_cast<juce::Component*>(control);
            const auto width = button != nullptr ? button->getWidth() : 0;
            // Either way the legend overlaps the button by 7 pixels. A button 30 wide at x 3 gets
            // its legend at 3 + 23, from 26 to 59; one at x 70 gets it at 70 - 26, from 44 to 77.
            it->legendBounds = {leftHalf ? width - 7 : -26, 5, 33, 12};
            it->justification =
                leftHalf ? juce::Justification::centredLeft : juce::Justification::centredRight;
        }
        const auto& legend = it->legendBounds;
        // Filed under the generic kind, so SwapAdditionalComponents() takes it away again when
        // another kind is shown.
        AddAssociatedFunctionLabel(generic, control, it->name, legend.getX(), legend.getY(),
                                   legend.getWidth(), legend.getHeight(), it->justification, it->darkLegend,
                                   it->upperCase);
        if (it->knobFace)
        {
            // The face is looked up in the generic kind's table, and a dark legend goes with the
            // dark face.
            const auto face = m_resources.GetImageStackData(
                generic, StripImageKey(it->darkLegend ? "genericKnobDarkImg" : "genericKnobLightImg"));
            AddAssociatedImageComponent(generic, control, it->name, face.image, {0, -1, 40, 59});
        }
        it = m_genericCompanions.erase(it);
    }
}

// This form places the button where the caller says and uses m_buttonFrameCount instead of the
// frame count stored with the picture, so the picture must be laid out for that number.
VantorOrvo::SwappableCommsImageButton*
ChannelStripSection::CreateButton(std::unique_ptr<VantorOrvo::SwappableCommsImageButton>& button,
                                  const juce::String& name, int x, int y, juce::int64 imageKey, Kind kind,
                                  VantorImageButton::FrameConfig frameConfig, bool withLegend,
                                  bool darkLegend, bool momentary)
{
    const auto stack = m_resources.GetImageStackData(KindOr(kind), imageKey);
    button = std::make_unique<VantorOrvo::SwappableCommsImageButton>(
        &GetComms(), stack.image, m_buttonFrameCount, m_slotPath.Extend(name), false, 0.5f, 1.0f, true,
        juce::String(), true);
    if (momentary)
        button->SetClickBehaviour(Vantor::Buttons::PressAndHold);
    button->SetFrameConfig(frameConfig);
    button->setName(name);
    button->setViewportIgnoreDragFlag(true);
    button->addMouseListener(this, false);
    button->setBounds(x, y, button->GetFrameWidth() / m_imageScale, button->GetFrameHeight() / m_imageScale);
    addChildComponent(*button);
    button->setVisible(!button->IsOutputInvalid());

    if (withLegend)
        AddButtonLegend(*button, name, darkLegend);

    // A legend overlaps the edge of its button, so the button has to stay in front of it.
    button->setAlwaysOnTop(true);
    return button.get();
}

// This form takes position, frame count and direction from the picture table, so the caller gives
// no coordinates.
VantorOrvo::SwappableCommsImageButton*
ChannelStripSection::CreateButton(std::unique_ptr<VantorOrvo::SwappableCommsImageButton>& button,
                                  const juce::String& name, juce::int64 imageKey, Kind kind,
                                  VantorImageButton::FrameConfig frameConfig, bool inverted, bool withLegend,
                                  bool darkLegend)
{
    const auto stack = m_resources.GetImageStackData(KindOr(kind), imageKey);
    button = std::make_unique<VantorOrvo::SwappableCommsImageButton>(
        &GetComms(), stack.image, stack.numFrames, m_slotPath.Extend(name), inverted, 0.0f, 1.0f,
        stack.isVertical, juce::String(), true);
    button->SetFrameConfig(frameConfig);
    // Two buttons may share one path, one of them inverted: for a name "In" they are called "In"
    // and "InInverted". The path and the legend keep the plain name, because it is part of the
    // address of the value.
    button->setName(inverted ? name + "Inverted" : name);
    button->setViewportIgnoreDragFlag(true);
    button->addMouseListener(this, false);
    button->setBounds(stack.position.x, stack.position.y, button->GetFrameWidth() / m_imageScale,
                      button->GetFrameHeight() / m_imageScale);
    addChildComponent(*button);
    button->setVisible(!button->IsOutputInvalid());

    if (withLegend)
        AddButtonLegend(*button, name, darkLegend);

    button->setAlwaysOnTop(true);
    return button.get();
}

VantorOrvo::ActionImageButton*
ChannelStripSection::CreateActionButton(std::unique_ptr<VantorOrvo::ActionImageButton>& button,
                                        const juce::String& name, juce::int64 imageKey, Kind kind,
                                        VantorImageButton::FrameConfig frameConfig)
{
    const auto stack = m_resources.GetImageStackData(KindOr(kind), imageKey);
    button = std::make_unique<VantorOrvo::ActionImageButton>(&GetComms(), stack.image, stack.numFrames,
                                                             m_slotPath.Extend(name));
    // An action button follows its input validity only: it stays where it is while
    // the core has not said whether it may be shown.
    button->RemoveBasePropertyName("OutputValid");
    // The constructor was given the image and frame count but not the direction of the stack, so
    // the stack is set again with it.
    button->SetImageStack(stack.image, stack.numFrames, stack.isVertical, true);
    button->SetClickBehaviour(Vantor::Buttons::PressRelease);
    button->setClickingTogglesState(false);
    button->SetFrameConfig(frameConfig);
    button->setName(name);
    button->setViewportIgnoreDragFlag(true);
    // Unlike the other buttons this one gets no mouse listener, so a press on it does not reach
    // mouseDown() and does not select the strip.
    button->setBounds(stack.position.x, stack.position.y, button->GetFrameWidth() / m_imageScale,
                      button->GetFrameHeight() / m_imageScale);
    addChildComponent(*button);
    button->setVisible(!button->IsOutputInvalid());
    return button.get();
}

// No bounds are set here: the slider has no picture to take a size from, so the caller must place
// it.
VantorTextSlider* ChannelStripSection::CreateTextSlider(std::unique_ptr<VantorTextSlider>& slider,
                                                        const juce::String& name, const juce::Font& valueFont,
                                                        bool followUnits, const juce::String& text)
{
    slider = std::make_unique<VantorTextSlider>(
        m_slotPath.Extend(name), valueFont, text, juce::String(), VantorTextSlider::ValueOnly,
        juce::Font(14.0f), juce::Slider::RotaryHorizontalVerticalDrag, false, false, false, &GetComms());
    slider->setName(name);
    slider->setViewportIgnoreDragFlag(true);
    // Set before the labels are updated, so that the update already works with the chosen handling
    // of units.
    slider->SetShowDisplayUnits(followUnits);
    slider->UpdateLabelTextAndVisibilities();
    addChildComponent(*slider);
    slider->setVisible(!slider->IsOutputInvalid());
    return slider.get();
}

//==============================================================================
void ChannelStripSection::AttachTooltipToRotary(VantorGuiRotary* rotary, const juce::String&,
                                                const juce::String& allowedCharacters, int maxLength,
                                                int valueWidth, const juce::String& units,
                                                Vantor::Popover::Position position)
{
    // Without a parent for overlays or a tooltip manager the knob works as before and just has no
    // popover.
    auto* parent = m_host->GetOverlayParent();
    if (rotary == nullptr || parent == nullptr || m_tooltipManager == nullptr)
        return;

    auto* comms = &GetComms();
    const auto typedTextPath = rotary->GetBasePath().Extend("Value.DisplayString").GetPath();
    auto send = [comms, typedTextPath](const juce::String& text)
    {
        // The core parses what was typed; an empty text is no edit.
        if (text.isNotEmpty())
            comms->SendValueChangedMsg(typedTextPath, text);
    };
    // The functions below live on in the popover and may outlast the knob, so they reach it
    // through a safe pointer.
    juce::Component::SafePointer<VantorGuiRotary> safeRotary(rotary);
    // The number passed in is ignored: the text shown is the display string the knob last
    // received.
    auto valueToText = [safeRotary](float)
    { return safeRotary != nullptr ? safeRotary->m_displayString.toString() : juce::String(); };

    // Given units are fixed text. Without them the knob's own juce::Value is used, and since
    // copies of a Value share their source, the popover follows later changes of the unit.
    const auto unitsValue = units.isNotEmpty() ? juce::Value(juce::var(units)) : rotary->m_displayUnits;
    juce::Component::SafePointer<juce::Component> safeParent(parent);
    auto* tooltips = m_tooltipManager;
    // Nothing is made yet: the maker is stored and runs when the popover is first needed. It
    // captures copies and safe pointers, and gives null if the knob or the overlay parent has gone
    // by then.
    AddValuePopover(*rotary, position,
                    [=](Vantor::Popover::Position side) -> Vantor::Popover*
                    {
                        if (safeParent == nullptr || safeRotary == nullptr)
                            return nullptr;
                        auto* popover = tooltips->AddCommsValuePopover(
                            *safeParent, *safeRotary, juce::Value(juce::var()), unitsValue,
                            juce::Value(juce::var()), send, safeRotary->m_displayString, valueToText, nullptr,
                            allowedCharacters, maxLength, 0.0f, 0.0f, valueWidth, side);
                        popover->m_followAnchor = true;
                        popover->m_isPlaced = false;
                        return popover;
                    });
}

void ChannelStripSection::AttachTooltipToButton(VantorOrvo::CommsImageButton* button, const juce::String&,
                                                const juce::String& allowedCharacters, int maxLength,
                                                int valueWidth)
{
    if (button == nullptr)
        return;

    // The bindings hold a plain pointer to the button, which is sound only because they are stored
    // with that same button.
    button->AddBinding("DisplayString",
                       [button](const TargetedPayload& p) { button->OnDisplayStringChanged(p); });
    button->AddBinding("NumberOfSelectableItems",
                       [button](const TargetedPayload& p) { button->OnNumberOfSelectableItemsChanged(p); });
    // Re-registered so that the new leaves are subscribed; a button not registered
    // yet takes them with its first registration.
    if (button->IsRegistered())
    {
        button->DeregisterForNotifications();
        button->RegisterForNotifications();
    }
    // Keeps the popover's enablement in step with the number of choices after it has been made.
    button->m_onNumberOfSelectableItemsChanged = m_selectableItemsCallback;

    auto* parent = m_host->GetOverlayParent();
    if (parent == nullptr || m_tooltipManager == nullptr)
        return;

    juce::Component::SafePointer<juce::Component> safeParent(parent);
    juce::Component::SafePointer<VantorOrvo::CommsImageButton> safeButton(button);
    auto* tooltips = m_tooltipManager;
    AddValuePopover(
        *button, Vantor::Popover::Position::Above,
        [=](Vantor::Popover::Position side) -> Vantor::Popover*
        {
            if (safeParent == nullptr || safeButton == nullptr)
                return nullptr;
            // As with the knob, the number is ignored and the button's latest display string is
            // shown.
            auto valueToText = [safeButton](float)
            { return safeButton != nullptr ? safeButton->m_displayString.toString() : juce::String(); };
            auto* popover = tooltips->AddCommsValuePopover(
                *safeParent, *safeButton, juce::Value(juce::var()), juce::Value(juce::var()),
                juce::Value(juce::var()), [](const juce::String&) {}, safeButton->m_displayString,
                valueToText, nullptr, allowedCharacters, maxLength, 0.0f, 0.0f, valueWidth, side);
            popover->m_followAnchor = true;
            // The popover of a button only displays the value: its content is read-only and the
            // function that would send typed text is empty.
            if (auto* content = dynamic_cast<Vantor::ValuePopoverContent*>(popover->GetContent()))
                content->m_readOnly = true;
            // Changes of the count that came before the popover existed found nothing to update,
            // so the present count is applied here by the same limit of 3.
            const auto count = (int)safeButton->m_numberOfSelectableItems.getValue();
            popover->m_enablementMode = count < 3 ? Vantor::Popover::EnablementMode::NeverEnabled
                                                  : Vantor::Popover::EnablementMode::FollowEnablement;
            return popover;
        });
}

void ChannelStripSection::AddValuePopover(juce::Component& control, Vantor::Popover::Position position,
                                          WaitingPopover::Maker maker)
{
    // Each entry is allocated on its own because it registers itself as a mouse listener; growing
    // the vector must not change its address.
    m_waitingPopovers.push_back(std::make_unique<WaitingPopover>(*this, control, position, std::move(maker)));
}

// Returns the control's popover, making it first if it is still waiting, or null if it has none.
Vantor::Popover* ChannelStripSection::MakePopoverOf(const juce::Component& control)
{
    // The maker is emptied before it is called, so it runs once at most. One that returns null is
    // used up as well and is not tried again.
    for (auto& waiting : m_waitingPopovers)
        if (waiting->anchor == &control && waiting->maker)
            if (auto* popover = std::exchange(waiting->maker, nullptr)(waiting->position))
                m_popovers.add(popover);
    for (auto& popover : m_popovers)
        if (popover != nullptr && &popover->GetAnchor() == &control)
            return popover.getComponent();
    return nullptr;
}

// Makes every popover still waiting. Calling it again makes no duplicates, because the makers are
// used up.
void ChannelStripSection::MakeWaitingPopovers()
{
    for (auto& waiting : m_waitingPopovers)
        if (waiting->anchor != nullptr)
            MakePopoverOf(*waiting->anchor);
}

// Works before and after the popover is made: a waiting one takes the side when it is made, an
// existing one is changed and marked as not placed.
void ChannelStripSection::SetPopoverPosition(const juce::Component& control,
                                             Vantor::Popover::Position position)
{
    for (auto& waiting : m_waitingPopovers)
        if (waiting->anchor == &control)
            waiting->position = position;
    for (auto& popover : m_popovers)
        if (popover != nullptr && &popover->GetAnchor() == &control)
        {
            popover->m_position = position;
            popover->m_isPlaced = false;
        }
}

ChannelStripSection::WaitingPopover::WaitingPopover(ChannelStripSection& section, juce::Component& control,
                                                    Vantor::Popover::Position side, Maker popoverMaker)
    : owner(section), anchor(&control), position(side), maker(std::move(popoverMaker))
{
    // The true includes the control's children, so entering a label or another child inside it
    // makes the popover too.
    control.addMouseListener(this, true);
}

ChannelStripSection::WaitingPopover::~WaitingPopover()
{
    // The control may have been deleted first, in which case there is no listener left to remove.
    if (auto* control = anchor.getComponent())
        control->removeMouseListener(this);
}

// Makes the popover when the mouse first enters its control. Once the maker has been used, this
// listener does nothing more.
void ChannelStripSection::WaitingPopover::mouseEnter(const juce::MouseEvent& e)
{
    // Made now, the popover missed the event that made it: it is handed on.
    if (!maker || anchor == nullptr)
        return;
    if (auto* popover = owner.MakePopoverOf(*anchor))
        popover->mouseEnter(e);
}

//==============================================================================
void ChannelStripSection::AddAssociatedFunctionLabel(Kind kind,
                                                     Vantor::SwappableAndPositionableImageComponent* control,
                                                     const juce::String& name, int x, int y, int width,
                                                     int height, juce::Justification justification,
                                                     bool darkText, bool upperCase)
{
    // The section owns the label; the control's list gets only a plain pointer. The label is built
    // on the slot path with the control's name, and it is not yet a child of the section.
    auto* label = m_associatedLabels.add(
        new VantorCommsFunctionLegendLabel(m_slotPath.Extend(name), 0, upperCase, true, &GetComms()));
    label->setColour(juce::Label::textColourId,
                     darkText ? juce::Colour(0xFF2E2E2E) : juce::Colour(0xFF8899A3));
    const auto font = GetStyleFont("latosemibold", 10.0f);
    label->setFont(font);
    label->setJustificationType(justification);
    label->m_compact = true;
    label->m_compactionFont = font;
    label->m_maximumWidth = (float)width;
    // Clicks pass through the label to what lies beneath, which matters where it overlaps its
    // control.
    label->setInterceptsMouseClicks(false, false);
    // The bounds are relative to the control's origin, which is added when the label is put in
    // place.
    control->m_additionalComponents[kind].add({label, {x, y, width, height}});
}

// Stored like the labels: owned by the section, filed with the control by kind, placed relative to
// it and transparent to clicks.
void ChannelStripSection::AddAssociatedImageComponent(Kind kind,
                                                      Vantor::SwappableAndPositionableImageComponent* control,
                                                      const juce::String& name, const juce::Image& image,
                                                      juce::Rectangle<int> bounds)
{
    auto* picture = m_associatedImages.add(
        new VantorCommsImageComp(image, 1, m_slotPath.Extend(name), false, &GetComms()));
    picture->setInterceptsMouseClicks(false, false);
    control->m_additionalComponents[kind].add({picture, bounds});
}

// Brings the labels and images of the current kind next to a control and takes those of other
// kinds away. It must be called whenever the control moves, because they are siblings of the
// control and do not move with it.
void ChannelStripSection::SwapAdditionalComponents(Vantor::SwappableAndPositionableImageComponent* control,
                                                   juce::Point<int> origin)
{
    if (control == nullptr)
        return;
    // Done before the check below: companions made just now are not yet children, so the check
    // fails and they are added and registered.
    if (m_pluginType == Vantor::ZelProperties::PerGenericChannelStripPlugin)
        MakeGenericCompanions(control, origin);

    // The kind's components already shown (the control only moved, or took another picture):
    // they follow it and keep their subscriptions. Leaving and joining again would look up every
    // leaf of the strip's controls and have each one's value answered anew, for nothing.
    if (ShowsOnlyComponentsOfKind(*control))
    {
        for (auto& data : control->m_additionalComponents[m_pluginType])
            data.component->setBounds(data.bounds + origin);
        return;
    }

    // Everything of the control is taken out first, including what belongs to the current kind, so
    // each component joins and registers from the same starting point.
    for (auto& [kind, components] : control->m_additionalComponents)
        for (auto& data : components)
        {
            if (auto* widget = dynamic_cast<VantorOrvoBaseWidget*>(data.component))
                GetComms().UnregisterForNotifications(widget);
            if (data.component->getParentComponent() == this)
                removeChildComponent(data.component);
        }

    // A kind with no companions gets an empty list from the lookup, and nothing is added.
    for (auto& data : control->m_additionalComponents[m_pluginType])
    {
        data.component->setBounds(data.bounds + origin);
        addChildComponent(data.component);
        // Before the owner registers the part, its registration reaches these too.
        if (auto* widget = dynamic_cast<VantorOrvoBaseWidget*>(data.component);
            widget != nullptr && m_childrenRegistered)
            widget->RegisterForNotifications();
    }
}

// True when each companion is a child of this section exactly if it belongs to the current kind. A
// control without companions passes too, so nothing is done for it.
bool ChannelStripSection::ShowsOnlyComponentsOfKind(
    const Vantor::SwappableAndPositionableImageComponent& control) const
{
    for (const auto& [kind, components] : control.m_additionalComponents)
        for (const auto& data : components)
            if ((data.component->getParentComponent() == this) != (kind == m_pluginType))
                return false;
    return true;
}

// Looks upwards from this section and holds repaints at the nearest component whose cached image
// is a RepaintGate. Without such a component nothing is held and controls repaint one by one.
void ChannelStripSection::HoldPartRepaints()
{
    for (juce::Component* c = this; c != nullptr; c = c->getParentComponent())
        if (dynamic_cast<Vantor::RepaintGate*>(c->getCachedComponentImage()) != nullptr)
        {
            m_host->HoldPartRepaints(*c);
            return;
        }
}

// Gives a control the current kind's picture, position, visibility and companions. It returns
// false, and hides the control, when the kind has no picture for the key; a null view also gives
// false.
bool ChannelStripSection::ReimageView(Vantor::SwappableAndPositionableImageComponent* view, juce::int64 key,
                                      ShowRule rule, const juce::Image* strip)
{
    auto* component = dynamic_cast<juce::Component*>(view);
    if (component == nullptr)
        return false;

    const auto stack = m_resources.MaybeGetImageStackData(m_pluginType, key);
    if (!stack)
    {
        component->setVisible(false);
        return false;
    }

    // A strip passed in replaces only the image. Frame count, direction and position still come
    // from the table, so it must be laid out like the table's picture.
    view->SwapImageAndReposition(strip != nullptr ? *strip : stack->image, stack->numFrames,
                                 stack->isVertical, m_imageScale, stack->position.x, stack->position.y);
    // A control that does not follow validity is always shown. For one that does, the rules differ
    // while validity is unknown: OnlyWhenValid hides it, the other rule shows it.
    auto shown = true;
    if (auto* widget = dynamic_cast<VantorOrvoBaseWidget*>(view);
        widget != nullptr && widget->FollowsValidity())
        shown = rule == ShowRule::OnlyWhenValid ? widget->IsOutputValid() : !widget->IsOutputInvalid();
    component->setVisible(shown);
    // Comes after the control has its new picture, because the side legend of a switch is placed
    // by the control's width.
    SwapAdditionalComponents(view, stack->position);
    return true;
}
