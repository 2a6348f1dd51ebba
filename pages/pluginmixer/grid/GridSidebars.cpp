// The sidebars keep the sections' expanded state as the sections manager
// reports it, the same source the strips follow, so a row and the strip
// section beside it always change height together. The expand buttons' own
// toggle values are watched as well: a relayout on them is harmless and keeps
// the rows right should a button hear the core before the manager does.
#include "GridSidebars.h"

#include "FontNames.h"
#include "PluginMixerConstants.h"
#include "StripPicture.h"
#include "VantorTargetHash.h"

#include <BinaryData.h>

#include <utility>

using Section = ChannelStripExpandableSectionsManager::Section;

namespace
{
// Two 17-pixel option buttons plus a 4-pixel gap: 17 + 4 + 17 = 38.
constexpr int kGroupHeight = 38;
constexpr int kOptionButtonHeight = 17;
constexpr int kOptionInset = 6;

juce::Font SidebarFont(VantorOrvoStyleManager& styles)
{
    return styles.GetFont(VantorOrvo::FontNames::LatoBold).withPointHeight(11.0f);
}

// Each sidebar loads the picture once into m_expandImage, and all its expand buttons are made from
// that image.
juce::Image ExpandPicture()
{
    return StripPicture::FromPng(BinaryData::SidebarExpandButton_png,
                                 BinaryData::SidebarExpandButton_pngSize);
}

// Builds an expand button that toggles the setting at `path`. It is always as tall as a collapsed
// row, so in an expanded row it covers just the top 28 pixels and the space below stays free for
// captions and options. `look` is kept by pointer and must outlive the button: the sidebars
// declare m_labelLook before their buttons, so the buttons are destroyed first.
std::unique_ptr<VantorOrvo::CommsImageButton>
MakeExpandButton(CommsManager& comms, const juce::Image& picture, const VantorOrvoVmPath& path,
                 const juce::String& text, juce::LookAndFeel& look, const juce::String& name = {},
                 bool followValidity = true)
{
    auto button = std::make_unique<VantorOrvo::CommsImageButton>(&comms, picture, 4, path, false, 0.0f, 1.0f,
                                                                 true, name, followValidity);
    button->SetFrameConfig(VantorImageButton::Toggle);
    button->setButtonText(text);
    button->setLookAndFeel(&look);
    button->setSize(GridSidebar::kWidth, GridSidebar::kCollapsedRowHeight);
    return button;
}

/** Upper button at the group's top, lower button at its bottom, both inset from the sides. */
void PlaceOptionPair(juce::Component& group, juce::Component& upper, juce::Component& lower)
{
    // In a group of 73 by 38 both buttons are 17 high and 73 - 2 * 6 = 61 wide; the upper covers y
    // 0 to 17 and the lower starts at 38 - 17 = 21. The clamps keep sizes from going negative in a
    // group that has no size yet.
    const auto height = juce::jmax(0, juce::jmin(kOptionButtonHeight, group.getHeight()));
    const auto width = juce::jmax(0, group.getWidth() - 2 * kOptionInset);
    upper.setBounds(kOptionInset, 0, width, height);
    lower.setBounds(kOptionInset, group.getHeight() - height, width, height);
}

// Unlit, the button and its text share one colour. Lit, the text takes the expanded ground's
// colour, which fits because these options are shown only inside an expanded faders row.
void SetOptionColours(juce::Button& button, juce::Colour onColour)
{
    button.setColour(juce::TextButton::buttonColourId, PluginMixerConstants::SidebarButtonColour);
    button.setColour(juce::TextButton::buttonOnColourId, onColour);
    button.setColour(juce::TextButton::textColourOffId, PluginMixerConstants::SidebarButtonColour);
    button.setColour(juce::TextButton::textColourOnId, PluginMixerConstants::SidebarExpandedBackgroundColour);
}

// The sidebars paint unclipped, so the caller has to pass a height that is not negative and stays
// within the rows it means to cover.
void FillRow(juce::Graphics& g, int y, int height, int width, bool expanded)
{
    g.setColour(expanded ? PluginMixerConstants::SidebarExpandedBackgroundColour
                         : PluginMixerConstants::SidebarCollapsedBackgroundColour);
    g.fillRect(0, y, width, height);
}

// The line lies on the row's own first pixel line, so it has to be drawn after that row's fill or
// the fill would hide it.
void DrawRowLine(juce::Graphics& g, int y, int width)
{
    g.setColour(PluginMixerConstants::SidebarLineColour);
    g.fillRect(0, y, width, 1);
}

/** The dim caption of a group of controls in the strips beside the row. */
void DrawDimText(juce::Graphics& g, const juce::Font& font, const juce::String& text, int y, int width)
{
    // `y` is the top of a 12-pixel band, not the baseline. Callers count on that height when they
    // place a caption above a group or stack two captions.
    g.setColour(PluginMixerConstants::SidebarDimTextColour);
    g.setFont(font.withPointHeight(10.0f));
    g.drawText(text, 0, y, width, 12, juce::Justification::centred, false);
}
} // namespace

