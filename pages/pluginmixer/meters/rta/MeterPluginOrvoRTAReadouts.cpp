/*
 * Shows the name, current level and maximum level of a band in a strip of labels, with one set for
 * the selected band and one for the band under the pointer. Both sets share the same places, and
 * UpdateMouseoverNameLabel shows the pointer's set while there is a pointer band and the other set
 * otherwise. OnDataChange copies levels into m_nowLevels and m_maxLevels, and the labels are
 * filled from these copies, so a change of band shows its levels without waiting for new data.
 * valueChanged refreshes just the set whose band changed.
 */
#include "MeterPluginOrvoRTAReadouts.h"

#include "MeterPluginOrvoGUIConstants.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"

#include <cmath>
#include <utility>

using namespace Vantor::ZelProperties;
namespace Constants = MeterPluginOrvoGUIConstants;

namespace
{
constexpr int kColumnWidth = 112;
constexpr int kColumnPitch = 127;
// Three columns with two 15 px gaps: 2 * 127 + 112 = 366.
constexpr int kColumnsWidth = 366;
constexpr int kValueBorder = 12;
// Between a caption and the first character of its number.
constexpr int kCaptionGap = 4;
constexpr float kLowestLevel = -120.0f;
} // namespace

MeterPluginOrvoRTAReadouts::MeterPluginOrvoRTAReadouts(const VantorOrvo::PageContext& context,
                                                       const VantorOrvoVmPath& path, int slot,
                                                       const juce::Value& selectedBand,
                                                       const juce::Value& bandUnderPointer)
    : MeterPluginsOrvoDataListener(context.commsManager, path, MeterPluginDataType_TextRta, slot),
      m_regularFont(context.styleManager.GetFont("latoregular").withPointHeight(11.0f)),
      m_boldFont(context.styleManager.GetFont("latobold").withPointHeight(11.0f)),
      m_selectedBand(selectedBand), m_bandUnderPointer(bandUnderPointer)
{
    struct Setup
    {
        const char* text;
        bool bold;
        int border;
        juce::Justification justification;
        juce::Colour text_, background;
    };
    // Fully transparent, so the box of the number underneath shows through its caption.
    const auto none = juce::Colour(0x00000000);
    const auto right = juce::Justification::centredRight;
    const auto left = juce::Justification::centredLeft;
    const auto centred = juce::Justification::centred;
    // A row's position is used as its label index, so the rows must keep the order of the
    // LabelIndex enumerators.
    const Setup setups[NumLabels] = {
        {"", true, 0, centred, Constants::RTA_Readout_InvertedTextColour,
         Constants::RTA_Readout_SelectedColour},
        {"", true, kValueBorder, right, Constants::RTA_Readout_SelectedColour,
         Constants::RTA_Readout_SelectedBgColour},
        {"", true, kValueBorder, right, Constants::RTA_Readout_SelectedColour,
         Constants::RTA_Readout_SelectedBgColour},
        {Constants::RTAReadouts_Current_String, false, kValueBorder, left,
         Constants::RTA_Readout_SelectedColour, none},
        {Constants::RTAReadouts_Max_String, false, kValueBorder, left, Constants::RTA_Readout_SelectedColour,
         none},
        {"", true, 0, centred, Constants::RTA_Readout_InvertedTextColour,
         Constants::RTA_Readout_MouseoverColour},
        {"", true, kValueBorder, right, Constants::RTA_Readout_MouseoverColour,
         Constants::RTA_Readout_MouseoverBgColour},
        {"", true, kValueBorder, right, Constants::RTA_Readout_MouseoverColour,
         Constants::RTA_Readout_MouseoverBgColour},
        {Constants::RTAReadouts_Current_String, false, kValueBorder, left,
         Constants::RTA_Readout_MouseoverColour, none},
        {Constants::RTAReadouts_Max_String, false, kValueBorder, left, Constants::RTA_Readout_MouseoverColour,
         none},
    };

    for (int i = 0; i < NumLabels; ++i)
    {
        const auto& setup = setups[i];
        auto label = std::make_unique<juce::Label>(juce::String(), setup.text);
        label->setFont(setup.bold ? m_boldFont : m_regularFont);
        label->setBorderSize({0, setup.border, 0, setup.border});
        label->setJustificationType(setup.justification);
        label->setColour(juce::Label::textColourId, setup.text_);
        label->setColour(juce::Label::backgroundColourId, setup.background);
        // The labels only point to m_look, so the destructor has to detach them again.
        label->setLookAndFeel(&m_look);
        // Clicks and moves over a label go to whatever lies behind it.
        label->setInterceptsMouseClicks(false, false);
        label->setPaintingIsUnclipped(true);
        label->setVisible(true);
        // Adds the label in front of the earlier ones and leaves its visibility alone. Caption
        // rows come after their number rows, so captions are drawn on top of the number boxes.
        addChildComponent(*label);
        m_labels[(size_t)i] = std::move(label);
    }

    // The caption lies over the left of its number's box: the number keeps to the part the
    // caption leaves free, so that a minus sign is never drawn under "now" or "max".
    const std::pair<LabelIndex, LabelIndex> valuesAndCaptions[] = {{SelectedNow, SelectedNowCaption},
                                                                   {SelectedMax, SelectedMaxCaption},
                                                                   {PointerNow, PointerNowCaption},
                                                                   {PointerMax, PointerMaxCaption}};
    for (const auto& [value, caption] : valuesAndCaptions)
    {
        // Reads the caption's font and text, so this can run only after the loop above has made
        // the labels.
        const auto& captionLabel = GetLabel(caption);
        const auto captionWidth =
            (int)std::ceil(captionLabel.getFont().getStringWidthFloat(captionLabel.getText()));
        // A caption 24 px wide gives a left border of 12 + 24 + 4 = 40, which leaves 112 - 40 - 12
        // = 60 px for the number.
        GetLabel(value).setBorderSize({0, kValueBorder + captionWidth + kCaptionGap, 0, kValueBorder});
    }

    // These members are Value objects of their own that refer to the sources passed in, so changes
    // made by the owner arrive here too.
    m_selectedBand.addListener(this);
    m_bandUnderPointer.addListener(this);

    // Listeners hear only of later changes, so the labels are filled by hand once;
    // UpdateMouseoverNameLabel also settles which set is visible at the start.
    GetLabel(SelectedName)
        .setText(Constants::GetRtaBandName((int)m_selectedBand.getValue()), juce::dontSendNotification);
    UpdateSelectedCurrentLabel();
    UpdateSelectedMaxLabel();
    UpdateMouseoverNameLabel();
    UpdateMouseoverCurrentLabel();
    UpdateMouseoverMaxLabel();
}

