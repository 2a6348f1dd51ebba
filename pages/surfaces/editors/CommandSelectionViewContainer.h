#pragma once

#include "CommandSelectionView.h"
#include "ConnectionEventListener.h"
#include "ContentContainer.h"

#include <juce_gui_basics/juce_gui_basics.h>

class DeckCustomisableKey;

/** The transparent layer over the whole window that holds the one key editor of
    the process. A page attaches it to the root component and writes its own
    area into it; a left press beside the editor or the loss of the connection
    hides it. Created on first use, deleted at shutdown. */
class CommandSelectionViewContainer : public VantorOrvo::ContentContainer,
                                      public ConnectionEventListener,
                                      private juce::DeletedAtShutdown
{
public:
    CommandSelectionViewContainer();
    ~CommandSelectionViewContainer() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void resized() override;
    void OnConnectionLost() override;

    /** The keys the editor steps through, in stepping order. */
    void RebuildControlList(const juce::Array<DeckCustomisableKey*>& keys);
    const juce::Array<DeckCustomisableKey*>& GetControlList() const noexcept { return m_keys; }

    /** The page's bounds in the root component's coordinates; the editor is centred in it. */
    juce::Rectangle<int> m_pageArea;
    CommandSelectionView m_view;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED(CommandSelectionViewContainer, false)

private:
    juce::Array<DeckCustomisableKey*> m_keys;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CommandSelectionViewContainer)
};