// The single source of row heights for both layout and painting in the middle and bottom sidebars.
// Sections without an expanded form give the collapsed height whatever `expanded` says.
int GridSidebar::RowHeight(Section section, bool expanded)
{
    if (!expanded)
        return kCollapsedRowHeight;

    switch (section)
    {
    // These heights have to equal those of the expanded strip sections. A wrong value shifts every
    // row stacked below it away from its strip section.
    case Section::Meters:
        return 138;
    case Section::Input:
        return 113;
    case Section::Dynamics:
        return 360;
    case Section::Filters:
        return 98;
    case Section::Eq:
        return 464;
    case Section::Sends:
        return 350;
    case Section::Track:
        return 161;
    case Section::Faders:
        return 306;
    case Section::None:
    case Section::TrackColour:
    default:
        return kCollapsedRowHeight;
    }
}

//==============================================================================
SidebarTop::SidebarTop(const VantorOrvoVmPath& gridPath, CommsManager& comms, VantorOrvoStyleManager& styles)
    : m_comms(comms), m_path(gridPath), m_font(SidebarFont(styles)),
      m_labelLook(m_font, PluginMixerConstants::CollapseButtonBounds,
                  PluginMixerConstants::CollapseLabelBounds),
      m_expandImage(ExpandPicture()),
      m_backgroundColour(PluginMixerConstants::SidebarExpandedBackgroundColour)
{
    // Being opaque is a promise that paint() covers the whole bounds, since JUCE then skips what
    // lies behind. Being unclipped means that paint() must also stay inside them by itself.
    setPaintingIsUnclipped(true);
    setOpaque(true);

    // The group takes y 52 to 90, which leaves room above it for the "Meter" caption that paint()
    // draws.
    m_meterSourceGroup.setBounds(0, 52, GridSidebar::kWidth, kGroupHeight);
    // Both buttons sit on the same switch with opposite `showOnWhenOff`, so exactly one choice
    // matches either state: INPUT while it is off, OUTPUT while it is on.
    m_inputButton = CreateTextButton(m_path.Extend("ShowChannelStripOutputMeters"), "INPUT", true);
    m_outputButton = CreateTextButton(m_path.Extend("ShowChannelStripOutputMeters"), "OUTPUT", false);
    PlaceOptionPair(m_meterSourceGroup, *m_inputButton, *m_outputButton);
    m_meterSourceGroup.addAndMakeVisible(*m_inputButton);
    m_meterSourceGroup.addAndMakeVisible(*m_outputButton);
    // Added hidden; UpdateGroups() alone decides when the group shows.
    addChildComponent(m_meterSourceGroup);

    m_pluginListGroup.setBounds(0, 120, GridSidebar::kWidth, kGroupHeight);
    // Here the plain button is STRIPS, lit while the switch is on, and ROUTING stands for off.
    m_stripsButton = CreateTextButton(m_path.Extend("PluginMixerShowPluginLists"), "STRIPS", false);
    m_routingButton = CreateTextButton(m_path.Extend("PluginMixerShowPluginLists"), "ROUTING", true);
    PlaceOptionPair(m_pluginListGroup, *m_stripsButton, *m_routingButton);
    m_pluginListGroup.addAndMakeVisible(*m_stripsButton);
    m_pluginListGroup.addAndMakeVisible(*m_routingButton);
    addChildComponent(m_pluginListGroup);

    m_metersButton =
        MakeExpandButton(comms, m_expandImage, m_path.Extend("MetersExpanded"), "CHAN", m_labelLook);
    m_metersButton->setTopLeftPosition(0, 0);
    addAndMakeVisible(*m_metersButton);

    // Brings the groups in line with the starting state, meters expanded and plug-ins not
    // collapsed: the meter source shows and the plug-in list choice stays hidden. It comes before
    // the registration, so a value handed over there finds the groups already built.
    UpdateGroups();

    // The id is known before registering: a value the comms manager already
    // holds may be handed over during the registration.
    const auto collapsedPath = m_path.Extend("PluginsAreCollapsed.BoolLedState").GetPath();
    m_pluginsCollapsedId = VantorTargetHash(collapsedPath);
    m_comms.RegisterForNotifications(this, collapsedPath);
}

