/*
 * Builds the settings once for the largest number of units the surface can have, then only shows,
 * hides and places what exists. The constructor makes the headers and, for each unit, one hidden
 * section per group. A device count from the core reaches ProcessPayload, which clamps it into
 * m_deviceCount and shows that many sections in each group. GetContentHeight and resized both
 * compute from the row counts and m_deviceCount, so the height formula and the layout must change
 * together. paint takes the caption widths from the first row of each group.
 */
#include "MidiCcSettingsContent.h"

#include "FontNames.h"
#include "MidiRowBase.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"

namespace
{
struct Group
{
    const char* header;
    int rows;
    // Index of the group's first Control node. The control change groups share one node per unit
    // and split it without overlap: soft keys 0-7, V-pot switches 8-15, V-pots 16-23, faders
    // 24-31, foot switches 32-33. Program changes have a node of their own and start at 0 again.
    int firstControl;
    MidiCcSection::MidiRowType rowType;
    const char* rowTitle;
    bool hasColour;
};

// The sixth group's header is the surface's: see kProgramChangeHeaders.
const Group kGroupTable[MidiCcSettingsContent::kGroups] = {
    {"FADERS", 8, 24, MidiCcSection::ControlChange, "Fader", true},
    {"V-POTS", 8, 16, MidiCcSection::ControlChange, "Pot", true},
    {"V-POT SWITCHES", 8, 8, MidiCcSection::ControlChange, "Switch", false},
    {"SOFT KEYS", 8, 0, MidiCcSection::ControlChange, "Key", true},
    {"FOOT SWITCHES", 2, 32, MidiCcSection::ControlChange, "Switch", false},
    {nullptr, 8, 0, MidiCcSection::ProgramChange, "", true},
};

const char* const kProgramChangeHeaders[] = {"SEND/PLUG-IN", "SOFT KEY MODE"};
constexpr int kCaptionBoxWidth = 100;
constexpr int kCaptionBoxHeight = 28;
} // namespace

int MidiCcSettingsContent::UnitsFor(LayerConfigConstants::EDeckTileType tileType) noexcept
{
    return tileType == LayerConfigConstants::Talon ? 4 : 1;
}

MidiCcSettingsContent::MidiCcSettingsContent(const VantorOrvoVmPath& pagePath,
                                             const juce::String& deviceCountPath,
                                             LayerConfigConstants::EDeckTileType tileType,
                                             const VantorOrvo::PageContext& context)
    : m_commsManager(context.commsManager), m_units(UnitsFor(tileType))
{
    for (size_t g = 0; g < kGroups; ++g)
    {
        const auto* title = kGroupTable[g].header != nullptr
                                ? kGroupTable[g].header
                                : kProgramChangeHeaders[tileType == LayerConfigConstants::Talon ? 0 : 1];
        m_headers[g] = std::make_unique<LayerConfigSectionImageComponent>(title, context.styleManager);
        addAndMakeVisible(*m_headers[g]);
    }

    // Units are the outer loop, so the child list holds every group of one unit before those of
    // the next.
    for (int unit = 0; unit < m_units; ++unit)
        for (size_t g = 0; g < kGroups; ++g)
        {
            const auto& group = kGroupTable[g];
            // Paths count units from 0 and headers from 1: unit 0 is bound below
            // "MidiCcControls[0]" and headed "UNIT 1".
            const auto node = group.rowType == MidiCcSection::ProgramChange ? "MidiCcProgramChangeControls["
                                                                            : "MidiCcControls[";
            auto* section = m_sections[g].add(new MidiCcSection(
                pagePath.Extend(node + juce::String(unit) + "]"), m_tooltipManager, unit + 1, group.rows,
                group.firstControl, group.rowType, group.rowTitle, group.hasColour, context));
            // Sections start hidden, since m_deviceCount is 0 until a payload raises it.
            addChildComponent(section);
        }

    // Followed whether the content is shown or not.
    m_deviceCountId = m_commsManager.RegisterForNotifications(this, deviceCountPath);
    m_captionFont = context.styleManager.GetFont(VantorOrvo::FontNames::RobotoBlack).withPointHeight(14.0f);
}

MidiCcSettingsContent::~MidiCcSettingsContent()
{
    // Done in the destructor body, while the sections still exist; members are destroyed only
    // afterwards.
    DeregisterChildren();
    m_commsManager.UnregisterForNotifications(this);
}

int MidiCcSettingsContent::GetRowCount(int group) const
{
    // Every unit's section of a group is built with the same row count, so the first one stands
    // for all, shown or not.
    const auto& sections = m_sections[static_cast<size_t>(group)];
    return sections.isEmpty() ? 0 : sections.getFirst()->GetRows().size();
}

DeckConfigRowBase* MidiCcSettingsContent::GetFirstRow(int group) const
{
    const auto& sections = m_sections[static_cast<size_t>(group)];
    if (sections.isEmpty() || sections.getFirst()->GetRows().isEmpty())
        return nullptr;
    return sections.getFirst()->GetRows().getFirst();
}

