/*
 * Holds the key editor in the middle of m_pageArea and hides it on a left press that lands on the
 * layer itself. That press and ReleasePage both send the macro before hiding, while a lost
 * connection only hides. m_pageArea is a plain field, so a new value moves the panel only at the
 * next resized().
 */
#include "CommandSelectionViewContainer.h"

CommandSelectionViewContainer::CommandSelectionViewContainer(CommsManager& comms,
                                                             const VantorOrvoStyleManager& styles)
    : ConnectionEventListener(comms), m_view(comms, styles)
{
    m_view.addMouseListener(this, true);
    addAndMakeVisible(m_view);
    setVisible(false);
}

CommandSelectionViewContainer::~CommandSelectionViewContainer()
{
    m_view.removeMouseListener(this);
}

void CommandSelectionViewContainer::RebuildControlList(const juce::Array<DeckCustomisableKey*>& keys)
{
    m_keys = keys;
    m_view.SetControlList(keys);
}

void CommandSelectionViewContainer::ReleasePage()
{
    // The macro goes out first, while the view still holds its key and page paths.
    m_view.SendMacro();
    setVisible(false);
    m_keys.clear();
    m_view.ReleaseKeysAndPage();
}

void CommandSelectionViewContainer::mouseDown(const juce::MouseEvent& e)
{
    // Presses inside the panel reach the container as a mouse listener, from another component.
    if (!e.mods.isLeftButtonDown() || e.eventComponent != this)
        return;
    m_view.SendMacro();
    setVisible(false);
}

void CommandSelectionViewContainer::resized()
{
    const auto& area = m_pageArea;
    // An area at x 100 and 1000 wide puts the panel at 100 + (1000 - 790) / 2 = 205.
    m_view.setBounds(area.getX() + (area.getWidth() - CommandSelectionView::kWidth) / 2,
                     area.getY() + (area.getHeight() - CommandSelectionView::kHeight) / 2,
                     CommandSelectionView::kWidth, CommandSelectionView::kHeight);
}

void CommandSelectionViewContainer::modifierKeysChanged(const juce::ModifierKeys& modifiers)
{
    m_view.GetMacroView().ModifierKeysChangedElsewhere(modifiers);
    juce::Component::modifierKeysChanged(modifiers);
}

void CommandSelectionViewContainer::OnConnectionLost()
{
    setVisible(false);
}