SidebarTop::~SidebarTop()
{
    // The registration holds a pointer to this object, so it has to end before the object does.
    m_comms.UnregisterForNotifications(this);
}

std::unique_ptr<VantorOrvo::CommsTextButton>
SidebarTop::CreateTextButton(const VantorOrvoVmPath& path, const juce::String& text, bool showOnWhenOff)
{
    auto button = std::make_unique<VantorOrvo::CommsTextButton>(&m_comms, path, juce::StringRef(text), false,
                                                                showOnWhenOff, true);
    button->SetClickBehaviour(Vantor::Buttons::TurnOnOnly);
    // The colours are copied into the button here. A later change of m_backgroundColour does not
    // reach it, so the lit text keeps the expanded ground's colour that the member holds during
    // construction.
    button->setColour(juce::TextButton::buttonColourId, PluginMixerConstants::SidebarButtonColour);
    button->setColour(juce::TextButton::buttonOnColourId, PluginMixerConstants::SidebarButtonOnColour);
    button->setColour(juce::TextButton::textColourOffId, PluginMixerConstants::SidebarButtonColour);
    // Lit text takes the ground's colour: these buttons are only seen on the expanded ground.
    button->setColour(juce::TextButton::textColourOnId, m_backgroundColour);
    button->setLookAndFeel(&m_outlineLook);
    return button;
}

// The `visible` flag is ignored because the meters row is always there. A first report of
// "expanded" changes nothing, as that is the state the constructor set up.
void SidebarTop::OnSectionExpanded(Section section, bool expanded, bool)
{
    if (section != Section::Meters || expanded == m_metersExpanded)
        return;

    m_metersExpanded = expanded;
    m_backgroundColour = expanded ? PluginMixerConstants::SidebarExpandedBackgroundColour
                                  : PluginMixerConstants::SidebarCollapsedBackgroundColour;
    UpdateGroups();
    repaint();
}

void SidebarTop::ProcessPayload(const TargetedPayload& payload)
{
    // Compare the id before parsing, so that a body meant for another target is not read as this
    // Boolean.
    if (payload.m_targetId != m_pluginsCollapsedId)
        return;

    // If the body does not parse, the last known state stays in force.
    Vantor::ZelProperties::ZelProperty_Boolean message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;

    const auto collapsed = message.m_value();
    if (collapsed == m_pluginsCollapsed)
        return;

    m_pluginsCollapsed = collapsed;

    // The "Display" caption is painted by the sidebar and not by the group, so showing or hiding
    // the group needs a repaint of the sidebar as well.
    UpdateGroups();
    repaint();
}

// The plug-in list choice needs both conditions: with the plug-ins collapsed but the meters row
// collapsed too, neither group shows.
void SidebarTop::UpdateGroups()
{
    m_meterSourceGroup.setVisible(m_metersExpanded);
    m_pluginListGroup.setVisible(m_metersExpanded && m_pluginsCollapsed);
}

