/*
 * Lays out the about popup and runs the licence download. The constructor builds the styled texts
 * and the label grid from m_licenceRows; resized cuts the area into bands, and paint draws the
 * texts into them, so it relies on a layout having run. On authorisation the popup subscribes to
 * the default save location, which ProcessPayload stores and LaunchFileChooser uses as the
 * dialog's starting point. The chosen path goes back to the core as a value change. Losing the
 * connection drops the subscription and disables the button.
 */
#include "AboutPopup.h"

#include "CommsManager.h"
#include "FontNames.h"
#include "PageOptionsConstants.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoStyleManager.h"

#ifndef VANTOR_OPEN_SOURCE_CONTACT
// A build can define the contact beforehand. Its value must convert to a juce::String, as it is
// appended to m_contact.
#define VANTOR_OPEN_SOURCE_CONTACT "opensource@vantor.example"
#endif

namespace
{
constexpr int kNoticeHeight = 28;
constexpr int kCreditHeight = 36;
constexpr int kIntroductionHeight = 28;
constexpr int kContactHeight = 28;
constexpr int kDownloadCaptionHeight = 41;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 17;

// The degree sign is two bytes in UTF-8, so the literal has to go through fromUTF8: juce::String's
// plain char constructor expects ASCII.
const juce::String kProductName = juce::String::fromUTF8("Vantor Orvo\xc2\xb0");

juce::Font StyleFont(const VantorOrvoStyleManager& styles, const char* name, float pointHeight)
{
    return styles.GetFont(name).withPointHeight(pointHeight);
}

/** A label of the licence grid: as many lines as its row is tall by its font,
    rounded, so that a three-line row is never cut to two by a fraction of a
    pixel of the font's height. */
class GridLabel : public juce::Label
{
public:
    using juce::Label::Label;

    void paint(juce::Graphics& g) override
    {
        // With a font height of 12.2, a row of 36 gives 2.95 and so 3 lines, where truncation
        // would give 2. The lower bound of 1 covers a label that has no height yet.
        const auto lines = juce::jmax(1, juce::roundToInt((float)getHeight() / getFont().getHeight()));
        g.setColour(findColour(juce::Label::textColourId));
        g.setFont(getFont());
        g.drawFittedText(getText(), getBorderSize().subtractedFrom(getLocalBounds()), getJustificationType(),
                         lines, getMinimumHorizontalScale());
    }
};

/** Takes up to `height` from the top of what is left. */
juce::Rectangle<float> TakeTop(juce::Rectangle<float>& rest, int height)
{
    // When the popup is too low, later bands shrink to nothing: with 20 left, a request for 28
    // gets 20 and the next one gets 0.
    return rest.removeFromTop(juce::jmin(rest.getHeight(), (float)height));
}

juce::Rectangle<float> TakeBottom(juce::Rectangle<float>& rest, int height)
{
    return rest.removeFromBottom(juce::jmin(rest.getHeight(), (float)height));
}
} // namespace

