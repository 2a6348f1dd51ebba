#include "CommandSelectionViewContainer.h"

JUCE_IMPLEMENT_SINGLETON(CommandSelectionViewContainer)

CommandSelectionViewContainer::CommandSelectionViewContainer()
{
    m_view.addMouseListener(this, true);
    addAndMakeVisible(m_view);
    setVisible(false);
}

CommandSelectionViewContainer::~CommandSelectionViewContainer()
{
    m_view.removeMouseListener(this);
    clearSingletonInstance();
}

void CommandSelectionViewContainer::mouseDown(const juce::MouseEvent& event)
{
    // Presses inside the editor reach the container as its mouse listener; only
    // a press on the container itself lies beside the editor.
    if (event.mods.isLeftButtonDown() && event.eventComponent == this)
        setVisible(false);
}

void CommandSelectionViewContainer::resized()
{
    const auto area = m_pageArea;
    m_view.setBounds(area.getX() + (area.getWidth() - CommandSelectionView::kWidth) / 2,
                     area.getY() + (area.getHeight() - CommandSelectionView::kHeight) / 2,
                     CommandSelectionView::kWidth, CommandSelectionView::kHeight);
}

void CommandSelectionViewContainer::OnConnectionLost()
{
    setVisible(false);
}

void CommandSelectionViewContainer::RebuildControlList(const juce::Array<DeckCustomisableKey*>& keys)
{
    m_keys = keys;
}
