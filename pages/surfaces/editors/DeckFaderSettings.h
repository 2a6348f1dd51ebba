#pragma once

#include "CommsDrawableButton.h"
#include "CommsTextButton.h"
#include "ContentContainer.h"
#include "PageContext.h"
#include "PropertyTypes.pb.h"
#include "VantorEnumDropDown.h"
#include "VantorOrvoVmPath.h"
#include "VarnixDropDownLookAndFeel.h"

#include <memory>

class CommsManager;

/** The fader section of a DAW layer: "CHANNEL\nENCODER" (the master fader's
    fader-select channel range and auto-select) and "FADERS" (the maximum
    fader level for Cubase and Nuendo). Each control shows itself while the
    core declares its property valid; captions and headings follow the
    controls, and the area hides itself when nothing in it shows. */
class DeckFaderSettings : public VantorOrvo::ContentContainer, public juce::ComponentListener
{
public:
    using RangeDropDown =
        VantorEnumDropDown<Vantor::ZelProperties::FaderSelDawChanRange,
                           Vantor::ZelProperties::ZelProperty_FaderSelDawChanRange,
                           Vantor::ZelProperties::ZelPropertyEnumArray_FaderSelDawChanRange>;

    /** The height of one section. */
    static constexpr int SectionHeight = 57;

    explicit DeckFaderSettings(const VantorOrvoVmPath& layerPath, const VantorOrvo::PageContext& context);
    ~DeckFaderSettings() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void componentVisibilityChanged(juce::Component& component) override;

    RangeDropDown& GetRangeDropDown() noexcept { return *m_rangeDropDown; }
    VantorOrvo::CommsDrawableButton& GetAutoSelectTickBox() noexcept { return *m_autoSelectTickBox; }
    VantorOrvo::CommsTextButton& GetSixDbButton() noexcept { return *m_sixDbButton; }
    VantorOrvo::CommsTextButton& GetTwelveDbButton() noexcept { return *m_twelveDbButton; }
    juce::Label& GetRangeCaption() noexcept { return *m_rangeCaption; }
    juce::Label& GetAutoSelectCaption() noexcept { return *m_autoSelectCaption; }
    juce::Label& GetMaxLevelCaption() noexcept { return *m_maxLevelCaption; }
    juce::Label& GetRestartNote() noexcept { return *m_restartNote; }
    juce::Label& GetChannelEncoderHeading() noexcept { return m_channelEncoderHeading; }
    juce::Label& GetFadersHeading() noexcept { return m_fadersHeading; }

private:
    VarnixDropDownLookAndFeel m_dropDownLook;
    std::unique_ptr<juce::Label> m_rangeCaption;
    std::unique_ptr<juce::Label> m_autoSelectCaption;
    std::unique_ptr<juce::Label> m_maxLevelCaption;
    std::unique_ptr<juce::Label> m_restartNote;
    std::unique_ptr<RangeDropDown> m_rangeDropDown;
    std::unique_ptr<VantorOrvo::CommsDrawableButton> m_autoSelectTickBox;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_sixDbButton;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_twelveDbButton;
    juce::Label m_channelEncoderHeading;
    juce::Label m_fadersHeading;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DeckFaderSettings)
};
