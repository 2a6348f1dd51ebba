/*
 * Builds the meter calibration popup content and keeps its marking buttons, meter picture and the
 * core's marking value in step. A click goes through buttonClicked, which sends the new index and
 * shows its frame at once. The core's value comes back through ProcessPayload, the only place
 * where m_selectedMarking changes. Markings are numbered from 1 on the wire, while the button
 * array and picture frames count from 0. The constructor reads the picture's height without
 * decoding it, so resized can lay out the page before the first paint loads the pixels.
 */
#include "VireoMeterCalibrationPage.h"

#include "CommsManager.h"
#include "FontNames.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"

#include <BinaryData.h>

#include <cstring>

namespace
{
// The widths belong together: five marking buttons of kRowHeight, one every two row heights, span
// 4 * 38 + 19 = 171, which is kBlockWidth. Two trim cells with a row height between them give the
// same 76 + 19 + 76 = 171. Change one and the rows no longer line up.
constexpr int kMargin = 10;
constexpr int kTitleHeight = 38;
constexpr int kPictureWidth = 273;
constexpr int kRowHeight = 19;
constexpr int kBlockWidth = 171;
constexpr int kTrimCellWidth = 76;
constexpr int kTrimButtonWidth = 62;
constexpr int kTrimButtonHeight = 30;

// One text per marking, in button order; the constructor reads kNumMarkings entries, so the two
// must grow together.
const char* const kMarkingTexts[] = {"4", "8", "12", "16", "20"};

juce::Image Embedded(const char* data, int size)
{
    return juce::ImageCache::getFromMemory(data, size);
}

/** A PNG's pixel height, read off its header without decoding it (0 if it is no PNG). */
int PngHeight(const char* data, int size)
{
    // The height is the big-endian 32-bit number in bytes 20 to 23, hence the minimum of 24 bytes.
    // Bytes 00 00 01 90 give 400. The casts to uint32 come before the shifts so that a high first
    // byte is not shifted into the sign bit of an int.
    static constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 24 || std::memcmp(data, signature, sizeof(signature)) != 0)
        return 0;
    const auto* height = reinterpret_cast<const unsigned char*>(data) + 20;
    return (int)(((juce::uint32)height[0] << 24) | ((juce::uint32)height[1] << 16) |
                 ((juce::uint32)height[2] << 8) | (juce::uint32)height[3]);
}
} // namespace

