#pragma once

#include "ContentContainer.h"
#include "VantorOrvoVmPath.h"

#include <juce_gui_basics/juce_gui_basics.h>

class DeckCustomisableKey;

/** Stand-in for the key editor's panel until the editor itself exists: it
    remembers the page and the key it was pointed at and shows the key's name,
    but offers no editing and sends nothing. */
class CommandSelectionView : public VantorOrvo::ContentContainer
{
public:
    CommandSelectionView();
    ~CommandSelectionView() override;

    void paint(juce::Graphics& g) override;

    /** Points the editor at the key; a null key changes nothing. */
    void ConfigureForKey(DeckCustomisableKey* key);
    /** Points the editor at the page whose keys it edits. */
    void SetPagePath(const VantorOrvoVmPath& pagePath);

    DeckCustomisableKey* GetCurrentKey() const noexcept;
    const VantorOrvoVmPath& GetPagePath() const noexcept { return m_pagePath; }

    static constexpr int kWidth = 790;
    static constexpr int kHeight = 620;

private:
    VantorOrvoVmPath m_pagePath;
    juce::Component::SafePointer<DeckCustomisableKey> m_currentKey;
    juce::String m_keyName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CommandSelectionView)
};
