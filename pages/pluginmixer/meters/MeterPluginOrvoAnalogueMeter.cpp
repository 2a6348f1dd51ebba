/*
 * Shows one channel of VU/PPM data as a needle instrument with text readouts and an overload lamp.
 * Meter data reaches the needles and readouts through their own listeners, while this class reads
 * the same kind of data just for the lamp. Settings arrive as payloads matched by registration id;
 * each one updates a member and then reapplies the faces, scales and colours, or the title. A
 * change of meter source is passed on by hand to the two needles and two readouts, which must stay
 * on the same group.
 */
#include "MeterPluginOrvoAnalogueMeter.h"

#include "MeterPluginOrvoGUIConstants.h"
#include "VantorOrvoStyleManager.h"

using namespace Vantor::ZelProperties;
namespace Constants = MeterPluginOrvoGUIConstants;

MeterPluginOrvoAnalogueMeter::MeterPluginOrvoAnalogueMeter(const VantorOrvo::PageContext& context,
                                                           const VantorOrvoVmPath& path,
                                                           const std::array<juce::Image, 7>& images,
                                                           const juce::String& dropDownLeaf, int slot,
                                                           bool dual, int valueIndex)
    : MeterPluginsOrvoDataListener(context.commsManager, path, MeterPluginDataType_VuPpm, slot),
      m_labelFont(context.styleManager.GetFont("latomedium").withPointHeight(10.0f)),
      m_readoutFont(context.styleManager.GetFont("latobold").withPointHeight(18.0f)),
      m_comboLook(context.styleManager), m_dual(dual), m_valueIndex(valueIndex)
{
    // The first six images fill the faces in enum order; the seventh, index 6, is left for the
    // lamp.
    for (size_t i = 0; i < m_faces.size(); ++i)
        m_faces[i].setImage(images[i]);

    const auto makeNeedle = [&](juce::Colour colour, bool peaks)
    {
        // Both needles start with the PPM range and colours. These are provisional, since
        // UpdateMeterTypeShowing at the end of the constructor sets them again from m_mode, which
        // starts at 0 and means VU.
        return std::make_unique<Vantor::RotatingNeedleMeter>(
            GetMeterGroup(), MeterPluginDataType_VuPpm, slot, Constants::PpmMeterNeedleValueRange,
            Constants::VuPpmMeterNeedleAnglesRange, colour, Constants::NeedleShadowColour, 24, false,
            valueIndex, peaks, Vantor::RotatingNeedleMeter::FilledRectangle,
            juce::Rectangle<float>(0.0f, 0.0f, 2.0f, 100.0f), 2, &m_comms);
    };
    m_needle = makeNeedle(Constants::PpmNeedleColour, false);
    m_peakNeedle = makeNeedle(Constants::PpmPeakNeedleColour, true);

    m_lamp.m_sizeDivisor = 2;
    m_lamp.m_stripVertical = true;
    m_lamp.SetImage(images[6]);

    const auto makeReadout = [&](bool peaks)
    {
        return std::make_unique<Readout>(m_comms, GetMeterGroup(), MeterPluginDataType_TextVuPpm, slot,
                                         valueIndex, peaks, path.Extend("TextVuPpmConfiguration"));
    };
    m_current = makeReadout(false);
    m_max = makeReadout(true);
    m_currentLabel.setText(Constants::CurrentAsString, juce::dontSendNotification);
    m_maxLabel.setText(Constants::MaxAsString, juce::dontSendNotification);

    m_title.setJustificationType(juce::Justification::centred);
    m_title.setColour(juce::Label::textColourId, Constants::AnalogueMeterTopLabelColour);
    m_title.setFont(context.styleManager.GetFont("latobold").withPointHeight(13.0f));
    addAndMakeVisible(m_title);

    // The order of adding sets the depth: the plain faces lie at the back, then the needles and
    // lamp, then the bypassed and active images in front of them. Moving the second group up would
    // let the needles cover those images.
    addChildComponent(m_faces[PpmFace]);
    addChildComponent(m_faces[VuFace]);
    addAndMakeVisible(*m_peakNeedle);
    addAndMakeVisible(*m_needle);
    addAndMakeVisible(m_lamp);
    for (auto face : {PpmBypassed, PpmActive, VuBypassed, VuActive})
        addChildComponent(m_faces[(size_t)face]);

    // An empty leaf means no drop-down, and m_dropDown stays null; resized and the destructor
    // check for that.
    if (dropDownLeaf.isNotEmpty())
    {
        m_dropDown =
            std::make_unique<SourceDropDown>(path.Extend(dropDownLeaf), false, juce::String(), &m_comms);
        m_dropDown->setLookAndFeel(&m_comboLook);
        m_dropDown->setColour(juce::ComboBox::arrowColourId, Constants::ComboTextColour);
        addAndMakeVisible(*m_dropDown);
    }

    m_bypassId = m_comms.RegisterForNotifications(this, path.Extend("Bypass.BoolLedState"));
    m_modeId = m_comms.RegisterForNotifications(this, path.Extend("AnalogueMetersMode.EnumValue"));
    m_dualFormatId =
        m_comms.RegisterForNotifications(this, path.Extend("AnalogueMetersDualFormat.EnumValue"));
    m_peakHoldId = m_comms.RegisterForNotifications(this, path.Extend("AnalogueMetersPeakHold.EnumValue"));

    for (auto* label : {&m_currentLabel, &m_maxLabel})
    {
        label->setJustificationType(juce::Justification::centred);
        label->setFont(m_labelFont);
        addAndMakeVisible(*label);
    }
    m_currentLabel.setColour(juce::Label::textColourId, Constants::AnalogueTextMeterLabelColour);
    m_maxLabel.setColour(juce::Label::textColourId, Constants::MaxLabelColour);

    // The two readouts differ in one setting: "max" uses infinite-hold overloads and "current"
    // does not. OnDataChange is called once the settings are in place, so that the first text is
    // made with them.
    for (auto* readout : {m_current.get(), m_max.get()})
    {
        readout->setJustificationType(juce::Justification::centred);
        readout->setFont(m_readoutFont);
        readout->setBorderSize({});
        readout->m_normalColour = Constants::AnalogueTextMeterColour;
        readout->setColour(juce::Label::textColourId, Constants::AnalogueTextMeterColour);
        readout->m_overloadColour = Constants::OverloadColour;
        readout->m_showOverloads = true;
        readout->m_useInfiniteHoldOverloads = readout == m_max.get();
        readout->SetSpecialTextForInvalidDisplayValue(Constants::InvalidValueString);
        readout->OnDataChange();
        addAndMakeVisible(*readout);
    }

    // Applies the member defaults before a payload has set them: VU face, not bypassed, peak
    // needle hidden.
    UpdateMeterTypeShowing();
    SetTitle();
}