VireoMeterCalibrationPage::VireoMeterCalibrationPage(CommsManager& commsManager,
                                                     const VantorOrvoStyleManager& styles,
                                                     const VantorOrvoVmPath& path)
    : ConnectionEventListener(commsManager), m_commsManager(commsManager),
      m_markingPath(path.Extend("SelectedMarkingIndex"))
{
    SetupLabel(m_labels[0], styles, 24.0f, "Vireo Bus Compressor");
    SetupLabel(m_labels[1], styles, 20.0f, "Meter Calibration");
    SetupLabel(m_labels[2], styles, 14.0f, "Choose Calibration Marking");
    for (int i = 0; i < kNumMarkings; ++i)
        SetupLabel(m_labels[(size_t)i + 3], styles, 10.0f, kMarkingTexts[i]);
    SetupLabel(m_labels[8], styles, 14.0f, "Adjust hardware needle to align with marking");

    const auto marking = Embedded(BinaryData::CalibrationMarking_png, BinaryData::CalibrationMarking_pngSize);
    const auto minus = Embedded(BinaryData::CalibrationMinus_png, BinaryData::CalibrationMinus_pngSize);
    const auto plus = Embedded(BinaryData::CalibrationPlus_png, BinaryData::CalibrationPlus_pngSize);

    // The connection may already be authorised when the page is built, so it registers now rather
    // than wait for the next callback.
    if (m_commsManager.HasActiveConnection() && m_commsManager.GetClientId() != 0)
        OnConnectionAuthorised();

    // The picture is a vertical strip with one frame per marking. A strip 2000 pixels tall would
    // have frames of 400, drawn 200 high at a divisor of 2. The frame height has to be known here
    // because resized uses it before the image is loaded.
    m_meterPicture.m_sizeDivisor = m_imageScale;
    m_meterPicture.m_frameHeight =
        PngHeight(BinaryData::VireoMeterFace_png, BinaryData::VireoMeterFace_pngSize) / kNumMarkings;
    m_meterPicture.setAlpha(0.8f);
    addAndMakeVisible(m_meterPicture);

    // The shared radio group lets one button be on at a time; turning one on turns the previous
    // one off.
    for (auto& button : m_markingButtons)
    {
        button = std::make_unique<VantorImageButton>(marking, 4, false, 0.0f, 1.0f, true, juce::String());
        button->SetFrameConfig(VantorImageButton::Toggle);
        button->setAlpha(0.5f);
        button->setRadioGroupId(kMarkingRadioGroup);
        button->SetClickBehaviour(Vantor::Buttons::Toggle);
        button->addListener(this);
        addAndMakeVisible(*button);
    }

    // Both trim buttons get the comms manager and a path of their own. The page does not listen to
    // them, so buttonClicked deals with marking buttons alone.
    const auto makeTrim = [&](const juce::Image& strip, const char* leaf)
    {
        auto button = std::make_unique<VantorOrvo::CommsImageButton>(
            &m_commsManager, strip, 3, path.Extend(leaf), false, 0.0f, 1.0f, true, juce::String(), true);
        button->SetFrameConfig(VantorImageButton::Momentary);
        addAndMakeVisible(*button);
        return button;
    };
    m_minusButton = makeTrim(minus, "CalibrationMinus");
    m_plusButton = makeTrim(plus, "CalibrationPlus");
}

VireoMeterCalibrationPage::~VireoMeterCalibrationPage()
{
    m_commsManager.UnregisterForNotifications(this);
    for (auto& button : m_markingButtons)
        button->removeListener(this);
}

// An open connection is not enough: until the client id is non-zero, no marking is sent.
bool VireoMeterCalibrationPage::IsAuthorised() const
{
    return m_commsManager.HasActiveConnection() && m_commsManager.GetClientId() != 0;
}

void VireoMeterCalibrationPage::SetupLabel(juce::Label& label, const VantorOrvoStyleManager& styles,
                                           float pointHeight, const juce::String& text)
{
    label.setText(text, juce::dontSendNotification);
    label.setEditable(false);
    label.setBorderSize({});
    label.setFont(styles.GetFont(VantorOrvo::FontNames::RobotoRegular).withPointHeight(pointHeight));
    label.setColour(juce::Label::textColourId, VarnixGUICommon::kDefaultTextColour);
    label.setJustificationType(juce::Justification::centred);
    addAndMakeVisible(label);
}

// Keeps the id that ProcessPayload compares with; each new authorisation replaces it.
void VireoMeterCalibrationPage::OnConnectionAuthorised()
{
    m_markingTargetId = m_commsManager.RegisterForNotifications(this, m_markingPath.Extend("IntValue"));
}

void VireoMeterCalibrationPage::OnConnectionLost()
{
    m_commsManager.UnregisterForNotifications(this);
}

// Takes a marking numbered from 1. With five frames, marking 3 shows frame 2, and marking 6 gives
// 5, which is past the end and falls back to frame 0.
void VireoMeterCalibrationPage::ShowMarkingFrame(int index)
{
    const auto frame = index - 1;
    m_meterPicture.m_currentFrame = frame < m_meterPicture.m_frameCount ? frame : 0;
    m_meterPicture.repaint();
    repaint();
}

void VireoMeterCalibrationPage::buttonClicked(juce::Button* button)
{
    // The radio group also reports a click for the button it turns off; only the one turned on
    // counts.
    if (!button->getToggleState())
        return;

    for (int index = 1; index <= kNumMarkings; ++index)
    {
        if (m_markingButtons[(size_t)index - 1].get() != button)
            continue;

        // When ProcessPayload selects a button, m_selectedMarking already equals its index, so the
        // core's value is not echoed. m_selectedMarking stays as it is here until the core reports
        // the new value.
        if (IsAuthorised() && index != m_selectedMarking)
        {
            auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_Int32>();
            message->set_m_value(index);
            m_commsManager.SendValueChangedMsg(m_markingPath.Extend("IntValue"), std::move(message));
        }
        ShowMarkingFrame(index);
        return;
    }
}

