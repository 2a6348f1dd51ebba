/*
 * Stacks the settings sections in one column and keeps visibility, key list, height and positions
 * in step with what the core reports. The constructor builds the children first and then registers
 * for the unit count, the Factory/User choices and the encoder validity. A payload that changes
 * one of these sets the visibility of the areas, which the key list and the layout then read.
 * GetContentHeight() and resized() each work through the same sections, so a change of spacing in
 * one needs its counterpart in the other; paint() places its captions from the bounds that
 * resized() gave.
 */
#include "DawBasedSettingsContent.h"

#include "CommandSelectionViewContainer.h"
#include "FontNames.h"
#include "LayerConfigConstants.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"

namespace
{
constexpr int kCaptionLineHeight = 38;
constexpr int kLabelColumnWidth = 190;
} // namespace

DawBasedSettingsContent::DawBasedSettingsContent(const VantorOrvoVmPath& path,
                                                 const juce::String& deviceCountPath, Spec spec,
                                                 const VantorOrvo::PageContext& context)
    : m_spec(std::move(spec)), m_comms(context.commsManager), m_keyEditor(context.keyEditor), m_path(path),
      m_captionFont(context.styleManager.GetFont(VantorOrvo::FontNames::RobotoBlack).withPointHeight(14.0f))
{
    m_faderHeader =
        std::make_unique<LayerConfigSectionImageComponent>("FADER\nSETTINGS", context.styleManager);
    addChildComponent(*m_faderHeader);

    m_groups.reserve(m_spec.groups.size());
    for (const auto& groupSpec : m_spec.groups)
    {
        auto& group = m_groups.emplace_back();
        group.spec = groupSpec;
        group.header =
            std::make_unique<LayerConfigSectionImageComponent>(groupSpec.title, context.styleManager);
        // A group that follows the encoder validity starts hidden, in line with m_encoderValid
        // being false; ProcessPayload() shows its header once the validity arrives.
        if (groupSpec.followsEncoderValidity)
            addChildComponent(*group.header);
        else
            addAndMakeVisible(*group.header);
    }
    m_advancedHeader = std::make_unique<LayerConfigSectionImageComponent>("ADVANCED", context.styleManager);
    addAndMakeVisible(*m_advancedHeader);

    m_userBanks = std::make_unique<DeckUserBankArea>(path, "UserBanks", "USER BANKS", context);
    addAndMakeVisible(*m_userBanks);

    // Units run in the outer loop, so the children are added unit by unit across the groups, while
    // the index in a group's areas still equals the unit. Paths count from 0 and the number given
    // to the area from 1: unit 0 of "UserKeys" gets "UserKeys[0]" and 1. All areas start hidden
    // because the unit count is still 0.
    for (int unit = 0; unit < m_spec.maxUnits; ++unit)
        for (auto& group : m_groups)
        {
            const auto groupPath = path.Extend(group.spec.pathName + "[" + juce::String(unit) + "]");
            auto* area = group.areas.add(std::make_unique<DeckUserKeyArea>(
                groupPath, m_tooltipManager, unit + 1, group.spec.keysPerUnit, group.spec.title,
                group.spec.names, group.spec.hasColour, group.spec.firstKey, context));
            addChildComponent(area);
        }

    m_advancedArea = std::make_unique<DeckAdvancedSettingsArea>(path, context);
    addAndMakeVisible(*m_advancedArea);
    m_faderSettings = std::make_unique<DeckFaderSettings>(path, context);
    addChildComponent(*m_faderSettings);
    m_faderSettings->addComponentListener(this);

    for (auto& group : m_groups)
        if (group.spec.selectionNode.isNotEmpty())
        {
            group.row = std::make_unique<DeckFactoryUserToggleRow>(path.Extend(group.spec.selectionNode),
                                                                   m_tooltipManager, context);
            addAndMakeVisible(*group.row);
        }

    // These follow the layer for the content's whole life, shown or not.
    m_deviceCountTarget = m_comms.RegisterForNotifications(this, deviceCountPath);
    // Groups without a switch node keep a target of 0, which ProcessPayload() takes as "not
    // registered".
    for (auto& group : m_groups)
        if (group.spec.selectionNode.isNotEmpty())
            group.selectionTarget = m_comms.RegisterForNotifications(
                this, path.Extend(group.spec.selectionNode).Extend("BoolLedState").GetPath());
    if (m_spec.encoderValidityPath.isNotEmpty())
        m_encoderValidityTarget =
            m_comms.RegisterForNotifications(this, path.Extend(m_spec.encoderValidityPath).GetPath());

    // The listener hears of changes only, so the visibility that the fader settings have by now is
    // taken over by hand. This call also runs the layout, which uses the headers, areas, user
    // banks and advanced options, so it has to come after they are all built.
    componentVisibilityChanged(*m_faderSettings);
    RebuildCycleableList();
}