MeterPluginOrvoAnalogueMeter::~MeterPluginOrvoAnalogueMeter()
{
    // The drop-down must let go of m_comboLook while both still exist, as JUCE expects no
    // component to be using a look when that look is destroyed.
    DeregisterChildren();
    if (m_dropDown != nullptr)
        m_dropDown->setLookAndFeel(nullptr);
}

// A body that fails to parse leaves the last good setting in force. The dual format affects only
// the title, so it skips the face update that the other three settings need.
void MeterPluginOrvoAnalogueMeter::ProcessTargetedPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId == m_modeId)
    {
        ZelProperty_MeterPluginAnalogueMetersMode message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_mode = (int)message.m_value();
        UpdateMeterTypeShowing();
    }
    else if (payload.m_targetId == m_bypassId)
    {
        ZelProperty_Boolean message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_bypass = message.m_value();
        UpdateMeterTypeShowing();
    }
    else if (payload.m_targetId == m_dualFormatId)
    {
        ZelProperty_MeterPluginAnalogueMetersDualFormat message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_dualFormat = (int)message.m_value();
        SetTitle();
    }
    else if (payload.m_targetId == m_peakHoldId)
    {
        ZelProperty_MeterPluginAnalogueMetersPeakHold message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_peakHold = (int)message.m_value();
        UpdateMeterTypeShowing();
    }
}

// Hides the six faces, then shows two: the plain face of the type and its bypassed or active
// image. Mode 1 with bypass on gives PpmFace and PpmBypassed. Mode 0 is VU, and any other value is
// treated as PPM.
void MeterPluginOrvoAnalogueMeter::UpdateMeterTypeShowing()
{
    const auto vu = m_mode == 0;
    for (size_t i = 0; i < m_faces.size(); ++i)
        m_faces[i].setVisible(false);
    m_faces[vu ? VuFace : PpmFace].setVisible(true);
    if (vu)
        m_faces[m_bypass ? VuBypassed : VuActive].setVisible(true);
    else
        m_faces[m_bypass ? PpmBypassed : PpmActive].setVisible(true);

    // Readout limits and the out-of-range text change together with the scale: -120 to 120 with
    // the minus infinity text for VU, 0 to 30 with the zero text for PPM.
    for (auto* readout : {m_current.get(), m_max.get()})
    {
        readout->m_lowerLimit = vu ? -120.0f : 0.0f;
        readout->m_upperLimit = vu ? 120.0f : 30.0f;
        readout->SetTextForOutOfRangeValues(vu ? Constants::MinusInfString : Constants::ZeroString);
    }

    m_peakNeedle->setVisible(m_peakHold != 0);
    m_needle->SetColours(vu ? Constants::VuNeedleColour : Constants::PpmNeedleColour,
                         Constants::NeedleShadowColour);
    m_peakNeedle->SetColours(vu ? Constants::VuPeakNeedleColour : Constants::PpmPeakNeedleColour,
                             Constants::NeedleShadowColour);

    const auto& range = vu ? Constants::VuMeterNeedleValueRange : Constants::PpmMeterNeedleValueRange;
    // A new range does not move a needle by itself, so OnDataChange is called to place it again
    // from the data it already has.
    for (auto* needle : {m_needle.get(), m_peakNeedle.get()})
    {
        needle->m_valueRange = range;
        needle->OnDataChange();
    }
}