void VireoMeterCalibrationPage::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_markingTargetId)
        return;

    Vantor::ZelProperties::ZelProperty_Int32 message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;

    // Stored before the button is toggled, because setToggleState calls buttonClicked
    // synchronously and that compares with it. The range check protects the array index: a value
    // of 6 selects no button.
    m_selectedMarking = message.m_value();
    if (m_selectedMarking >= 1 && m_selectedMarking <= kNumMarkings)
        m_markingButtons[(size_t)m_selectedMarking - 1]->setToggleState(true, juce::sendNotification);
    // Needed even after the toggle: a button that is already on sends no click, so the frame would
    // not be refreshed.
    ShowMarkingFrame(m_selectedMarking);
}

void VireoMeterCalibrationPage::paint(juce::Graphics&)
{
    // The page is painted before its children, so the face shows in this same paint.
    if (m_meterPicture.getImage().isNull())
        m_meterPicture.SetImage(Embedded(BinaryData::VireoMeterFace_png, BinaryData::VireoMeterFace_pngSize));
}

void VireoMeterCalibrationPage::resized()
{
    auto area = getLocalBounds();
    const auto width = getWidth();
    area.removeFromTop(kMargin);
    m_labels[0].setBounds(area.removeFromTop(kTitleHeight));
    m_labels[1].setBounds(area.removeFromTop(kTitleHeight));

    area.removeFromTop(kMargin);
    const auto pictureHeight = m_meterPicture.m_frameHeight / m_imageScale;
    auto pictureRow = area.removeFromTop(pictureHeight);
    const auto pictureX = (width - kPictureWidth) / 2;
    pictureRow.removeFromLeft(pictureX);
    m_meterPicture.setBounds(pictureRow.withTrimmedRight((pictureRow.getWidth() - kPictureWidth) / 2));

    area.removeFromTop(kMargin);
    m_labels[2].setBounds(area.removeFromTop(kRowHeight));

    area.removeFromTop(kMargin);
    // Centres the block of buttons, values and trims. At a width of 371 it starts at 100, the
    // buttons sit at 100, 138, 176, 214 and 252, and the last ends at 271.
    const auto blockX = (width - kBlockWidth) / 2;
    const auto buttonsY = area.getY();
    area.removeFromTop(kRowHeight);
    const auto labelsY = area.getY();
    area.removeFromTop(kRowHeight);
    for (int i = 0; i < kNumMarkings; ++i)
    {
        const auto x = blockX + i * 2 * kRowHeight;
        m_markingButtons[(size_t)i]->setBounds(x, buttonsY, kRowHeight, kRowHeight);
        m_labels[(size_t)i + 3].setBounds(x, labelsY, kRowHeight, kRowHeight);
    }

    area.removeFromTop(kRowHeight);
    m_labels[8].setBounds(area.removeFromTop(kRowHeight));

    // Two square cells with a gap of kRowHeight, at offsets 0 and 95 of the block. Each 62 by 30
    // button is centred in its 76 by 76 cell, leaving 7 pixels at the sides and 23 above and
    // below.
    const juce::Rectangle<int> trimRow(blockX, area.getY(), kBlockWidth, kTrimCellWidth);
    const auto left = trimRow.withWidth(kTrimCellWidth);
    const auto right = trimRow.withTrimmedLeft(kTrimCellWidth + kRowHeight).withWidth(kTrimCellWidth);
    m_minusButton->setBounds(left.withSizeKeepingCentre(kTrimButtonWidth, kTrimButtonHeight));
    m_plusButton->setBounds(right.withSizeKeepingCentre(kTrimButtonWidth, kTrimButtonHeight));
}