void SidebarTop::paint(juce::Graphics& g)
{
    // Unclipped painting: fill our own bounds only, never the grid beside us.
    g.setColour(m_backgroundColour);
    // Captions sit just above their groups: "Meter" at 52 - 12 - 3 = 37, so its 12-pixel band ends
    // 3 pixels above the group, and "Display" likewise at 120 - 15 = 105.
    g.fillRect(getLocalBounds());
    if (m_metersExpanded)
        DrawDimText(g, m_font, "Meter", m_meterSourceGroup.getY() - 12 - 3, getWidth());
    if (m_pluginListGroup.isVisible())
        DrawDimText(g, m_font, "Display", m_pluginListGroup.getY() - 15, getWidth());
}

//==============================================================================
SidebarMid::SidebarMid(const VantorOrvoVmPath& gridPath, CommsManager& comms, VantorOrvoStyleManager& styles)
    : m_path(gridPath), m_font(SidebarFont(styles)),
      m_labelLook(m_font, PluginMixerConstants::CollapseButtonBounds,
                  PluginMixerConstants::CollapseLabelBounds),
      m_expandImage(ExpandPicture())
{
    // Opaque and unclipped, so paint() has to fill the full height, including what is left below
    // the last row.
    setPaintingIsUnclipped(true);
    setOpaque(true);

    // The order must follow the Section values from Input on, because SectionOfRow() adds the row
    // number to Input. A text out of order would label another section's button.
    const char* const texts[kNumRows] = {"IN", "DYN", "FILT", "EQ", "SENDS"};
    for (int row = 0; row < kNumRows; ++row)
    {
        const auto path =
            m_path.Extend(ChannelStripExpandableSectionsManager::ExpandedSettingOf(SectionOfRow(row)));
        // The sends button differs from the others: it gets a name, does not follow validity, and
        // is shown or hidden by OnSectionExpanded() instead.
        const auto isSends = SectionOfRow(row) == Section::Sends;
        auto& button = m_buttons[(size_t)row];
        button = isSends ? MakeExpandButton(comms, m_expandImage, path, texts[row], m_labelLook,
                                            "SendsButton", false)
                         : MakeExpandButton(comms, m_expandImage, path, texts[row], m_labelLook);
        // Pressing a row's button must never start the sidebar viewport's drag-scroll.
        button->setViewportIgnoreDragFlag(true);
        m_rowHeights[(size_t)row] = GridSidebar::kCollapsedRowHeight;

        // The sends row appears only once the sections manager says sends can show.
        if (isSends)
            addChildComponent(*button);
        else
            addAndMakeVisible(*button);

        // The stored value shares the button's own toggle source, so a change of the button
        // reaches valueChanged(). It is linked before the listener is added because referTo()
        // notifies existing listeners at once, and UpdateBounds() would then meet buttons that are
        // not built yet.
        m_valueStore.GetOrCreate(row).referTo(button->getToggleStateValue());
        m_valueStore.GetOrCreate(row).addListener(this);
    }

    // Runs after the loop since it uses all five buttons.
    UpdateBounds();
}

SidebarMid::~SidebarMid()
{
    for (auto& [key, value] : m_valueStore)
        value.removeListener(this);
}

// Sends is the one row that can be missing; layout and painting both ask here, so they agree on
// which rows take up space.
bool SidebarMid::RowShown(int row) const
{
    return SectionOfRow(row) != Section::Sends || m_sendsShown;
}

void SidebarMid::OnSectionExpanded(Section section, bool expanded, bool visible)
{
    // Relies on Input to Sends being consecutive values; anything outside would index past the row
    // arrays.
    if (section < Section::Input || section > Section::Sends)
        return;

    // Input gives row 0 and Sends row 4, the reverse of SectionOfRow().
    const auto row = (int)section - (int)Section::Input;
    // The new state is stored in any case, and the old one returned tells whether a relayout is
    // needed.
    auto changed = std::exchange(m_expanded[(size_t)row], expanded) != expanded;

    // Visibility is compared on its own, because sends can appear or vanish while its expanded
    // state stays the same. `changed` is only ever raised here, so a change found above is not
    // lost.
    if (section == Section::Sends && std::exchange(m_sendsShown, visible) != visible)
    {
        m_buttons[(size_t)row]->setVisible(visible);
        changed = true;
    }

    if (changed)
        UpdateBounds();
}