// The title is the mono one unless the meter belongs to a pair and the format is 0 (left/right) or
// 1 (mid/side). Format 1 with value index 1 gives S_String; format 2 falls back to mono.
void MeterPluginOrvoAnalogueMeter::SetTitle()
{
    auto title = juce::String(Constants::Mono_String);
    if (m_dual && (m_dualFormat == 0 || m_dualFormat == 1))
    {
        const auto first = m_valueIndex == 0;
        title = m_dualFormat == 0 ? (first ? Constants::L_String : Constants::R_String)
                                  : (first ? Constants::M_String : Constants::S_String);
    }
    m_title.setText(title, juce::dontSendNotification);
}

void MeterPluginOrvoAnalogueMeter::OnDataChange()
{
    const auto& values = GetFrontValues();
    const auto index = (size_t)m_valueIndex;
    // The sign test comes before the lookup because a negative index turns into a huge size_t. A
    // flag that was not received counts as no overload.
    const bool overloaded =
        m_valueIndex >= 0 && index < values.m_overloadValues.size() && values.m_overloadValues[index];
    // Data can arrive far more often than the flag changes, so the lamp is repainted only on a
    // change.
    if (overloaded == m_lastOverload)
        return;
    m_lastOverload = overloaded;
    // Frame 10 is the last of the 11 lamp frames and stands for overload; frame 1 is the idle one.
    // A strip too short for the chosen frame falls back to frame 0.
    const auto frame = overloaded ? 10 : 1;
    m_lamp.m_currentFrame = frame < m_lamp.m_frameCount ? frame : 0;
    ++m_lampRepaints;
    m_lamp.repaint();
}

void MeterPluginOrvoAnalogueMeter::OnMeterSourceChanged()
{
    // Only the group changes. Type and slot are read back from each listener because they differ:
    // the needles use VuPpm, the readouts TextVuPpm.
    const auto group = GetMeterGroup();
    for (MeterDataChangeListener* listener : std::initializer_list<MeterDataChangeListener*>{
             m_needle.get(), m_peakNeedle.get(), m_current.get(), m_max.get()})
        listener->ChangeMeterDataSource(group, listener->GetMeterDataType(), listener->GetSlot());
}

void MeterPluginOrvoAnalogueMeter::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();
    const auto top = juce::jmin(H, 44);
    m_title.setBounds(0, 16, W, juce::jmax(top - 28, 0));
    if (m_dropDown != nullptr)
        m_dropDown->setBounds((W - 96) / 2, (juce::jmax(top - 6, 0) - 19) / 2 + 6, 96, 19);

    const auto rest = H - top;
    const auto& ppm = m_faces[PpmFace].getImage();
    // The images hold m_imageScale pixels per screen unit, so the height is divided by 2. The PPM
    // image sizes all six faces, which keeps them aligned when the type changes; without a valid
    // image the faces get no height.
    const auto faceH = ppm.isValid() ? juce::jmin(rest, ppm.getHeight() / m_imageScale) : 0;
    for (auto& face : m_faces)
        face.setBounds(0, top, W, faceH);

    // Both needles share the same bounds so that they turn about the same point.
    m_peakNeedle->setBounds(23, top + 29, 150, 80);
    m_needle->setBounds(23, top + 29, 150, 80);
    const auto s = m_lamp.getImage().isValid() ? m_lamp.getImage().getWidth() / 2 : 0;
    m_lamp.setBounds(W - s - 6, top + 6, s, s);

    // Shares out the height left under the face. With 56 left, a is 10, the gaps are 5 above and
    // 15 below, the label takes 16 and the readout the remaining 20. The fixed 5 moves the row up
    // from the middle.
    auto R = rest - faceH;
    const auto a = (R - 35) / 2;
    const auto gapAbove = juce::jmin(R, a - 5);
    const auto y1 = top + faceH + gapAbove;
    R -= gapAbove;
    const auto gapBelow = juce::jmin(R, a + 5);
    R -= gapBelow;
    const auto labelH = juce::jmin(R, 16);
    const auto readoutH = juce::jmax(R - labelH, 0);
    const auto half = W / 2;
    m_currentLabel.setBounds(0, y1, half, labelH);
    m_current->setBounds(20, y1 + labelH, juce::jmax(half - 40, 0), readoutH);
    m_maxLabel.setBounds(half, y1, W - half, labelH);
    m_max->setBounds(half + 20, y1 + labelH, juce::jmax(W - half - 40, 0), readoutH);
}
