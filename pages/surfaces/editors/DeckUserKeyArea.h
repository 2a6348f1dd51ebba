#pragma once

#include "ContentContainer.h"
#include "DeckCustomisableKey.h"
#include "PageContext.h"
#include "TooltipManager.h"
#include "VantorOrvoVmPath.h"

#include <functional>

class CommsManager;

/** The key rows of one unit of a key group, under the heading "UNIT " and the
    unit number. The key editor reads the unit number and the group's title from
    the area of the key it edits. */
class DeckUserKeyArea : public VantorOrvo::ContentContainer
{
public:
    using NameFunction = std::function<juce::String(int)>;

    /** Creates `numKeys` keys on "CustomKeys[firstKeyIndex + i]" below `groupPath`,
        named by `nameFunction(i)` (i counted within the area), or "Key i+1" when
        the function is empty. */
    DeckUserKeyArea(const VantorOrvoVmPath& groupPath, Vantor::TooltipManager& tooltipManager, int unitNumber,
                    int numKeys, const juce::String& title, NameFunction nameFunction, bool hasColour,
                    int firstKeyIndex, const VantorOrvo::PageContext& context);
    ~DeckUserKeyArea() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    /** Gives every key of the area its own copy of the scroll-into-view callback. */
    void SetAutoScrollToYCallback(std::function<void(int)> callback);

    const juce::OwnedArray<DeckCustomisableKey>& GetKeys() const noexcept { return m_keys; }
    const juce::Label& GetHeaderLabel() const noexcept { return m_headerLabel; }
    int GetUnitNumber() const noexcept { return m_unitNumber; }
    const juce::String& GetTitle() const noexcept { return m_title; }

    static constexpr int kKeyHeight = 38;
    static constexpr int kHeaderWidth = 114;
    static constexpr int kKeysX = kHeaderWidth + 39;

private:
    juce::OwnedArray<DeckCustomisableKey> m_keys;
    juce::Label m_headerLabel;
    int m_unitNumber = 0;
    juce::String m_title;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DeckUserKeyArea)
};
