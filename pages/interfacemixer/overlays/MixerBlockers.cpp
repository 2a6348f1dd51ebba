/*
 * Provides the overlays that cover the two mixer pages in I/O mode, each with a routing picture
 * centred at half its size. In the larger one the source controls sit at offsets from the
 * picture's corner, so they move with it at each layout. A sample-rate message drives that
 * overlay: it selects the picture, tells the S/PDIF buttons whether the rate suits them and then
 * lays everything out again.
 */
#include "MixerBlockers.h"

#include "AIMGUIConstants.h"
#include "AIMImages.h"
#include "BinaryData.h"
#include "VantorOrvoBaseWidget.h"

namespace
{
struct PictureData
{
    const char* data;
    int size;
};

// The order must match the Picture enum, whose values index this table: Picture96k is 1 and takes
// the second entry.
const PictureData kMistralPictures[3] = {
    {BinaryData::AIMRoutingMistral48k_png, BinaryData::AIMRoutingMistral48k_pngSize},
    {BinaryData::AIMRoutingMistral96k_png, BinaryData::AIMRoutingMistral96k_pngSize},
    {BinaryData::AIMRoutingMistral192k_png, BinaryData::AIMRoutingMistral192k_pngSize},
};

/** The picture a sample rate calls for, and whether S/PDIF runs at that rate; no
    picture for the rates that leave the overlay as it is. */
MistralMixerBlocker::Picture PictureForRate(int rate)
{
    switch (rate)
    {
    case 1: // 48 kHz
    case 5: // 44.1 kHz
        return MistralMixerBlocker::Picture48k;
    case 2: // 96 kHz
    case 7: // 88.2 kHz
        return MistralMixerBlocker::Picture96k;
    case 9: // 192 kHz
    case 8: // 176.4 kHz
        return MistralMixerBlocker::Picture192k;
    // Values not listed, such as 0, 3 or 6, end here; ProcessPayload then keeps both the picture
    // and the S/PDIF state it had.
    default:
        return MistralMixerBlocker::NoPicture;
    }
}

/** Centres a picture shown at 1/divisor of its size; returns its top-left corner. */
juce::Point<int> Centre(juce::ImageComponent& component, const juce::Image& image, int divisor, int width,
                        int height)
{
    // A picture of 1000 x 600 with divisor 2 is shown at 500 x 300; in an area of 900 x 700 its
    // corner is (200, 200). An area smaller than the picture gives a negative corner, so the
    // picture overhangs equally on both sides.
    const auto w = image.getWidth() / divisor, h = image.getHeight() / divisor;
    const juce::Point<int> corner{(width - w) / 2, (height - h) / 2};
    component.setBounds(corner.x, corner.y, w, h);
    return corner;
}
} // namespace

BrisaMixerBlocker::BrisaMixerBlocker() : VantorMouseBlockerComponent(AIMGUIConstants::kIOModeColour)
{
    // The picture lets clicks fall through to the overlay behind it, which is the component that
    // has to take them.
    m_picture.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(m_picture);
}

void BrisaMixerBlocker::resized()
{
    // Named only when the overlay is first laid out, and decoded only when it is first drawn: the
    // overlay shows in the interface's I/O mode only.
    if (!m_picture.getImage().isValid())
        m_picture.setImage(AIMImage(BinaryData::AIMRoutingBrisa_png, BinaryData::AIMRoutingBrisa_pngSize),
                           juce::RectanglePlacement::stretchToFit);
    Centre(m_picture, m_picture.getImage(), m_imageDivisor, getWidth(), getHeight());
}

void MistralMixerBlocker::SpdifSourceButtons::SetRateCarriesSource(bool carries)
{
    m_rateCarriesSource = carries;
    UpdateVisibility();
}

void MistralMixerBlocker::SpdifSourceButtons::OutputValidityChangedInternal()
{
    m_validityShows = IsOutputValid();
    UpdateVisibility();
}

void MistralMixerBlocker::SpdifSourceButtons::UpdateVisibility()
{
    // Each flag is stored by its own setter and both are weighed here. Going from 48 to 96 kHz
    // therefore shows the buttons again without a new validity message, provided the last one said
    // valid.
    setVisible(m_validityShows && m_rateCarriesSource);
}

