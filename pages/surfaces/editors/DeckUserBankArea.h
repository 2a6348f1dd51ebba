#pragma once

#include "ContentContainer.h"
#include "PageContext.h"
#include "VantorOrvoVmPath.h"
#include "VantorPagingControl.h"

#include <memory>

class CommsManager;

/** A titled selector of a user bank: the title left of a divider, then the
    bank buttons between a back and a forward arrow. The DAW layer contents
    page their keys with it; the layer settings panel pages the MIDI CC rows. */
class DeckUserBankArea : public VantorOrvo::ContentContainer
{
public:
    static constexpr int kTitleWidth = 114;
    static constexpr int kTitleHeight = 38;
    static constexpr int kGapAfterTitle = 39;

    /** The selector is rooted at `path` extended by `subPath`. */
    DeckUserBankArea(const VantorOrvoVmPath& path, const juce::String& subPath, const juce::String& title,
                     const VantorOrvo::PageContext& context);
    ~DeckUserBankArea() override = default;

    void paint(juce::Graphics& g) override;
    void resized() override;

    VantorPagingControl& GetSelector() noexcept { return *m_selector; }
    juce::Label& GetTitleLabel() noexcept { return m_titleLabel; }

private:
    std::unique_ptr<VantorPagingControl> m_selector;
    juce::Label m_titleLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DeckUserBankArea)
};