DawBasedSettingsContent::~DawBasedSettingsContent()
{
    m_faderSettings->removeComponentListener(this);
    DeregisterChildren();
    m_comms.UnregisterForNotifications(this);
}

// The encoder validity overrules a switch node. A group with neither is open from the start; one
// with a switch node stays closed until the core sends true for it.
bool DawBasedSettingsContent::IsOpen(const Group& group) const
{
    if (group.spec.followsEncoderValidity)
        return m_encoderValid;
    return group.spec.selectionNode.isEmpty() || group.selected;
}

void DawBasedSettingsContent::ProcessPayload(const TargetedPayload& payload)
{
    // Each branch returns early when the body does not parse or the value is the one already held,
    // so the shared steps at the end run just for a real change.
    if (payload.m_targetId == m_deviceCountTarget)
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message) || message.m_value() == m_unitCount)
            return;
        m_unitCount = message.m_value();
    }
    else if (m_encoderValidityTarget != 0 && payload.m_targetId == m_encoderValidityTarget)
    {
        Vantor::ZelProperties::ZelProperty_OutputValidity message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        const auto valid = (int)message.m_value() == 2;
        if (valid == m_encoderValid)
            return;
        m_encoderValid = valid;
        for (auto& group : m_groups)
            if (group.spec.followsEncoderValidity)
                group.header->setVisible(valid);
    }
    else
    {
        // The test for 0 keeps a group without a registration from matching a payload whose target
        // is 0.
        auto group =
            std::find_if(m_groups.begin(), m_groups.end(),
                         [&payload](const Group& g)
                         { return g.selectionTarget != 0 && g.selectionTarget == payload.m_targetId; });
        if (group == m_groups.end())
            return;
        Vantor::ZelProperties::ZelProperty_Boolean message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message) || message.m_value() == group->selected)
            return;
        group->selected = message.m_value();
    }

    // The areas come first: the key list takes its keys from visible areas, and resized() reads
    // the visibility of each group's first area.
    UpdateAreas();
    RebuildCycleableList();
    ApplyContentHeight();
    resized();
}

void DawBasedSettingsContent::UpdateAreas()
{
    for (auto& group : m_groups)
    {
        const auto open = IsOpen(group);
        // With two units connected, areas 0 and 1 of an open group are shown and the rest hidden;
        // a count of 0 or less hides them all.
        for (int unit = 0; unit < group.areas.size(); ++unit)
            group.areas[unit]->setVisible(open && m_unitCount > unit);
    }
}

void DawBasedSettingsContent::componentVisibilityChanged(juce::Component& component)
{
    if (&component != m_faderSettings.get())
        return;
    m_faderHeader->setVisible(m_faderSettings->isVisible());
    ApplyContentHeight();
    resized();
}

// The list is rebuilt even when there is no key editor to receive it, as after ReleaseKeyEditor(),
// so GetCycleableKeys() stays current.
void DawBasedSettingsContent::RebuildCycleableList()
{
    m_cycleableKeys.clearQuick();
    for (const auto& group : m_groups)
    {
        if (group.spec.followsEncoderValidity && !m_encoderValid)
            continue;
        for (int unit = 0; unit < Units(); ++unit)
            if (group.areas[unit]->isVisible())
                for (auto* key : group.areas[unit]->GetKeys())
                    m_cycleableKeys.add(key);
    }
    if (m_keyEditor != nullptr)
        m_keyEditor->RebuildControlList(m_cycleableKeys);
}

