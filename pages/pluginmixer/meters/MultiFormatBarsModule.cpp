/*
 * Shows one level column per channel, with scale numbers and captions at both sides. Three
 * subscriptions drive it: the meter type sets the scale and the RMS captions, the true-peak flag
 * sets the peak captions, and the channel format rebuilds the columns. UpdateChannels fills the
 * flex box and lays it out, and UpdateScales then reads the first column's peak bar to place the
 * numbers, so layout has to come before scales. The meter type is kept in a juce::Value that is
 * passed to each new column.
 */
#include "MultiFormatBarsModule.h"

#include "MeterPluginOrvoGUIConstants.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoStyleManager.h"

using namespace Vantor::ZelProperties;
namespace Constants = MeterPluginOrvoGUIConstants;

namespace DededIdaOrvo
{
MultiFormatBarsModule::MultiFormatBarsModule(const VantorOrvo::PageContext& context,
                                             const VantorOrvoVmPath& path, int slot)
    : m_context(context), m_path(path), m_slot(slot),
      m_labelFont(context.styleManager.GetFont("latobold").withPointHeight(10.0f))
{
    m_flexBox.flexDirection = juce::FlexBox::Direction::row;
    m_flexBox.flexWrap = juce::FlexBox::Wrap::noWrap;
    m_flexBox.alignItems = juce::FlexBox::AlignItems::stretch;
    m_flexBox.justifyContent = juce::FlexBox::JustifyContent::spaceAround;

    // The order is left peak, left RMS, right peak, right RMS; ProcessPayload and resized address
    // the captions by these indices.
    for (const auto* text :
         {Constants::PeakAsString, Constants::RMSAsString, Constants::PeakAsString, Constants::RMSAsString})
        m_captions.push_back(std::make_unique<juce::Label>(juce::String(), text));

    // The format is still 0 and the area empty, so this adds no columns and does no layout; it
    // just ends in the first RegisterChildren.
    UpdateChannels();
    ConfigureLabel(*m_captions[0], juce::Justification::centredRight);
    ConfigureLabel(*m_captions[1], juce::Justification::centredRight);
    ConfigureLabel(*m_captions[2], juce::Justification::centredLeft);
    ConfigureLabel(*m_captions[3], juce::Justification::centredLeft);

    auto& comms = m_context.commsManager;
    m_meterTypeId = comms.RegisterForNotifications(this, m_path.Extend("DigitalMetersType.EnumValue"));
    m_truePeakId = comms.RegisterForNotifications(this, m_path.Extend("DigitalMetersTruePeak.BoolLedState"));
    m_channelFormatId =
        comms.RegisterForNotifications(this, m_path.Extend("BarPeakConfiguration.MeterChannelFormat"));
}

MultiFormatBarsModule::~MultiFormatBarsModule()
{
    // Notifications stop first, so that no payload can start a rebuild while the columns are being
    // taken down.
    m_context.commsManager.UnregisterForNotifications(this);
    DeregisterChildren();
    m_channels.clear();
    // The look-and-feel is a member of this object, so the captions let go of it before it is
    // destroyed.
    for (auto& caption : m_captions)
        caption->setLookAndFeel(nullptr);
}

juce::StringArray MultiFormatBarsModule::ChannelNames(int format)
{
    // The index is the channel format and the position of a word is the channel index: format 3
    // gives "L", "R", "C", so channel 2 is "C". Formats that hold the same speakers in another
    // order need their own row.
    static const char* const names[27] = {"",
                                          "M",
                                          "L R",
                                          "L R C",
                                          "L C R",
                                          "L R Ls Rs",
                                          "L R Ls Rs C",
                                          "L R C Ls Rs",
                                          "L C R Ls Rs",
                                          "L R Ls Rs C LFE",
                                          "L R C LFE Ls Rs",
                                          "L C R Ls Rs LFE",
                                          "L R C LFE Lss Rss Lrs Rrs",
                                          "L C R Lss Rss Lrs Rrs LFE",
                                          "L C R Lss Rss Lsr Rsr LFE",
                                          "L R Ls Rs C LFE Lm Rm",
                                          "L R C Lfe Ls Rs Sl Sr",
                                          "L Lc C Rc R Ls Rs LFE",
                                          "L R C LFE Ls Rs Lc Rc",
                                          "L R C LFE Lss Rss Lrs Rrs Lts Rts",
                                          "L C R Lss Rss Lsr Rsr LFE Lts Rts",
                                          "L R Ls Rs C LFE Lm Rm Ltm Rtm",
                                          "L R C Lfe Ls Rs Sl Sr Tsl Tsr",
                                          "L R C LFE Lss Rss Lrs Rrs Ltf Rtf Ltr Rtr",
                                          "L C R Lss Rss Lsr Rsr LFE Ltf Rtf Ltr Rtr",
                                          "L R Ls Rs C LFE Lm Rm Lt Rt Lts Rts",
                                          "L R C Lfe Ls Rs Sl Sr Tfl Tfr Tbl Tbr"};
    if (format < 1 || format > 26)
        return {};
    return juce::StringArray::fromTokens(names[format], " ", "");
}

// The more channels, the narrower the column: 72 for formats of up to four channels, 54 for five
// or six, and 42 for the larger ones. Format 0 and unknown numbers also get 42.
int MultiFormatBarsModule::MaximumChannelWidth(int format)
{
    if (format >= 1 && format <= 5)
        return 72;
    if (format >= 6 && format <= 11)
        return 54;
    return 42;
}

void MultiFormatBarsModule::ConfigureLabel(juce::Label& label, juce::Justification justification)
{
    label.setFont(m_labelFont);
    label.setBorderSize({});
    label.setJustificationType(justification);
    label.setColour(juce::Label::textColourId, Constants::GreyLabelColour);
    label.setColour(juce::Label::backgroundColourId, Constants::kcMeterBackgroundFillColour);
    label.setLookAndFeel(&m_labelLook);
    // An opaque component promises JUCE to fill its whole area, so the background colour set above
    // has to stay a solid one.
    label.setOpaque(true);
    label.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(label);
}

void MultiFormatBarsModule::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId == m_meterTypeId)
    {
        ZelProperty_MeterPluginDigitalMetersType message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        // This must be set before UpdateScales, which reads the type back from the value.
        m_meterType = (int)message.m_value();
        UpdateScales();
        const auto text = Constants::IsKSystemMeterType((int)message.m_value()) ? Constants::AverageAsString
                                                                                : Constants::RMSAsString;
        // Captions 1 and 3 are the RMS pair. K-system meter types label the same row as an
        // average.
        m_captions[1]->setText(text, juce::sendNotification);
        m_captions[3]->setText(text, juce::sendNotification);
    }
    else if (payload.m_targetId == m_truePeakId)
    {
        ZelProperty_Boolean message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_truePeak = message.m_value();
        const auto text = m_truePeak ? Constants::TruePeakAsShortString : Constants::PeakAsString;
        m_captions[0]->setText(text, juce::dontSendNotification);
        m_captions[2]->setText(text, juce::dontSendNotification);
    }
    else if (payload.m_targetId == m_channelFormatId)
    {
        ZelProperty_PluginMeterChannelFormat message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_channelFormat = (int)message.m_value();
        UpdateChannels();
    }
}