AboutPopup::AboutPopup(CommsManager& commsManager, const VantorOrvoStyleManager& styles,
                       const VantorOrvoVmPath& homePath, Vantor::FileDialogs* fileDialogs)
    : ConnectionEventListener(commsManager), m_commsManager(commsManager),
      m_fileDialogs(fileDialogs != nullptr ? *fileDialogs : Vantor::FileDialogs::System()),
      m_noticeFont(
          StyleFont(styles, VantorOrvo::FontNames::LatoSemibold, 14.0f).withExtraKerningFactor(0.005f)),
      m_boldFont(StyleFont(styles, VantorOrvo::FontNames::LatoBold, 10.0f)),
      m_regularFont(StyleFont(styles, VantorOrvo::FontNames::LatoRegular, 10.0f)),
      m_textColour(PageOptionsConstants::SolidPrimaryButtonOnColour),
      m_popupPath(homePath.Extend("AboutPopup"))
{
    // lineCount is set by hand to the number of lines the licence text needs in its column, and it
    // fixes the row height. The labels are made once from this table, so changing it after
    // construction does not alter the display. These 19 rows, 18 of 12 pixels and one of 36, with
    // 18 gaps of 8, come to 396 pixels.
    m_licenceRows = {
        {1, "Boost", "Boost Software License V1.0"},
        {1, "Code Project excerpts", "Code Project Open License (CPOL) 1.02"},
        {1, "Google Protocol Buffers", "BSD License"},
        {3, "JUCE",
         "Apache License Version 2.0, Apple Example Code License, BSD License, Independent JPEG Group "
         "License, "
         "libpng License, MIT Taylor Variant, zlib License"},
        {1, "Hardware Information", "MIT License"},
        {1, "JetBrains Annotations", "MIT License"},
        {1, "Microsoft.CodeAnalysis.NetAnalyzers", "MIT License"},
        {1, "Microsoft.Diagnostics.Runtime", "MIT License"},
        {1, "Microsoft.Win32.SystemEvents", "MIT License"},
        {1, "Microsoft .NET Libraries", "Microsoft .NET Library License"},
        {1, "protobuf-net v2.4.1", "BSD License, Apache License Version 2.0"},
        {1, "Roslynator.Analyzers", "Apache License Version 2.0"},
        {1, "SerialPortStream", "Microsoft Public License"},
        {1, "SharpZipLib", "MIT License"},
        {1, "System.Text.Encoding.CodePages", "MIT License"},
        {1, "Microsoft.Win32.Registry", "MIT License"},
        {1, "System.Management", "MIT License"},
        {1, "System.Runtime.CompilerServices.Unsafe", "MIT License"},
        {1, "System.ServiceProcess.ServiceController", "MIT License"},
    };

    m_notice.append(kProductName + juce::String::fromUTF8(" for macOS and Windows \xc2\xa9 2026 Vantor"),
                    m_noticeFont, m_textColour);
    // Name and licensor are separate texts so that paint can start the licensor at the grid's
    // second column.
    m_creditName.append("virtualMIDI technology", m_boldFont, m_textColour);
    m_creditLicensor.append("licensed from its author, Jan Vermeulen", m_regularFont, m_textColour);
    m_introduction.append("This software uses the ", m_regularFont, m_textColour);
    m_introduction.append("following open source software", m_boldFont, m_textColour);
    m_introduction.append(", which is released under the specified licenses:", m_regularFont, m_textColour);
    m_contact.append("For queries regarding open source software in Vantor products please contact: ",
                     m_regularFont, m_textColour);
    m_contact.append(VANTOR_OPEN_SOURCE_CONTACT, m_boldFont, m_textColour);
    m_downloadCaption.append("Download a copy of the license texts", m_boldFont, m_textColour);
    for (auto* text :
         {&m_notice, &m_creditName, &m_creditLicensor, &m_introduction, &m_contact, &m_downloadCaption})
    {
        text->setJustification(juce::Justification::topLeft);
        text->setWordWrap(juce::AttributedString::byWord);
    }

    using Track = juce::Grid::TrackInfo;
    // The second column takes what the first leaves: a popup 600 wide has 552 between its margins,
    // so the licences get 342.
    m_licenceGrid.templateColumns = {Track(juce::Grid::Px(kNameColumnWidth)), Track(juce::Grid::Fr(1))};
    m_licenceGrid.rowGap = juce::Grid::Px(kRowGap);
    m_licenceGrid.justifyItems = juce::Grid::JustifyItems::stretch;
    m_licenceGrid.alignItems = juce::Grid::AlignItems::stretch;
    m_licenceGrid.justifyContent = juce::Grid::JustifyContent::stretch;
    m_licenceGrid.alignContent = juce::Grid::AlignContent::stretch;
    for (const auto& row : m_licenceRows)
    {
        const auto height = (float)(row.lineCount * kLineHeight);
        // The grid places items from left to right, so name and licence must be added in pairs; a
        // single extra item would shift the rows after it. A GridItem refers to its label without
        // owning it, so the labels in m_labels must stay alive as long as the grid is laid out.
        m_licenceGrid.items.add(juce::GridItem(AddLabel(row.libraryName, m_boldFont)).withHeight(height));
        m_licenceGrid.items.add(juce::GridItem(AddLabel(row.licence, m_regularFont)).withHeight(height));
    }

    m_downloadButton.setMouseCursor(juce::MouseCursor::PointingHandCursor);
    m_downloadButton.setColour(juce::TextButton::buttonColourId,
                               PageOptionsConstants::SolidPrimaryButtonOnColour);
    m_downloadButton.setColour(juce::TextButton::textColourOffId, PageOptionsConstants::PanelBgColour);
    m_downloadButton.setLookAndFeel(&m_buttonLook);
    m_downloadButton.onClick = [this] { LaunchFileChooser(); };
    addAndMakeVisible(m_downloadButton);

    UpdateDownloadEnablement();
    // When the client is already authorised, that event has passed before this popup existed, so
    // the subscription is made here by hand.
    if (IsAuthorised())
        OnConnectionAuthorised();
}

AboutPopup::~AboutPopup()
{
    // Payloads are stopped first, then the dialog session is ended while the members its
    // completion uses still exist. The look is detached last, as JUCE expects before a LookAndFeel
    // is destroyed.
    m_commsManager.UnregisterForNotifications(this);
    m_fileChooser.reset();
    m_downloadButton.setLookAndFeel(nullptr);
}

bool AboutPopup::IsAuthorised() const
{
    // A connection whose client id is still 0 does not count as authorised.
    return m_commsManager.HasActiveConnection() && m_commsManager.GetClientId() != 0;
}