void MidiCcSettingsContent::RegisterChildren() const
{
    // The predicate picks the sections at or past m_deviceCount, which means all of them until a
    // first count arrives.
    RegisterShownChildrenFirst(
        [](const juce::Component& child)
        { return !child.isVisible() && dynamic_cast<const MidiCcSection*>(&child) != nullptr; });
}

int MidiCcSettingsContent::GetContentHeight() const
{
    const int r8 = GetRowCount(0);
    const int r2 = GetRowCount(4);
    // 257 covers the group gaps and caption strips, 6 * (2 + 38) = 240, and leaves 17 pixels at
    // the bottom. Each unit adds its rows plus one row height of space per group, 38 * (5 * 9 + 3)
    // = 1824, so one unit gives 2081 and four give 7553.
    return 257 + kRowHeight * m_deviceCount * (5 * (r8 + 1) + (r2 + 1));
}

void MidiCcSettingsContent::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_deviceCountId)
        return;
    Vantor::ZelProperties::ZelProperty_Int32 message;
    // A body that does not parse leaves the shown units as they were.
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;

    // More units than the content has sections would only reserve empty space.
    const int count = juce::jlimit(0, m_units, static_cast<int>(message.m_value()));
    if (count == m_deviceCount)
        return;
    // Stored before ApplyContentHeight, because GetContentHeight multiplies by it.
    m_deviceCount = count;

    for (auto& sections : m_sections)
        for (int i = 0; i < sections.size(); ++i)
            sections[i]->setVisible(i < m_deviceCount);
    ApplyContentHeight();
}

void MidiCcSettingsContent::SetAutoScrollToYCallback(AutoScrollCallback callback)
{
    for (auto& sections : m_sections)
        for (auto* section : sections)
            section->SetAutoScrollToYCallback(callback);
}

void MidiCcSettingsContent::resized()
{
    const int width = getWidth();
    const int left = juce::jmin(width, LayerConfigSectionImageComponent::kWidth);
    int y = 0;
    for (size_t g = 0; g < kGroups; ++g)
    {
        y += kGroupGap;
        const int rows = GetRowCount(static_cast<int>(g));
        // With one unit, the fader header sits at y 2 and its section at 40, 8 * 38 = 304 tall.
        // The group takes 38 + 304 + 38 = 380, so the next header lands at 384.
        const int groupHeight = kCaptionHeight + m_deviceCount * (rows * kRowHeight + kRowHeight);
        m_headers[g]->setTopLeftPosition(0, y);

        int sectionY = y + kCaptionHeight;
        const auto& sections = m_sections[g];
        for (int i = 0; i < m_deviceCount && i < sections.size(); ++i)
        {
            sections[i]->setBounds(left, sectionY, width - left, rows * kRowHeight);
            sectionY += rows * kRowHeight + kRowHeight;
        }
        y += groupHeight;
    }
}

void MidiCcSettingsContent::paint(juce::Graphics& g)
{
    g.setFont(m_captionFont);
    for (int group = 0; group < kGroups; ++group)
    {
        const auto& header = *m_headers[static_cast<size_t>(group)];
        g.setColour(VarnixGUICommon::kSettingsLabelBackground);
        g.fillRect(header.getRight(), header.getY(), getWidth(), 2);

        // The captions name the columns of the group's first row; a row never laid out (no unit
        // shown yet) has no columns to name.
        const auto* first = GetFirstRow(group);
        if (first == nullptr || first->getWidth() <= 0)
            continue;
        g.setColour(findColour(juce::Label::textColourId));
        int x = LayerConfigConstants::kiLayerConfigColumnHeaderStartX;
        const int y = header.getY() + 2;
        int left = first->getWidth();
        const int stripHeight = first->getHeight();
        for (auto* control : first->m_controls)
        {
            if (control->isVisible())
            {
                const int w = control->getWidth();
                const int take = juce::jmin(left, w);
                // Narrow columns get a wider box so that the caption fits, centred over the
                // column: one 60 wide gets a 100-pixel box starting 20 pixels to its left.
                const int box = w <= kCaptionBoxWidth ? kCaptionBoxWidth : w;
                g.drawFittedText(control->getName(), x + (take - box) / 2,
                                 y + (stripHeight - kCaptionBoxHeight) / 2, box, kCaptionBoxHeight,
                                 juce::Justification::centredBottom, 2, 1.0f);
                x += take;
                left -= take;
            }
            const int gap = juce::jmin(left, MidiRowBase::kColumnGap);
            x += gap;
            left -= gap;
        }
    }

    g.setColour(findColour(juce::Label::textColourId));
    const auto& programHeader = *m_headers[kGroups - 1];
    g.drawFittedText("PROGRAM CHANGES", LayerConfigSectionImageComponent::kWidth, programHeader.getY() + 7,
                     LayerConfigConstants::kiLayerConfigColumnHeaderStartX -
                         LayerConfigSectionImageComponent::kWidth,
                     kCaptionBoxHeight, juce::Justification::centredBottom, 1, 1.0f);
}