void SidebarMid::valueChanged(juce::Value& value)
{
    // The Value passed in need not be the stored object itself, so the sources are compared. The
    // toggle value is not read: row heights come from m_expanded, which OnSectionExpanded() sets.
    for (auto& [key, stored] : m_valueStore)
        if (stored.refersToSameSourceAs(value))
        {
            UpdateBounds();
            return;
        }
}

// With only DYN expanded and sends hidden, the buttons land at 0, 28, 28 + 360 = 388 and 416, and
// the rows end at 444. The sidebar's own size is not changed here.
void SidebarMid::UpdateBounds()
{
    int y = 0;
    for (int row = 0; row < kNumRows; ++row)
    {
        m_rowHeights[(size_t)row] = GridSidebar::RowHeight(SectionOfRow(row), m_expanded[(size_t)row]);
        m_buttons[(size_t)row]->setTopLeftPosition(0, y);
        // A hidden sends row still gets a position and height but adds nothing to `y`.
        if (RowShown(row))
            y += m_rowHeights[(size_t)row];
    }
    repaint();
}

void SidebarMid::paint(juce::Graphics& g)
{
    const auto width = getWidth();
    int end = 0;
    for (int row = 0; row < kNumRows; ++row)
    {
        if (!RowShown(row))
            continue;
        // The button's position doubles as the row's top, so painting follows whatever
        // UpdateBounds() last laid out.
        const auto y = m_buttons[(size_t)row]->getY();
        FillRow(g, y, m_rowHeights[(size_t)row], width, m_expanded[(size_t)row]);
        DrawRowLine(g, y, width);
        end = y + m_rowHeights[(size_t)row];
    }

    // Space below the last row is filled as expanded ground, which keeps the promise made by
    // setOpaque(). When the rows reach the bottom or beyond, nothing is left to fill.
    if (end < getHeight())
    {
        FillRow(g, end, getHeight() - end, width, true);
        DrawRowLine(g, end, width);
    }

    // Captions of the control groups the expanded strips show beside these rows.
    struct Caption
    {
        // Index into m_expanded and m_buttons; `offset` counts from the top of that row.
        int row;
        const char* text;
        int offset;
    };
    // "Exp/" and "Gate" are one caption on two lines, 252 + 12 = 264, one text band apart. The EQ
    // captions repeat every 82 pixels, from 60 to 388. The offsets belong to the expanded heights
    // in RowHeight() and have to change with them.
    static constexpr Caption captions[] = {{1, "Comp", 113}, {1, "Exp/", 252}, {1, "Gate", 264},
                                           {3, "HF", 60},    {3, "HMF", 142},  {3, "Type", 224},
                                           {3, "LMF", 306},  {3, "LF", 388}};
    // Rows 1 and 3 cannot be hidden, so the expanded state is enough of a test. With DYN at y 28,
    // "Comp" is drawn at 28 + 113 = 141.
    for (const auto& caption : captions)
        if (m_expanded[(size_t)caption.row])
            DrawDimText(g, m_font, caption.text, m_buttons[(size_t)caption.row]->getY() + caption.offset,
                        width);
}