MeterPluginOrvoRTAReadouts::~MeterPluginOrvoRTAReadouts()
{
    m_bandUnderPointer.removeListener(this);
    m_selectedBand.removeListener(this);
    // JUCE expects a look-and-feel to be no longer in use when it is destroyed, so each label lets
    // go of m_look first.
    for (auto& label : m_labels)
        label->setLookAndFeel(nullptr);
}

// Gives one decimal: -23.46 becomes -23.5. Exactly -120 is still written as a number, and anything
// lower becomes the minus infinity text.
juce::String MeterPluginOrvoRTAReadouts::ValueText(float level)
{
    // NaN fails the comparison and reads as no level at all.
    const auto number =
        level >= kLowestLevel ? juce::String((double)level, 1) : juce::String(Constants::MinusInfString);
    return number + Constants::RTAReadouts_dBFS_String;
}

// Bands count from 1 and levels from 0, so band 5 reads levels[4], and IsBand is asked before
// indexing because band 0 has no entry. Without a band the label gets the invalid-value text or,
// if dashesWithoutBand is false, keeps its last text.
void MeterPluginOrvoRTAReadouts::ShowLevel(LabelIndex label, int band,
                                           const std::array<float, kNumBands>& levels, bool dashesWithoutBand)
{
    if (IsBand(band))
        GetLabel(label).setText(ValueText(levels[(size_t)(band - 1)]), juce::dontSendNotification);
    else if (dashesWithoutBand)
        GetLabel(label).setText(Constants::InvalidValueString, juce::dontSendNotification);
}