void DawBasedSettingsContent::SetAutoScrollToYCallback(AutoScrollCallback callback)
{
    for (auto& group : m_groups)
        for (auto* area : group.areas)
            area->SetAutoScrollToYCallback(callback);
    for (auto& group : m_groups)
        if (group.row != nullptr)
            group.row->m_autoScrollCallback = callback;
}

// Each visible section takes 57, and a gap of 19 is added when both are there: 133 for both, 57
// for one, 0 for none.
int DawBasedSettingsContent::FaderSectionsHeight() const
{
    const auto encoder = m_faderSettings->GetChannelEncoderHeading().isVisible();
    const auto faders = m_faderSettings->GetFadersHeading().isVisible();
    return (encoder ? 57 : 0) + (faders ? 57 : 0) + (encoder && faders ? 19 : 0);
}

// One protocol row serves both HUI and MCU, so either being visible is enough for the taller
// height.
int DawBasedSettingsContent::AdvancedHeight() const
{
    return m_advancedArea->GetHuiSettings().isVisible() || m_advancedArea->GetMcuSettings().isVisible()
               ? DeckAdvancedSettingsArea::kHeightWithProtocolRow
               : DeckAdvancedSettingsArea::kHeightWithoutProtocolRow;
}

void DawBasedSettingsContent::RegisterChildren() const
{
    // The test picks out key areas that are hidden at the time of the call; other hidden children
    // do not match it.
    RegisterShownChildrenFirst(
        [](const juce::Component& child)
        { return !child.isVisible() && dynamic_cast<const DeckUserKeyArea*>(&child) != nullptr; });
}

// An open group with 8 keys per unit has slots of 8 * 38 + 38 = 342, so two units take 684 and the
// caption line brings that to 722. A group closed by its switch counts its header and one caption
// line instead.
int DawBasedSettingsContent::GetContentHeight() const
{
    const auto n = Units();
    int height = m_faderSettings->isVisible() ? 57 + FaderSectionsHeight() : 0;
    for (const auto& group : m_groups)
    {
        if (group.spec.followsEncoderValidity)
        {
            height += m_encoderValid ? SlotHeight(group) * n + kCaptionLineHeight : 0;
            continue;
        }
        if (!IsOpen(group))
        {
            height += group.header->getHeight() + kCaptionLineHeight;
            continue;
        }
        height += SlotHeight(group) * n + kCaptionLineHeight;
        if (group.spec.hasUserBanks)
            height += LayerConfigConstants::kiUserBanksRowHeight;
        if (group.row != nullptr)
            height += LayerConfigConstants::kiFactoryUserRowHeight;
    }
    return height + AdvancedHeight() + kCaptionLineHeight;
}

