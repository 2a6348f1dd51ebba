#pragma once

#include "AIMGUIConstants.h"
#include "AIMMainLookAndFeel.h"
#include "AIMSectionContext.h"
#include "CommsImageButton.h"
#include "ContentContainer.h"
#include "HelpPopoverContent.h"
#include "ImageMeter.h"
#include "PacketListener.h"
#include "Popover.h"
#include "TooltipManager.h"
#include "VantorGuiRotary.h"
#include "VantorImageComp.h"
#include "VantorOrvoBarMeter.h"
#include "VantorOrvoVmPath.h"

#include <array>
#include <memory>

/** The top of an input strip: the channel's name, its level meter with a dB
    scale, and its input switches (phantom power, line, instrument, high-pass,
    Heritage, polarity with an optional right leg, mix routes off), or on the
    talkback strip the microphone's gain, compressor and gain-reduction meter, or
    on a playback return the direct-to-bus switch with its destination. Which
    switches show is the core's choice through their validity; the section lays
    them out in a column from the bottom and keeps their help texts current. It is
    never greyed: it follows the source's validity by enabling itself. */
class AIMMeterSection : public VantorOrvo::ContentContainer,
                        public PacketListener,
                        public juce::ComponentListener
{
public:
    /** The direct-to-bus switch's look: the standard frame drawing plus its text. */
    class DirectButtonLookAndFeel : public AIMMainLookAndFeel
    {
    public:
        explicit DirectButtonLookAndFeel(const juce::Font& font);
        void drawImageButton(juce::Graphics& g, juce::Image* image, int imageX, int imageY, int imageW,
                             int imageH, const juce::Colour& overlayColour, float imageOpacity,
                             juce::ImageButton& button) override;

        juce::Font m_font;
        std::array<juce::Colour, 4> m_textColours{juce::Colour(0xff737b80), juce::Colour(0xff81898d),
                                                  juce::Colour(0xff875523), juce::Colour(0xffa56d35)};
    };

    enum HelpRecord
    {
        PhantomHelp,
        LineHelp,
        InstrumentHelp,
        HighPassHelp,
        DirectHelp,
        MixRoutesOffHelp,
        CompressorHelp,
        PolarityHelp,
        PolarityLeftHelp,
        PolarityRightHelp,
        HeritageHelp,
        MicGainHelp,
        kNumHelpRecords
    };

    static constexpr float kMeterMinimum = -40.0f;
    static constexpr float kMeterMaximum = 0.0f;
    static constexpr int kNameHeight = 14;
    static constexpr int kSwitchX = 59;
    static constexpr int kSwitchWidth = 40;
    static constexpr int kSwitchHeight = 22;
    static constexpr int kRowStep = 20;
    static constexpr int kBottomMargin = 2;
    static constexpr int kMeterX = 8;
    static constexpr int kMeterY = 16;
    static constexpr int kBarWidth = 7;
    static constexpr int kScaleWidth = 10;
    static constexpr int kScaleInset = 10;
    static constexpr int kScaleGap = 8;

    AIMMeterSection(const AIMSectionContext& context, const VantorOrvoVmPath& stripPath,
                    Vantor::TooltipManager& tooltipManager, AIMGUIConstants::AudioInterfaceType model,
                    AIMGUIConstants::StripType kind, int stripNumber);
    ~AIMMeterSection() override;

    std::unique_ptr<VantorOrvo::CommsImageButton> MakeButton(const juce::Image& image,
                                                             const VantorOrvoVmPath& path);

    void ProcessPayload(const TargetedPayload& payload) override;
    void componentVisibilityChanged(juce::Component& component) override;

    /** Brings every help text up to date with the name, the model and the stereo state. */
    void UpdateHelp();
    /** A playback return's destination label and direct-switch help. */
    void UpdateDirectLabelAndHelp();
    Vantor::Popover* AddHelpPopover(juce::Component& parent, juce::Component& anchor,
                                    const Vantor::HelpPopoverContent::HelpDetails& record,
                                    juce::Point<int> offset, Vantor::Popover::Position position,
                                    int extraWidth);

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;

    static const std::array<Vantor::HelpPopoverContent::HelpDetails, kNumHelpRecords>& HelpRecords();
    /** The destination of a playback return's direct switch: the label text and the help name. */
    static juce::String DestinationLabel(int channelNumber, bool stereo);
    static juce::String DestinationHelpName(int channelNumber, bool stereo);

    // The children, for the strip, the tests and the tour; null where a strip has none.
    VantorGuiRotary* GetMicGain() const noexcept { return m_micGain.get(); }
    VantorOrvo::CommsImageButton* GetHeritage() const noexcept { return m_heritage.get(); }
    VantorOrvo::CommsImageButton* GetPolarity() const noexcept { return m_polarity.get(); }
    VantorOrvo::CommsImageButton* GetPolarityRight() const noexcept { return m_polarityRight.get(); }
    VantorOrvo::CommsImageButton* GetHighPass() const noexcept { return m_highPass.get(); }
    VantorOrvo::CommsImageButton* GetLine() const noexcept { return m_line.get(); }
    VantorOrvo::CommsImageButton* GetPhantom() const noexcept { return m_phantom.get(); }
    VantorOrvo::CommsImageButton* GetInstrument() const noexcept { return m_instrument.get(); }
    VantorCommsImageComp* GetInstrumentIndicator() const noexcept { return m_instrumentIndicator.get(); }
    VantorCommsImageComp* GetCaption() const noexcept { return m_caption.get(); }
    VantorOrvo::CommsImageButton* GetMixRoutesOff() const noexcept { return m_off.get(); }
    VantorOrvo::CommsImageButton* GetCompressor() const noexcept { return m_compressor.get(); }
    VantorOrvo::CommsImageButton* GetDirect() const noexcept { return m_direct.get(); }
    juce::Label* GetDestinationLabel() const noexcept { return m_destinationLabel.get(); }
    juce::Label& GetNameLabel() noexcept { return m_nameLabel; }
    VantorOrvoBarMeterWithLabels& GetLevelMeter() noexcept { return *m_levelMeter; }
    Vantor::ImageMeter* GetCompressionMeter() const noexcept { return m_compressionMeter.get(); }
    juce::Rectangle<float> GetDirectTextArea() const noexcept { return m_directTextArea; }
    /** The two-line "DIRECT" / "TO BUS" caption of a playback return as laid out for its area. */
    const juce::TextLayout& GetDirectTextLayout() const noexcept { return m_directLayout; }

    /** `lines` laid out one under the other in `width`, in `font` and `colour` with `lineSpacing`
        between lines and `justification`, as the framework lays out one text holding them with
        line breaks between; but no line break glyph is asked for: the page's typefaces have none,
        and the system's stand-in typeface would be looked up for it. */
    static juce::TextLayout LayOutLines(const juce::StringArray& lines, const juce::Font& font,
                                        juce::Colour colour, float lineSpacing,
                                        juce::Justification justification, float width);
    const juce::String& GetChannelName() const noexcept { return m_channelName; }
    bool IsStereo() const noexcept { return m_stereo; }
    bool IsHelpAdded() const noexcept { return m_helpAdded; }

private:
    void ApplyBarVisibility();
    void AddPopovers(juce::Component& root);

    AIMSectionContext m_context;
    std::unique_ptr<DirectButtonLookAndFeel> m_directLook; // a playback return's only
    VantorOrvoVmPath m_stripPath, m_sectionPath;
    Vantor::TooltipManager& m_tooltipManager;
    AIMGUIConstants::AudioInterfaceType m_model;
    AIMGUIConstants::StripType m_kind;
    juce::Font m_font;
    juce::int64 m_slotsId = 0, m_compressionSlotsId = 0, m_talkbackId = 0, m_nameId = 0, m_stereoId = 0,
                m_sourceValidId = 0, m_directId = 0;
    int m_channelNumber;
    bool m_helpAdded = false;
    bool m_stereo = false;
    bool m_talkbackOn = true;
    int m_activeBars = 0;
    juce::Image m_polarityImage, m_polarityLeftImage;
    std::unique_ptr<VantorGuiRotary> m_micGain;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_heritage, m_polarity, m_polarityRight, m_highPass, m_line,
        m_phantom, m_instrument;
    std::unique_ptr<VantorCommsImageComp> m_instrumentIndicator, m_caption;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_off, m_compressor, m_direct;
    std::unique_ptr<juce::Label> m_destinationLabel;
    juce::TextLayout m_directLayout;
    juce::Label m_nameLabel;
    std::unique_ptr<VantorOrvoBarMeterWithLabels> m_levelMeter;
    std::unique_ptr<Vantor::ImageMeter> m_compressionMeter;
    juce::Rectangle<float> m_directTextArea;
    juce::String m_channelName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMMeterSection)
};
