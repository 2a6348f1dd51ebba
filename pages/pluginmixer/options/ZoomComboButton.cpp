/*
 * Pairs a mode button with a percentage list that shares its place. The lit state drives
 * everything: a change reaches valueChanged, which calls UpdateComboVisibility, which shows or
 * hides the list and lays the control out again. The list's selection is tied to the zoom
 * manager's value, so a pick needs no handler here.
 */
#include "ZoomComboButton.h"

#include "PluginMixerZoomManager.h"

namespace
{
const int kOverviewPercents[] = {50, 60, 65, 70, 75, 80, 85, 90, 95};
const int kDefaultPercents[] = {100, 125, 150, 175, 200};
} // namespace

ZoomComboButton::ZoomComboButton(const VantorOrvoVmPath& zoomSwitchPath, bool overview,
                                 std::shared_ptr<PluginMixerZoomManager> zoom, CommsManager& commsManager)
    : m_zoom(std::move(zoom)), m_percentageList(overview ? "Overview zoom options" : "Default zoom options")
{
    jassert(m_zoom != nullptr);

    m_modeButton = std::make_unique<VantorOrvo::CommsTextButton>(
        &commsManager, zoomSwitchPath, overview ? "Overview" : "Default", true, overview, true);
    // Only the unlit button asks the core to change zoom, and lights at once.
    m_modeButton->SetClickBehaviour(Vantor::Buttons::TurnOnOnly);
    m_modeButton->getToggleStateValue().addListener(this);
    addAndMakeVisible(*m_modeButton);

    // The percentage doubles as the item id, so the selected id can stand directly for the
    // manager's percentage: picking "125 %" stores 125.
    auto add = [this](int percent) { m_percentageList.addItem(juce::String(percent) + " %", percent); };
    if (overview)
        for (auto percent : kOverviewPercents)
            add(percent);
    else
        for (auto percent : kDefaultPercents)
            add(percent);

    // Tied after the items are added, so that the stored percentage finds its item.
    m_percentageList.getSelectedIdAsValue().referTo(overview ? m_zoom->m_overviewPercent
                                                             : m_zoom->m_defaultPercent);
    m_percentageList.setMouseCursor(juce::MouseCursor::PointingHandCursor);
    m_percentageList.setWantsKeyboardFocus(false);
    addChildComponent(m_percentageList);

    // The listener hears later changes only, so the starting state is applied by hand.
    UpdateComboVisibility();
}

ZoomComboButton::~ZoomComboButton()
{
    m_modeButton->getToggleStateValue().removeListener(this);
}

void ZoomComboButton::UpdateComboVisibility()
{
    const bool lit = m_modeButton->getToggleState();
    m_modeButton->setConnectedEdges(lit ? juce::Button::ConnectedOnRight : 0);
    if (m_percentageList.isVisible() != lit)
    {
        m_percentageList.setVisible(lit);
        resized();
    }
}

void ZoomComboButton::resized()
{
    const auto width = getWidth(), height = getHeight();
    if (!m_percentageList.isVisible())
    {
        m_modeButton->setBounds(getLocalBounds());
        return;
    }
    // The list is a square at the right end: at 120 by 24 it starts at 96 and the button is 95
    // wide, leaving a one-pixel gap.
    const auto side = juce::jmin(width, height);
    m_percentageList.setBounds(width - side, 0, side, height);
    m_modeButton->setBounds(0, 0, width - side > 0 ? width - side - 1 : 0, height);
}

void ZoomComboButton::valueChanged(juce::Value& value)
{
    if (m_modeButton != nullptr && value.refersToSameSourceAs(m_modeButton->getToggleStateValue()))
        UpdateComboVisibility();
}
