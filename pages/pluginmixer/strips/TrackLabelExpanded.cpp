/*
 * Builds the expanded track section and keeps its rows of extra controls and their labels aligned.
 * The constructor adds the controls in a fixed order, and that order is the row index UpdateImages
 * relies on. When a control is shown or hidden, the component listener calls
 * PositionExtraControls, which moves the controls and repaints. The labels are not components:
 * paintOverChildren draws them at rectangles from GetLabelAreas, which shares RowHeightFor with
 * the control layout.
 */
#include "TrackLabelExpanded.h"

#include "PluginMixerConstants.h"
#include "StripImageTables.h"

TrackLabelExpanded::TrackLabelExpanded(const VantorOrvoVmPath& mixerPath, int stripIndex, StripHost* host)
    : ChannelStripSection(mixerPath, stripIndex, host), m_look(GetStyleFont("latobold", 10.0f)),
      m_labelFont(GetStyleFont("latoregular", 10.0f))
{
    RegisterTrackLabelExpandedImages(m_resources);
    m_bgKey = StripImageKey("trackBgImage");
    m_undoKey = StripImageKey("undoImage");
    m_redoKey = StripImageKey("redoImage");
    m_aKey = StripImageKey("aImage");
    m_bKey = StripImageKey("bImage");
    m_hqKey = StripImageKey("hQImage");

    CreateBgImage(m_bgKey);

    m_trackBar = std::make_unique<TrackLabelComponent>(mixerPath, host, stripIndex);
    // The height equals the bar height that TrackLabelComponent gives itself, so the two have to
    // change together.
    m_trackBar->setBounds(0, 0, kStripWidth, 28);
    addAndMakeVisible(*m_trackBar);

    // Every kind shows the same switches: the default table's, looked up once.
    const auto native = Vantor::ZelProperties::PerNativeChannelStripPlugin;
    const auto toggle = VantorImageButton::Toggle;
    CreateButton(m_undo, "Undo", m_undoKey, native, toggle, false, false, false);
    CreateButton(m_redo, "Redo", m_redoKey, native, toggle, false, false, false);
    // A shows on while the state is A and B while it is not; each sends only when not already on.
    CreateButton(m_stateA, "StateASelected", m_aKey, native, toggle, false, false, false);
    m_stateA->SetClickBehaviour(Vantor::Buttons::TurnOnOnly);
    CreateButton(m_stateB, "StateASelected", m_bKey, native, toggle, true, false, false);
    m_stateB->SetClickBehaviour(Vantor::Buttons::TurnOnOnly);
    CreateButton(m_highQuality, "HighQuality", m_hqKey, native, toggle, false, false, false);

    // Child components without a look of their own inherit this one from the container.
    m_extras.setLookAndFeel(&m_look);
    addAndMakeVisible(m_extras);

    // The order of these calls fixes the rows, counted from 0: analogue VCA, width mode, width
    // frequency, the two external keys, then auto make-up at 5 and its offset at 6. UpdateImages
    // addresses the last two by number, so a control inserted before them shifts its indices.
    CreateExtraControl(ExtraButton, "AnalogueVca", "Anlg. VCA", true);
    auto widthMode = std::make_unique<WidthModeDropDown>(m_slotPath.Extend("WidthMode"), false,
                                                         juce::String(), &GetComms());
    widthMode->setMouseCursor(juce::MouseCursor::PointingHandCursor);
    widthMode->setSize(kColumnWidth, 13);
    widthMode->setJustificationType(juce::Justification::centred);
    widthMode->SetHideWhenOutputInvalid(false);
    widthMode->setViewportIgnoreDragFlag(true);
    // The plain pointer is taken before release hands the control over to m_extraControls; the
    // destructor still needs the concrete type.
    m_widthMode = widthMode.get();
    AddExtraControl(widthMode.release(), "Width Md.");
    CreateExtraControl(ExtraTextSlider, "WidthFreq", "Width Fq.", true);
    CreateExtraControl(ExtraButton, "CompExternalKey", "Comp Sc Ext.", false);
    CreateExtraControl(ExtraButton, "GateExternalKey", "Gate Sc Ext.", false);
    CreateExtraControl(ExtraButton, "CompAutoMakeUp", "Auto Mkup", true);
    CreateExtraControl(ExtraTextSlider, "CompAutoMakeUpCompensation", "Mkup Offst", true);

    // The size must be set first, since the container's bounds are worked out from it. The
    // container gets 161 - 51 = 110 of height, which is five full rows of 22.
    setSize(kStripWidth, kHeight);
    m_extras.setBounds(juce::Rectangle<int>(kMargin, kExtrasTop, juce::jmax(0, getWidth() - 2 * kMargin),
                                            juce::jmax(0, getHeight() - kExtrasTop)));
    // Layouts triggered while the controls were being added ran on a container with no size yet,
    // so the rows get their real positions here.
    PositionExtraControls();
}

TrackLabelExpanded::~TrackLabelExpanded()
{
    // The base deregisters the controls it still holds when it goes, after this
    // form's own members: the drop-down must leave the comms manager now.
    m_widthMode->DeregisterForNotifications();
    // The controls stop reporting to this object before they are deleted, so no callback reaches a
    // section that is being torn down.
    for (auto* control : m_extraControls)
        control->removeComponentListener(this);
    // The map's keys are plain pointers to the controls, so it is emptied before they go.
    m_labels.clear();
    m_extraControls.clear();
    m_extras.setLookAndFeel(nullptr);
}