void MultiFormatBarsModule::UpdateChannels()
{
    // The present columns are deregistered before any is renamed, added or destroyed, and the call
    // at the end registers the resulting set.
    DeregisterChildren();
    // Flex items point to the column components, so they are dropped before the list of columns
    // can shrink; a later layout would otherwise touch destroyed ones.
    m_flexBox.items.clearQuick();

    size_t handled = 0;
    if (m_channelFormat != 0)
    {
        const auto names = ChannelNames(m_channelFormat);
        const auto width = (float)MaximumChannelWidth(m_channelFormat);
        for (const auto& group : Constants::GetChannelGrouping(m_channelFormat))
        {
            // A spacer goes before each group except the one that starts with channel 0. It is 8
            // wide, never grows, and may shrink to 6 when space is short.
            if (!group.empty() && group.front() != 0)
                m_flexBox.items.add(juce::FlexItem().withFlex(0.0f, 2.0f, 8.0f).withMinWidth(6.0f));
            for (const auto i : group)
            {
                const auto name = i < names.size() ? names[i] : juce::String();
                // Columns are reused by index, so a format change renames the existing ones and
                // keeps their meters. A new column lands at index i only if the groups bring in
                // new channels in ascending order without gaps, so the grouping table has to keep
                // to that.
                if ((int)m_channels.size() > i)
                    m_channels[(size_t)i]->SetName(name);
                else
                    m_channels.push_back(std::make_unique<MultiFormatChannel>(m_context, m_path, m_slot, i,
                                                                              name, m_meterType));
                auto& channel = *m_channels[(size_t)i];
                // With a basis of 0 and equal growth, the columns share the space evenly, between
                // 24 and the format's maximum width.
                m_flexBox.items.add(juce::FlexItem(channel)
                                        .withFlex(1.0f, 1.0f, 0.0f)
                                        .withMinWidth(24.0f)
                                        .withMaxWidth(width));
                addAndMakeVisible(channel);
                handled = juce::jmax(handled, (size_t)i + 1);
            }
        }
    }

    // `handled` is one past the highest channel index used. Going from six channels to two leaves
    // it at 2 and destroys columns 2 to 5; format 0 leaves it at 0 and removes them all.
    if (m_channels.size() > handled)
        m_channels.resize(handled);

    // The scale numbers stand beside the first channel's bars: new channels move them, and the
    // meter type usually arrives before the first channels, when there was nothing to place.
    if (m_flexArea.getWidth() > 0 && m_flexArea.getHeight() > 0)
    {
        // The area itself has not changed, so resized would not lay out the new items; it has to
        // be done here.
        m_flexBox.performLayout(m_flexArea.toFloat());
        UpdateScales();
    }

    RegisterChildren();
}