void DawBasedSettingsContent::resized()
{
    const auto* parent = getParentComponent();
    const auto w = m_spec.widthFromParent && parent != nullptr ? parent->getWidth() : getWidth();
    // The content height is the budget for the whole column. Each section takes no more than what
    // is left and subtracts it, so when the budget runs short the lower sections shrink, down to
    // 0, and do not run past the end.
    auto remaining = GetContentHeight();
    const auto labelColumn = juce::jmin(w, kLabelColumnWidth);
    const auto n = Units();
    int y = 0;

    if (m_faderSettings->isVisible())
    {
        // With both fader sections shown, f is 133 and the block 190: 19 free above, the settings,
        // and 38 free below.
        const auto f = FaderSectionsHeight();
        const auto s = juce::jmin(remaining, f + 57);
        m_faderHeader->setTopLeftPosition(0, 0);
        const auto t = juce::jmin(s, 19);
        m_faderSettings->setBounds(labelColumn, t, w - labelColumn, juce::jmin(s - t, f));
        remaining -= s;
        y = s;
    }

    for (auto& group : m_groups)
    {
        auto& header = *group.header;
        if (!header.isVisible())
            continue;

        // The first area stands for the whole group: it is visible when the group is open and at
        // least one unit is connected. This needs maxUnits to be at least 1.
        const auto d = group.areas[0]->isVisible() ? SlotHeight(group) : 0;
        auto e = d * n + kCaptionLineHeight;
        if (group.spec.hasUserBanks)
            e += LayerConfigConstants::kiUserBanksRowHeight;
        if (group.row != nullptr)
            e += LayerConfigConstants::kiFactoryUserRowHeight;

        header.setTopLeftPosition(0, y);
        // A group with few or no keys still gets the height of its header image plus a caption
        // line, so that the next header does not overlap it.
        const auto h = juce::jmin(remaining, juce::jmax(header.getHeight() + kCaptionLineHeight, e));
        const auto x0 = juce::jmin(w, header.getWidth());
        // From here t is the height still free in this group's block and a is the top of that free
        // part.
        auto t = h;
        auto a = y;

        if (group.spec.hasUserBanks)
        {
            const auto g = juce::jmin(h, 19);
            const auto b = juce::jmin(h - g, 38);
            m_userBanks->setBounds(x0, y + g, w - x0, b);
            t = h - g - b;
            a = y + g + b;
        }
        if (group.row != nullptr)
        {
            const auto b = juce::jmin(h, 38);
            // The width is held at 0 when the page is narrower than the header plus the indent of
            // 30.
            group.row->setBounds(x0 + 30, y + 10, juce::jmax(w - x0 - 30, 0), b);
            t = h - b;
            a = y + b;
        }
        remaining -= h;
        y += h;

        if (d > 0)
        {
            // This line above the first area stays free for the column captions, which paint()
            // draws there.
            const auto s = juce::jmin(t, kCaptionLineHeight);
            t -= s;
            a += s;
            for (int unit = 0; unit < n; ++unit)
            {
                const auto q = juce::jmin(t, d);
                // The last 38 of a slot are spacing, not keys: a full slot of 342 gives an area of
                // 304, and one cut to 38 or less gives an area of height 0. The next unit starts
                // after the whole slot.
                group.areas[unit]->setBounds(x0, a, w - x0, q < 39 ? 0 : q - 38);
                t -= q;
                a += q;
            }
        }
    }

    m_advancedHeader->setTopLeftPosition(0, y);
    const auto t = juce::jmin(remaining, 19);
    m_advancedArea->setBounds(labelColumn, y + t, w - labelColumn,
                              juce::jmin(remaining - t, AdvancedHeight()));
}

void DawBasedSettingsContent::paint(juce::Graphics& g)
{
    g.setFont(m_captionFont);
    const auto line = [&g, this](const juce::Component& header)
    {
        // The rule starts at the header's right edge and is given the full content width; what
        // reaches past the right edge is clipped.
        g.setColour(VarnixGUICommon::kSettingsLabelBackground);
        g.fillRect(header.getRight(), header.getY(), getWidth(), 2);
    };

    for (const auto& group : m_groups)
    {
        if (!group.header->isVisible())
            continue;
        line(*group.header);

        // Captions are drawn once per group, above the first unit, and take their names and widths
        // from its first key.
        const auto* area = group.areas[0];
        if (!area->isVisible() || area->GetKeys().isEmpty())
            continue;
        const auto* key = area->GetKeys()[0];
        g.setColour(findColour(juce::Label::textColourId));
        auto x = LayerConfigConstants::kiLayerConfigColumnHeaderStartX;
        auto free = key->getWidth();
        const auto top = area->getY() - kCaptionLineHeight;
        for (const auto* control : key->m_controls)
        {
            if (control->isVisible())
            {
                // A caption gets at least 100 of width, centred on its control: for a control 60
                // wide it starts 20 to the left of it. The column itself advances by the control's
                // own width.
                const auto u = juce::jmin(free, control->getWidth());
                const auto tw = juce::jmax(control->getWidth(), 100);
                g.drawFittedText(control->getName(), x + (u - tw) / 2, top + (key->getHeight() - 28) / 2, tw,
                                 28, juce::Justification::centredBottom, 2, 1.0f);
                x += u;
                free -= u;
            }
            // A hidden control takes no width but still its gap of 10, so the captions after it
            // move on by that much.
            const auto gap = juce::jmin(free, 10);
            x += gap;
            free -= gap;
        }
    }

    if (m_faderHeader->isVisible())
        line(*m_faderHeader);
    line(*m_advancedHeader);
}