// Both kinds take their name from the leaf and end in AddExtraControl, which takes ownership. A
// type other than the two enumerators adds nothing.
void TrackLabelExpanded::CreateExtraControl(int type, const juce::String& leaf, const juce::String& label,
                                            bool staysVisible)
{
    const auto path = m_slotPath.Extend(leaf);
    if (type == ExtraButton)
    {
        auto button = std::make_unique<VantorOrvo::CommsTextButton>(&GetComms(), path, juce::StringRef(),
                                                                    staysVisible, false, true);
        button->setName(leaf);
        button->setSize(13, 13);
        button->setViewportIgnoreDragFlag(true);
        AddExtraControl(button.release(), label);
    }
    else if (type == ExtraTextSlider)
    {
        auto slider = std::make_unique<VantorTextSlider>(
            path, GetStyleFont("latobold", 10.0f), juce::String(), juce::String(),
            VantorTextSlider::ValueOnly, juce::Font(14.0f), juce::Slider::RotaryHorizontalVerticalDrag, false,
            false, false, &GetComms());
        slider->setName(leaf);
        // The slider's flag has the opposite sense to staysVisible. It is set after construction,
        // so the validity handling is run once more by hand.
        slider->m_hideWhenOutputInvalid = !staysVisible;
        slider->OutputValidityChangedInternal();
        slider->setSize(kColumnWidth, 13);
        slider->setViewportIgnoreDragFlag(true);
        AddExtraControl(slider.release(), label);
    }
}

// Takes ownership of the control. Listener, label and array entry are in place before the control
// is made visible, because becoming visible can call PositionExtraControls at once, and that pass
// should already count the new row.
void TrackLabelExpanded::AddExtraControl(juce::Component* control, const juce::String& label)
{
    if (control == nullptr)
        return;
    control->addComponentListener(this);
    m_labels.emplace(control, label);
    m_extraControls.add(control);
    m_extras.addAndMakeVisible(control);
}

// Uses find so that asking for an unknown control returns an empty string and does not add an
// entry to the map.
juce::String TrackLabelExpanded::GetLabelFor(juce::Component* control) const
{
    const auto found = m_labels.find(control);
    return found == m_labels.end() ? juce::String() : found->second;
}

int TrackLabelExpanded::RowHeightFor(int shownCount) const
{
    // More controls than full rows fit share the column evenly, so none is clipped
    // and every label stays beside its control inside the section.
    const auto column = m_extras.getHeight();
    // With the column 110 high, five shown controls get 22 each and seven get 110 / 7 = 15. The
    // test for zero also avoids a division by zero.
    return shownCount > 0 ? juce::jmin(kRowHeight, column / shownCount) : kRowHeight;
}

// Hidden controls take no row, so those below move up. Controls are centred in a column at the
// container's right edge, in container coordinates.
void TrackLabelExpanded::PositionExtraControls()
{
    const auto area = m_extras.getLocalBounds();
    const auto column = area.withTrimmedLeft(juce::jmax(0, area.getWidth() - kColumnWidth));
    int shown = 0;
    for (auto* control : m_extraControls)
        shown += control->isVisible() ? 1 : 0;
    const auto rowHeight = RowHeightFor(shown);

    int y = column.getY();
    for (auto* control : m_extraControls)
    {
        if (!control->isVisible())
            continue;
        const auto row = juce::jmin(rowHeight, juce::jmax(0, column.getBottom() - y));
        // The first pixel of a row is left free and the control is centred in the rest. A 13 high
        // control in a 22 row sits at y + 1 + (21 - 13) / 2 = y + 5; in a 15 row it sits at y + 1.
        control->setTopLeftPosition(column.getX() + (kColumnWidth - control->getWidth()) / 2,
                                    y + 1 + (juce::jmax(row - 1, 0) - control->getHeight()) / 2);
        y += row;
    }
    // The labels belong to this section's own painting, so moving the controls alone would leave
    // them at the old rows.
    repaint();
}

// These rectangles are in the section's coordinates, so they start at kExtrasTop, where the
// container's own zero lies. Seven shown controls give rows at 51, 66, 81 and so on, matching
// PositionExtraControls.
juce::Array<juce::Rectangle<int>> TrackLabelExpanded::GetLabelAreas() const
{
    juce::Array<juce::Rectangle<int>> areas;
    int shown = 0;
    for (auto* control : m_extraControls)
        shown += control->isVisible() ? 1 : 0;
    const auto rowHeight = RowHeightFor(shown);
    int y = kExtrasTop;
    for (auto* control : m_extraControls)
        if (control->isVisible())
        {
            areas.add({kMargin, y, kLabelWidth, rowHeight});
            y += rowHeight;
        }
    return areas;
}

void TrackLabelExpanded::UpdateImages()
{
    const bool withMakeUp = (int)m_pluginType != (int)Vantor::ZelProperties::PerDuvavevu32CChannelStripPlugin;
    // Both rows are the auto make-up controls. An index outside the array yields null, and a
    // change of visibility lays the rows out again through the listener.
    for (int row : {5, 6})
        if (auto* control = m_extraControls[row])
            control->setVisible(withMakeUp);
}

// The index into the areas advances for shown controls only. It must skip the same controls as
// GetLabelAreas, or labels would land beside the wrong control.
void TrackLabelExpanded::paintOverChildren(juce::Graphics& g)
{
    g.setFont(m_labelFont);
    const auto areas = GetLabelAreas();
    int i = 0;
    for (auto* control : m_extraControls)
    {
        if (!control->isVisible())
            continue;
        auto colour = PluginMixerConstants::ExtraControlColourLight;
        if (!control->isEnabled())
            colour = colour.withMultipliedAlpha(0.5f);
        g.setColour(colour);
        g.drawFittedText(GetLabelFor(control), areas[i++], juce::Justification::centredLeft, 1);
    }
}

// Laying out moves controls but does not change their visibility, so this does not call itself
// again.
void TrackLabelExpanded::componentVisibilityChanged(juce::Component&)
{
    PositionExtraControls();
}