//==============================================================================
SidebarBot::SidebarBot(const VantorOrvoVmPath& gridPath, CommsManager& comms, VantorOrvoStyleManager& styles)
    : m_comms(comms), m_path(gridPath), m_font(SidebarFont(styles)),
      m_labelLook(m_font, PluginMixerConstants::CollapseButtonBounds,
                  PluginMixerConstants::CollapseLabelBounds),
      m_expandImage(ExpandPicture())
{
    setPaintingIsUnclipped(true);
    setOpaque(true);

    // Solo Clear only ever sends: the core clears the solos and answers for itself.
    m_soloClearButton = std::make_unique<VantorOrvo::CommsTextButton>(
        &comms, m_path.Extend("CurrentDawHostSoloClear"), "Solo Clear", false, false, true);
    SetOptionColours(*m_soloClearButton, PluginMixerConstants::SoloSafeButtonOnColour);
    m_soloClearButton->setLookAndFeel(&m_outlineLook);
    // The holder is inset like the option buttons, 73 - 12 = 61 wide, and the button fills it.
    // UpdateBounds() moves and shows the holder, leaving the button's own visibility alone.
    m_soloClearHolder.setSize(GridSidebar::kWidth - 2 * kOptionInset, 16);
    m_soloClearButton->setBounds(m_soloClearHolder.getLocalBounds());
    m_soloClearHolder.addAndMakeVisible(*m_soloClearButton);
    addChildComponent(m_soloClearHolder);

    m_fadersButton =
        MakeExpandButton(comms, m_expandImage, m_path.Extend("FadersExpanded"), "OUT", m_labelLook);
    m_trackButton =
        MakeExpandButton(comms, m_expandImage, m_path.Extend("TrackExpanded"), "TRK", m_labelLook);
    addAndMakeVisible(*m_fadersButton);
    addAndMakeVisible(*m_trackButton);
    // The keys 0 and 1 just keep the two values apart; nothing looks them up again.
    m_valueStore.GetOrCreate(0).referTo(m_fadersButton->getToggleStateValue());
    m_valueStore.GetOrCreate(1).referTo(m_trackButton->getToggleStateValue());
    for (auto& [key, value] : m_valueStore)
        value.addListener(this);

    // One switch for both buttons: PLUG-IN is lit while it is on, DAW while it is off, each in its
    // own colour.
    m_pluginButton = MakeOptionButton("PanAndFaderLevelSetToPlugins", "PLUG-IN", false,
                                      PluginMixerConstants::SidebarButtonOnColour);
    m_dawButton = MakeOptionButton("PanAndFaderLevelSetToPlugins", "DAW", true,
                                   PluginMixerConstants::DawModeButtonOnColour);
    m_targetGroup.setSize(GridSidebar::kWidth, kGroupHeight);
    m_targetGroup.addAndMakeVisible(*m_pluginButton);
    m_targetGroup.addAndMakeVisible(*m_dawButton);
    // The choice makes sense only while the core accepts it: follow the button's enablement.
    m_pluginButton->addComponentListener(this);
    addChildComponent(m_targetGroup);

    // Has to come last, as it places and queries every button made above.
    UpdateBounds();
}

SidebarBot::~SidebarBot()
{
    // Both kinds of listener are removed while the button and the values still exist; the members
    // are destroyed after this body.
    m_pluginButton->removeComponentListener(this);
    for (auto& [key, value] : m_valueStore)
        value.removeListener(this);
}

// Works like SidebarTop::CreateTextButton(), but takes the name of the switch below the grid path
// and a lit colour for each button.
std::unique_ptr<VantorOrvo::CommsTextButton> SidebarBot::MakeOptionButton(const juce::String& leaf,
                                                                          const juce::String& text,
                                                                          bool showOnWhenOff,
                                                                          juce::Colour onColour)
{
    auto button = std::make_unique<VantorOrvo::CommsTextButton>(
        &m_comms, m_path.Extend(leaf), juce::StringRef(text), false, showOnWhenOff, true);
    button->SetClickBehaviour(Vantor::Buttons::TurnOnOnly);
    SetOptionColours(*button, onColour);
    button->setLookAndFeel(&m_outlineLook);
    return button;
}

