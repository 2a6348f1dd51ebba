#pragma once

#include "AIMBlockerDropDownLookAndFeel.h"
#include "ContentContainer.h"
#include "PacketListener.h"
#include "PropertyTypes.pb.h"
#include "VantorEnumDropDown.h"
#include "VantorEnumOptionButtons.h"
#include "VantorOrvoVmPath.h"
#include "VantorPopupManager.h"

#include <memory>

class CommsManager;

/** The overlay of the smaller model's mixer page in I/O mode: a dark veil that
    takes every click over the strips and buses, with the I/O-mode routing picture
    in its middle. The picture is decoded when the overlay first lays itself out. */
class BrisaMixerBlocker : public VantorMouseBlockerComponent
{
public:
    BrisaMixerBlocker();

    void resized() override;

    const juce::ImageComponent& GetPicture() const noexcept { return m_picture; }

private:
    const int m_imageDivisor = 2;
    juce::ImageComponent m_picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BrisaMixerBlocker)
};

/** The overlay of the larger model's mixer page in I/O mode: the veil, the routing
    picture of the interface's sample rate, and at fixed spots on it the few sources
    that stay adjustable (the USB send of inputs 9-10, and what S/PDIF and the two
    headphone outputs mirror). Pictures are decoded on first need. */
class MistralMixerBlocker : public VantorOrvo::ContentContainer, public PacketListener
{
public:
    using UsbSendDropDown = VantorEnumDropDown<Vantor::ZelProperties::UsbSendSource,
                                               Vantor::ZelProperties::ZelProperty_UsbSendSource,
                                               Vantor::ZelProperties::ZelPropertyEnumArray_UsbSendSource>;
    using SourceButtons = VantorEnumOptionButtons<Vantor::ZelProperties::OutputSource,
                                                  Vantor::ZelProperties::ZelProperty_OutputSource,
                                                  Vantor::ZelProperties::ZelPropertyEnumArray_OutputSource>;

    /** The S/PDIF source: shown only while the core reports it valid and the sample rate
        lets S/PDIF carry a mirrored source, whichever of the two comes last. */
    class SpdifSourceButtons : public SourceButtons
    {
    public:
        using SourceButtons::SourceButtons;

        void SetRateCarriesSource(bool carries);
        void OutputValidityChangedInternal() override;

    private:
        void UpdateVisibility();

        // Shown until the core's validity says otherwise, as every bound control is.
        bool m_validityShows = true;
        bool m_rateCarriesSource = true;
    };

    /** The three routing pictures, by sample-rate family. */
    enum Picture : int
    {
        NoPicture = -1,
        Picture48k = 0,
        Picture96k = 1,
        Picture192k = 2
    };

    MistralMixerBlocker(CommsManager& commsManager, const VantorOrvoVmPath& pagePath);
    ~MistralMixerBlocker() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void ProcessPayload(const TargetedPayload& payload) override;

    int GetSampleRate() const noexcept { return m_sampleRate; }
    juce::int64 GetSampleRateTargetId() const noexcept { return m_sampleRateId; }
    Picture GetPictureShown() const noexcept { return m_shownPicture; }
    const juce::ImageComponent& GetPicture() const noexcept { return m_picture; }
    UsbSendDropDown& GetUsbSendDropDown() noexcept { return *m_usbSend; }
    SpdifSourceButtons& GetSpdifSource() noexcept { return *m_spdifSource; }
    SourceButtons& GetHpASource() noexcept { return *m_hpASource; }
    SourceButtons& GetHpBSource() noexcept { return *m_hpBSource; }

private:
    const juce::Image& PictureImage(Picture picture);

    AIMBlockerDropDownLookAndFeel m_dropDownLook;
    CommsManager& m_commsManager;
    VantorOrvoVmPath m_pagePath;
    juce::Colour m_veilColour;
    const int m_imageDivisor = 2;
    juce::Image m_pictures[3];
    juce::ImageComponent m_picture;
    Picture m_shownPicture = NoPicture;
    int m_sampleRate = 0;
    std::unique_ptr<UsbSendDropDown> m_usbSend;
    std::unique_ptr<SpdifSourceButtons> m_spdifSource;
    std::unique_ptr<SourceButtons> m_hpASource;
    std::unique_ptr<SourceButtons> m_hpBSource;
    int m_optionWidth = 0;
    juce::int64 m_sampleRateId = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MistralMixerBlocker)
};
