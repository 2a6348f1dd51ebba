#pragma once

#include "CommandSelectionView.h"
#include "ConnectionEventListener.h"
#include "ContentContainer.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The transparent layer over the whole window that holds the key editor's
    panel, centred on the surface page's area: a left press beside the panel
    closes it. One exists in the process: the shell owns it and lends it to
    every page through the page context; a surface page attaches it to the
    root component while the page lives. */
class CommandSelectionViewContainer : public VantorOrvo::ContentContainer, public ConnectionEventListener
{
public:
    /** Works with `comms` and `styles`, which must outlive the container. */
    CommandSelectionViewContainer(CommsManager& comms, const VantorOrvoStyleManager& styles);
    ~CommandSelectionViewContainer() override;

    /** The keys the editor's arrows step through, in order. Nothing is shown or sent. */
    void RebuildControlList(const juce::Array<DeckCustomisableKey*>& keys);
    const juce::Array<DeckCustomisableKey*>& GetControlList() const noexcept { return m_keys; }

    /** The page whose keys the editor shows is being deleted: the macro is sent
        as a press beside the panel would, the editor hidden, and its keys and
        every subscription below the page dropped. */
    void ReleasePage();

    void mouseDown(const juce::MouseEvent& e) override;
    void resized() override;
    /** The framework tells the component under the mouse, which is always inside this layer
        while the editor is open: the macro's rows hear it wherever the mouse is. */
    void modifierKeysChanged(const juce::ModifierKeys& modifiers) override;
    void OnConnectionLost() override;

    /** The page's bounds in the root component's coordinates; the page writes it. */
    juce::Rectangle<int> m_pageArea;
    CommandSelectionView m_view;

private:
    juce::Array<DeckCustomisableKey*> m_keys;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CommandSelectionViewContainer)
};