void MultiFormatBarsModule::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    m_captions[0]->setBounds(2, 0, 29, 13);
    m_captions[1]->setBounds(2, 15, 29, 13);
    m_captions[2]->setBounds(w - 31, 0, 29, 13);
    m_captions[3]->setBounds(w - 31, 15, 29, 13);

    // Each side keeps up to 36 for scale and captions, and the min calls stop the middle from
    // going negative. A width of 400 leaves 328 for the columns; a width of 50 gives 36, 14 and 0.
    const auto left = juce::jmin(w, 36);
    const auto right = juce::jmin(w - left, 36);
    const juce::Rectangle<int> flexArea(left, 0, w - left - right, h);
    if (flexArea != m_flexArea)
    {
        m_flexArea = flexArea;
        m_flexBox.performLayout(m_flexArea.toFloat());
    }

    const juce::Rectangle<float> leftScale(0.0f, 0.0f, (float)juce::jmin(left, 23), (float)h);
    const auto rightWidth = juce::jmin(right, 23);
    const juce::Rectangle<float> rightScale((float)(w - rightWidth), 0.0f, (float)rightWidth, (float)h);
    // This comes after the flex layout because UpdateScales reads the bar position that layout has
    // just set.
    if (leftScale != m_leftScaleArea || rightScale != m_rightScaleArea)
    {
        m_leftScaleArea = leftScale;
        m_rightScaleArea = rightScale;
        UpdateScales();
    }
}

void MultiFormatBarsModule::UpdateScales()
{
    // With no column there is no bar to measure against; UpdateChannels calls again once there is
    // one.
    if (m_channels.empty())
        return;

    const auto type = (int)m_meterType.getValue();
    const auto& range = Constants::DisplayRangeForMeterType(type);
    m_leftScale.clear();
    m_rightScale.clear();
    m_scaleTexts.clearQuick();

    // The bar's position is relative to its column. It serves as a position in this component too,
    // because the columns start at y 0.
    const auto& bar = m_channels.front()->GetPeakBar();
    const auto top = (float)bar.getY();
    const auto height = (float)bar.getHeight();
    for (const auto v : Constants::LabelValuesForMeterType(type))
    {
        const auto text = Constants::ScaleLabelText(v);
        // The scale runs upwards while y runs downwards, hence 1 minus the proportion. The 6 is
        // half the label height and centres the text on its level: with top 41, height 200 and
        // proportion 0.75, y is 41 + 50 - 6 = 85, so the middle is at 91.
        const auto y = top + (1.0f - Constants::ProportionOnScale(range, v)) * height - 6.0f;
        m_leftScale.addFittedText(m_labelFont, text, m_leftScaleArea.getX(), y, m_scaleLabelWidth,
                                  m_scaleLabelHeight, juce::Justification::centredRight, 1);
        m_rightScale.addFittedText(m_labelFont, text, m_rightScaleArea.getX(), y, m_scaleLabelWidth,
                                   m_scaleLabelHeight, juce::Justification::centredLeft, 1);
        m_scaleTexts.add(text);
    }
    repaint();
}

void MultiFormatBarsModule::paint(juce::Graphics& g)
{
    g.setColour(Constants::GreyLabelColour);
    // The glyphs were laid out in UpdateScales, so painting does no text layout.
    m_leftScale.draw(g);
    m_rightScale.draw(g);
}
} // namespace DededIdaOrvo