MistralMixerBlocker::MistralMixerBlocker(CommsManager& commsManager, const VantorOrvoVmPath& pagePath)
    : m_commsManager(commsManager), m_pagePath(pagePath), m_veilColour(AIMGUIConstants::kIOModeColour)
{
    m_dropDownLook.m_itemHeight = 19;
    m_dropDownLook.m_itemJustification = juce::Justification::centredLeft;

    m_picture.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(m_picture);

    m_usbSend = std::make_unique<UsbSendDropDown>(pagePath.Extend("Settings.UsbSendSourceInput9_10"), false,
                                                  juce::String(), &commsManager);
    m_usbSend->setJustificationType(juce::Justification::centredLeft);
    m_usbSend->setLookAndFeel(&m_dropDownLook);
    // The list starts and ends with a thin band, as every list of the page does.
    auto& look = m_dropDownLook;
    // The separators are made from m_dropDownLook when asked for. It is declared before m_usbSend
    // and so outlives the drop-down that holds these lambdas.
    m_usbSend->CustomiseMenu(
        false, [&look] { return look.CreateStartCustomSeparator(); },
        [&look] { return look.CreateEndCustomSeparator(); });
    addAndMakeVisible(*m_usbSend);

    const auto strip = [](const char* data, int size) { return AIMImage(data, size); };
    m_spdifSource = std::make_unique<SpdifSourceButtons>(
        pagePath.Extend("Settings.SpdifIoModeMirrorRouteSource"),
        strip(BinaryData::AIMOptionSpdif_png, BinaryData::AIMOptionSpdif_pngSize), 4, 2, 22, &commsManager);
    m_hpASource = std::make_unique<SourceButtons>(
        pagePath.Extend("Settings.HpaIoModeMirrorRouteSource"),
        strip(BinaryData::AIMOptionHpA_png, BinaryData::AIMOptionHpA_pngSize), 4, 2, 22, &commsManager);
    m_hpBSource = std::make_unique<SourceButtons>(
        pagePath.Extend("Settings.HpbIoModeMirrorRouteSource"),
        strip(BinaryData::AIMOptionHpB_png, BinaryData::AIMOptionHpB_pngSize), 4, 2, 22, &commsManager);
    // Taken from the HP A picture and used for all three groups of buttons, so their pictures are
    // expected to share one width: 60 pixels give 30.
    m_optionWidth =
        strip(BinaryData::AIMOptionHpA_png, BinaryData::AIMOptionHpA_pngSize).getWidth() / m_imageDivisor;
    // The cast gives the braced list a single pointer type, as the S/PDIF buttons are of a derived
    // class.
    for (SourceButtons* buttons :
         {static_cast<SourceButtons*>(m_spdifSource.get()), m_hpASource.get(), m_hpBSource.get()})
        addAndMakeVisible(*buttons);

    // Registered after the controls exist, because ProcessPayload reaches them directly and
    // through resized.
    m_sampleRateId =
        m_commsManager.RegisterForNotifications(this, pagePath.Extend("SampleRate.EnumValue").GetPath());
}

MistralMixerBlocker::~MistralMixerBlocker()
{
    // Notifications end before the controls go, since ProcessPayload dereferences them.
    m_commsManager.UnregisterForNotifications(this);
    m_usbSend->setLookAndFeel(nullptr);
    m_usbSend.reset();
    m_spdifSource.reset();
    m_hpASource.reset();
    m_hpBSource.reset();
}

const juce::Image& MistralMixerBlocker::PictureImage(Picture picture)
{
    // Each picture is made once and kept for later rate changes. NoPicture must not come in here:
    // its value of -1 would index before the array, and ProcessPayload filters it out.
    auto& image = m_pictures[picture];
    if (!image.isValid())
        image = AIMImage(kMistralPictures[picture].data, kMistralPictures[picture].size);
    return image;
}

void MistralMixerBlocker::paint(juce::Graphics& g)
{
    g.fillAll(m_veilColour);
}

void MistralMixerBlocker::resized()
{
    // The offsets below count pixels of the picture as shown, at half size, from its top-left
    // corner. A divisor other than 2 would need new offsets.
    const auto corner = Centre(m_picture, m_picture.getImage(), m_imageDivisor, getWidth(), getHeight());
    m_usbSend->setBounds(corner.x + 63, corner.y + 282, 82, 17);
    m_hpASource->setBounds(corner.x + 538, corner.y + 193, m_optionWidth, 322);
    m_hpBSource->setBounds(corner.x + 576, corner.y + 193, m_optionWidth, 322);
    m_spdifSource->setBounds(corner.x + 628, corner.y + 193, m_optionWidth, 322);
}

void MistralMixerBlocker::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_sampleRateId)
        return;
    Vantor::ZelProperties::ZelProperty_SampleRate message;
    // A body that can't be parsed leaves rate, picture and buttons as they were.
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;
    const auto rate = static_cast<int>(message.m_value());
    // Stores the new rate and compares the old one in a single step, so a repeated rate ends here
    // without a new layout.
    if (std::exchange(m_sampleRate, rate) == rate)
        return;

    const auto picture = PictureForRate(rate);
    // A change from 44.1 to 48 kHz is a new rate with the same picture, so neither the image nor
    // the S/PDIF state is touched.
    if (picture != NoPicture && picture != m_shownPicture)
    {
        m_shownPicture = picture;
        m_picture.setImage(PictureImage(picture), juce::RectanglePlacement::stretchToFit);
        // At the 48 kHz family S/PDIF carries no mirrored source.
        m_spdifSource->SetRateCarriesSource(picture != Picture48k);
    }
    // A new picture may differ in size, which moves the corner that the controls are placed from.
    resized();
}