void AboutPopup::UpdateDownloadEnablement()
{
    m_downloadButton.setEnabled(IsAuthorised());
}

juce::Label* AboutPopup::AddLabel(const juce::String& text, const juce::Font& font)
{
    // m_labels owns the label; the returned pointer is borrowed.
    auto* label = m_labels.add(std::make_unique<GridLabel>(text, text));
    label->setFont(font);
    // Without its default border the text can use the full 12 pixels of a single-line row and
    // starts exactly at the column's edge.
    label->setBorderSize({});
    // At a scale of 1.0 the text is not squeezed, so one too long for its row is cut short
    // instead.
    label->setMinimumHorizontalScale(m_labelHorizontalScale);
    label->setJustificationType(juce::Justification::topLeft);
    label->setColour(juce::Label::textColourId, m_textColour);
    addAndMakeVisible(label);
    return label;
}

void AboutPopup::OnConnectionAuthorised()
{
    // Every authorisation registers anew and replaces the stored id, which ProcessPayload compares
    // with.
    m_locationTargetId =
        m_commsManager.RegisterForNotifications(this, m_popupPath.Extend("DefaultLicenceZipSaveLocation"));
    UpdateDownloadEnablement();
}

void AboutPopup::OnConnectionLost()
{
    // The last known save location is kept, so it can still serve as a starting point after a
    // reconnection.
    m_commsManager.UnregisterForNotifications(this);
    UpdateDownloadEnablement();
}

void AboutPopup::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_locationTargetId)
        return;
    Vantor::ZelProperties::ZelProperty_String message;
    // A body that does not parse leaves the previous location in place.
    if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        m_defaultLicenceLocation =
            juce::String::fromUTF8(message.m_value().data(), (int)message.m_value().size());
}

void AboutPopup::LaunchFileChooser()
{
    // The method is public and can be called without the button, so its enablement alone is not
    // enough of a guard.
    if (!IsAuthorised())
        return;

    Vantor::FileDialogs::Request request;
    request.mode = Vantor::FileDialogs::Mode::save;
    request.title = "Save Open Source Licences...";
    // The location is empty until the core has sent it, and juce::File expects an absolute path. A
    // bare "licences.zip" therefore falls back to the home directory.
    request.startingPoint =
        m_defaultLicenceLocation.isNotEmpty() && juce::File::isAbsolutePath(m_defaultLicenceLocation)
            ? juce::File(m_defaultLicenceLocation)
            : juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    request.patterns = "*.zip";

    // The session is ours: deleting the popup closes the dialog and drops this completion.
    m_fileDialogs.Show(m_fileChooser, request,
                       [this](const juce::File& chosen)
                       {
                           // An empty file means that nothing was chosen, and then nothing is
                           // sent.
                           if (chosen != juce::File())
                               m_commsManager.SendValueChangedMsg(m_popupPath.Extend("SaveLicenceZipTo"),
                                                                  chosen.getFullPathName());
                       });
}

void AboutPopup::paint(juce::Graphics& g)
{
    m_notice.draw(g, m_noticeArea);
    m_creditName.draw(g, m_creditArea);
    const auto licensorArea =
        m_creditArea.withTrimmedLeft(juce::jmin(m_creditArea.getWidth(), (float)kNameColumnWidth));
    m_creditLicensor.draw(g, licensorArea);
    m_introduction.draw(g, m_introductionArea);
    m_downloadCaption.draw(g, m_downloadCaptionArea);
    m_contact.draw(g, m_contactArea);
}

void AboutPopup::resized()
{
    const auto width = juce::jmax(0, getWidth() - 2 * kMargin);
    const auto height = juce::jmax(0, getHeight() - 2 * kMargin);
    juce::Rectangle<float> rest((float)kMargin, (float)kMargin, (float)width, (float)height);

    m_noticeArea = TakeTop(rest, kNoticeHeight);
    m_creditArea = TakeTop(rest, kCreditHeight);
    m_introductionArea = TakeTop(rest, kIntroductionHeight);
    // The contact line is taken before the caption, which puts it at the very bottom. The grid
    // gets the remainder: the bands take 161 and the margins 48, so a popup 605 high leaves 396.
    m_contactArea = TakeBottom(rest, kContactHeight);
    m_downloadCaptionArea = TakeBottom(rest, kDownloadCaptionHeight);
    m_gridArea = rest.toNearestInt();
    m_licenceGrid.performLayout(m_gridArea);

    // The button stands in the second column, one pixel left of its edge at x = 233. At a popup
    // height of 605 the caption starts at 512 and the button at 510, which lines its text up with
    // the caption's first line.
    m_downloadButton.setBounds(kMargin + kNameColumnWidth - 1,
                               juce::roundToInt(m_downloadCaptionArea.getY()) - 2, kButtonWidth,
                               kButtonHeight);
}