// This set stays on screen with nothing selected, so it asks for the invalid-value text rather
// than leaving an old level standing.
void MeterPluginOrvoRTAReadouts::UpdateSelectedCurrentLabel()
{
    ShowLevel(SelectedNow, (int)m_selectedBand.getValue(), m_nowLevels, true);
}

void MeterPluginOrvoRTAReadouts::UpdateSelectedMaxLabel()
{
    ShowLevel(SelectedMax, (int)m_selectedBand.getValue(), m_maxLevels, true);
}

// With pointer band 0 these labels are hidden, so their old text can stay.
void MeterPluginOrvoRTAReadouts::UpdateMouseoverCurrentLabel()
{
    ShowLevel(PointerNow, (int)m_bandUnderPointer.getValue(), m_nowLevels, false);
}

void MeterPluginOrvoRTAReadouts::UpdateMouseoverMaxLabel()
{
    ShowLevel(PointerMax, (int)m_bandUnderPointer.getValue(), m_maxLevels, false);
}

void MeterPluginOrvoRTAReadouts::UpdateMouseoverNameLabel()
{
    const auto band = (int)m_bandUnderPointer.getValue();
    GetLabel(PointerName).setText(Constants::GetRtaBandName(band), juce::dontSendNotification);
    const auto pointer = band != 0;
    // Labels from PointerName on belong to the pointer's set. With pointer band 7 they are shown
    // and the earlier ones hidden; with 0 it is the reverse.
    for (int i = 0; i < NumLabels; ++i)
        m_labels[(size_t)i]->setVisible((i >= PointerName) == pointer);
}

void MeterPluginOrvoRTAReadouts::valueChanged(juce::Value& value)
{
    // Compared by source and not by content, because both bands can hold the same number at the
    // same time.
    if (value.refersToSameSourceAs(m_selectedBand))
    {
        GetLabel(SelectedName)
            .setText(Constants::GetRtaBandName((int)m_selectedBand.getValue()), juce::dontSendNotification);
        UpdateSelectedCurrentLabel();
        UpdateSelectedMaxLabel();
    }
    else if (value.refersToSameSourceAs(m_bandUnderPointer))
    {
        UpdateMouseoverNameLabel();
        UpdateMouseoverCurrentLabel();
        UpdateMouseoverMaxLabel();
    }
}

void MeterPluginOrvoRTAReadouts::OnDataChange()
{
    const auto& values = GetFrontValues();
    // Limits the copy to the 31 entries of the level arrays; bands beyond a shorter list keep
    // their earlier levels.
    const auto count = juce::jmin((int)values.m_currentValues.size(), kNumBands);
    const auto peaks = (int)values.m_peakValues.size();
    for (int i = 0; i < count; ++i)
    {
        m_nowLevels[(size_t)i] = values.m_currentValues[(size_t)i];
        // The peak list may be shorter than the current one; a band without a peak keeps its
        // previous maximum.
        if (i < peaks)
            m_maxLevels[(size_t)i] = values.m_peakValues[(size_t)i];
    }
    // Four labels are refreshed, including those of the hidden set; the names depend on the bands
    // alone and need no update here.
    UpdateSelectedCurrentLabel();
    UpdateSelectedMaxLabel();
    UpdateMouseoverCurrentLabel();
    UpdateMouseoverMaxLabel();
}

void MeterPluginOrvoRTAReadouts::resized()
{
    const auto h = getHeight();
    // Centres the three columns: a strip 468 px wide gives b = (468 - 366) / 2 = 51 and columns at
    // 51, 178 and 305.
    const auto b = (getWidth() - kColumnsWidth) / 2;
    for (auto index : {SelectedName, PointerName})
        GetLabel(index).setBounds(b, 0, kColumnWidth, h);
    // A number and its caption get identical bounds; the border set in the constructor keeps their
    // texts apart.
    for (auto index : {SelectedNow, SelectedNowCaption, PointerNow, PointerNowCaption})
        GetLabel(index).setBounds(b + kColumnPitch, 0, kColumnWidth, h);
    for (auto index : {SelectedMax, SelectedMaxCaption, PointerMax, PointerMaxCaption})
        GetLabel(index).setBounds(b + 2 * kColumnPitch, 0, kColumnWidth, h);
}
