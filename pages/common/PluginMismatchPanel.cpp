/*
 * Turns three core values, two out-of-date flags and one text, into a single centred banner line.
 * ProcessPayload stores what a packet carries, then UpdateWarningLabelTextAndVisibility picks the
 * text by priority, sets the link behaviour and lays the content out again. Painting and clicks
 * read the same flags through IsLink. The constructor builds the icon and label before it
 * subscribes, because handling a packet uses both.
 */
#include "PluginMismatchPanel.h"

#include "CommsManager.h"
#include "CoreValueBounds.h"
#include "FontNames.h"
#include "LinkOpener.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"

#include <BinaryData.h>

namespace
{
// Built with fromUTF8 because juce::String takes a plain literal as ASCII. These constants must
// stay above the two static texts below, which are initialised from them in order of definition.
const juce::String kProductName = juce::String::fromUTF8("Vantor Orvo\xc2\xb0");
const juce::String kEmDash = juce::String::fromUTF8("\xe2\x80\x94");
constexpr int kLabelX = 40;
} // namespace

const juce::String PluginMismatchPanel::pluginsOutOfDateContent =
    "PLUG-INS OUT OF DATE " + kEmDash +
    " Please click here and ensure that you have installed the latest compatible plug-ins.";
const juce::String PluginMismatchPanel::coreOutOfDateContent =
    kProductName + " OUT OF DATE " + kEmDash + " Update " + kProductName +
    " for full compatibility with installed Vantor plug-ins.";

PluginMismatchPanel::PluginMismatchPanel(CommsManager& commsManager, const VantorOrvoStyleManager& styles,
                                         bool followMismatchText, Vantor::LinkOpener* linkOpener)
    : m_commsManager(commsManager),
      m_linkOpener(linkOpener != nullptr ? *linkOpener : Vantor::LinkOpener::System())
{
    // An opaque component gets nothing painted behind it, so paint has to cover the whole of its
    // bounds.
    setOpaque(true);
    setPaintingIsUnclipped(true);
    m_iconImage =
        juce::ImageCache::getFromMemory(BinaryData::BannerWarning_png, BinaryData::BannerWarning_pngSize);

    // Clicks go to the banner itself, which is the link.
    m_content.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(m_content);

    m_iconComponent = std::make_unique<juce::ImageComponent>();
    m_iconComponent->setImage(m_iconImage);
    m_iconComponent->setBounds(0, 0, m_iconImage.getWidth() / m_imageScale,
                               m_iconImage.getHeight() / m_imageScale);
    m_iconComponent->setInterceptsMouseClicks(false, false);
    m_content.addAndMakeVisible(*m_iconComponent);

    m_label = std::make_unique<juce::Label>();
    // The width of 1000 lasts until the first resized, which fits it to the text; x and height are
    // kept from here on.
    m_label->setBounds(kLabelX, 0, 1000, m_iconComponent->getHeight());
    m_label->setFont(styles.GetFont(VantorOrvo::FontNames::LatoBold).withPointHeight(16.0f));
    m_label->setColour(juce::Label::textColourId, juce::Colours::white);
    m_label->setInterceptsMouseClicks(false, false);
    m_content.addAndMakeVisible(*m_label);

    if (followMismatchText)
        m_mismatchTargetId = m_commsManager.RegisterForNotifications(this, kMismatchPath);
    m_pluginsOutOfDateTargetId = m_commsManager.RegisterForNotifications(this, kPluginsOutOfDatePath);
    m_coreOutOfDateTargetId = m_commsManager.RegisterForNotifications(this, kCoreOutOfDatePath);
}

PluginMismatchPanel::~PluginMismatchPanel()
{
    m_commsManager.UnregisterForNotifications(this);
}

void PluginMismatchPanel::ProcessPayload(const TargetedPayload& payload)
{
    // The id stays 0 when the mismatch text was not subscribed, so a packet with target id 0 must
    // not match it.
    if (m_mismatchTargetId != 0 && payload.m_targetId == m_mismatchTargetId)
    {
        Vantor::ZelProperties::ZelProperty_String message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_mismatchText = VantorOrvo::CoreValueBounds::Text(message.m_value(), payload, m_commsManager);
        m_hasMismatchText = m_mismatchText.isNotEmpty();
    }
    else if (payload.m_targetId == m_pluginsOutOfDateTargetId ||
             payload.m_targetId == m_coreOutOfDateTargetId)
    {
        Vantor::ZelProperties::ZelProperty_Boolean message;
        // A body that does not parse leaves the flags and the banner as they were.
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        (payload.m_targetId == m_pluginsOutOfDateTargetId ? m_pluginsOutOfDate : m_coreOutOfDate) =
            message.m_value();
    }
    else
        return;

    UpdateWarningLabelTextAndVisibility();
}

void PluginMismatchPanel::UpdateWarningLabelTextAndVisibility()
{
    // The order is a priority: with both flags true the plug-ins text shows, and the mismatch text
    // appears once both are false, even if it arrived earlier.
    juce::String text;
    if (m_pluginsOutOfDate)
        text = pluginsOutOfDateContent;
    else if (m_coreOutOfDate)
        text = coreOutOfDateContent;
    else if (m_hasMismatchText)
        text = m_mismatchText;

    // The underline depends on the pointer being over the banner, so a link must repaint as the
    // pointer enters and leaves.
    setRepaintsOnMouseActivity(IsLink());
    setMouseCursor(IsLink() ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);

    m_label->setText(text, juce::dontSendNotification);
    // Called directly because a new text changes the label's width but not the banner's size,
    // which is what would trigger it.
    resized();
    setVisible(text.isNotEmpty());
}

void PluginMismatchPanel::resized()
{
    // Rounded up so that the last glyph fits. A text 599.3 wide gives a label of 600 and a content
    // width of 640; in a banner 1000 wide the content starts at 180.
    const auto textWidth = (int)std::ceil(m_label->getFont().getStringWidthFloat(m_label->getText()));
    m_label->setSize(juce::jmax(0, textWidth), m_label->getHeight());
    const auto contentWidth = m_label->getX() + m_label->getWidth();
    const auto contentHeight = m_iconComponent->getHeight();
    m_content.setBounds((getWidth() - contentWidth) / 2, (getHeight() - contentHeight) / 2, contentWidth,
                        contentHeight);
}

juce::Line<float> PluginMismatchPanel::GetUnderline() const
{
    if (!IsLink() || !isMouseOverOrDragging(true))
        return {};
    // The offsets pull the line in from the label's edges. With the content at 180 and a label 600
    // wide at 40, the line runs from 224 to 815.
    const auto x1 = m_content.getX() + m_label->getX() + 4;
    const auto x2 = m_content.getX() + m_label->getRight() - 5;
    const auto y = m_content.getY() + m_label->getBottom() - 7;
    if (x2 <= x1)
        return {};
    return {(float)x1, (float)y, (float)x2, (float)y};
}

void PluginMismatchPanel::paint(juce::Graphics& g)
{
    // Unclipped painting: fill the banner's own bounds, never the whole context.
    g.setColour(VarnixGUICommon::kWarningBackgroundFill);
    g.fillRect(getLocalBounds());

    const auto underline = GetUnderline();
    if (underline.getLength() > 0.0f)
    {
        g.setColour(juce::Colours::white);
        g.fillRect(juce::Rectangle<float>(underline.getStartX(), underline.getStartY(), underline.getLength(),
                                          1.0f));
    }
}

void PluginMismatchPanel::mouseDown(const juce::MouseEvent&)
{
    if (IsLink())
        m_linkOpener.Open(VarnixGUICommon::ReleaseNotesUrl);
}