void SidebarBot::OnSectionExpanded(Section section, bool expanded, bool visible)
{
    // The colour row has no expanded form, so its `visible` flag counts, while track and faders go
    // by `expanded`. Other sections leave `changed` false and cause no layout.
    bool changed = false;
    if (section == Section::TrackColour)
        changed = std::exchange(m_colourRowShown, visible) != visible;
    else if (section == Section::Track)
        changed = std::exchange(m_tracksExpanded, expanded) != expanded;
    else if (section == Section::Faders)
        changed = std::exchange(m_fadersExpanded, expanded) != expanded;

    if (changed)
        UpdateBounds();
}

void SidebarBot::valueChanged(juce::Value& value)
{
    // As in the middle sidebar, this repeats the layout from the stored flags and does not take
    // the button's value over.
    for (auto& [key, stored] : m_valueStore)
        if (stored.refersToSameSourceAs(value))
        {
            UpdateBounds();
            return;
        }
}

void SidebarBot::componentEnablementChanged(juce::Component&)
{
    UpdateTargetGroupVisibility();
    // The "Pan & Fader" caption is painted by the sidebar itself, so it would stay behind, or be
    // missing, without this repaint.
    repaint();
}

void SidebarBot::UpdateTargetGroupVisibility()
{
    // Called on layout and on enablement changes, since either condition can change without the
    // other.
    m_targetGroup.setVisible(m_fadersExpanded && m_pluginButton->isEnabled());
}

// With the colour row shown and the track expanded, the track row starts at 28 and the faders row
// at 28 + 161 = 189. "Solo Clear" then lies at 189 + 77 = 266 and the target choice at 189 + 157 =
// 346.
void SidebarBot::UpdateBounds()
{
    m_trackRowHeight = GridSidebar::RowHeight(Section::Track, m_tracksExpanded);
    const auto top = m_colourRowShown ? GridSidebar::kCollapsedRowHeight : 0;
    m_trackButton->setTopLeftPosition(0, top);
    const auto fadersY = top + m_trackRowHeight;
    m_fadersButton->setTopLeftPosition(0, fadersY);

    m_soloClearHolder.setTopLeftPosition(kOptionInset, fadersY + 77);
    m_soloClearHolder.setVisible(m_fadersExpanded);

    // The group needs its bounds first: PlaceOptionPair() works from its width and height.
    m_targetGroup.setBounds(0, fadersY + 157, GridSidebar::kWidth, kGroupHeight);
    PlaceOptionPair(m_targetGroup, *m_pluginButton, *m_dawButton);
    UpdateTargetGroupVisibility();
    repaint();
}

void SidebarBot::paint(juce::Graphics& g)
{
    const auto width = getWidth();
    const auto top = m_trackButton->getY();
    if (m_colourRowShown)
    {
        // Limited to the sidebar's height, because unclipped painting would otherwise run past a
        // sidebar shorter than one row.
        const auto rowHeight = juce::jmin(getHeight(), GridSidebar::kCollapsedRowHeight);
        FillRow(g, 0, rowHeight, width, false);
        g.setColour(juce::Colours::white.withAlpha((juce::uint8)0x4C));
        g.setFont(m_font);
        g.drawText("COLOUR", 7, 7, juce::jmax(0, width - 14), juce::jmax(0, rowHeight - 14),
                   juce::Justification::centredLeft, false);
        DrawRowLine(g, 0, width);
    }

    // The track row's height comes from the last UpdateBounds(), so the fill ends where the faders
    // button begins.
    FillRow(g, top, m_trackRowHeight, width, m_tracksExpanded);
    const auto fadersY = m_fadersButton->getY();
    // The faders row runs to the bottom edge, whatever its nominal height, so the opaque sidebar
    // leaves no gap. If the row starts below the edge, the height becomes 0.
    FillRow(g, fadersY, juce::jmax(0, getHeight() - fadersY), width, m_fadersExpanded);
    // Tests the group and not the faders flag, so the caption also goes when the choice is
    // disabled. Its band ends at 141 + 12 = 153, 4 pixels above the group.
    if (m_targetGroup.isVisible())
        DrawDimText(g, m_font, "Pan & Fader", fadersY + 141, width);
    // The lines come after both fills, which would otherwise paint over them.
    DrawRowLine(g, top, width);
    DrawRowLine(g, fadersY, width);
}
