#pragma once

#include "ConnectionEventListener.h"
#include "FileDialogs.h"
#include "PacketListener.h"
#include "SolidButtonLookAndFeel.h"
#include "VantorOrvoVmPath.h"

#include <memory>
#include <vector>

class CommsManager;
class VantorOrvoStyleManager;

/** The content of the home page's about popup: the product notice, a credit, the
    open-source software the suite uses with the licence of each, a DOWNLOAD
    button that saves the licence texts, and a contact line. The core writes the
    licence archive: the popup only lets the user choose where, and sends that
    path. DOWNLOAD is enabled only while the client is authorised, since a path
    sent without a core would be lost. */
class AboutPopup : public juce::Component, public ConnectionEventListener, public PacketListener
{
public:
    static constexpr int kMargin = 24;
    static constexpr int kNameColumnWidth = 210;
    static constexpr int kLineHeight = 12;
    static constexpr int kRowGap = 8;

    /** One row of the licence grid. */
    struct LicenseTextRow
    {
        juce::int32 lineCount;
        juce::String libraryName;
        juce::String licence;
    };

    AboutPopup(CommsManager& commsManager, const VantorOrvoStyleManager& styles,
               const VantorOrvoVmPath& homePath, Vantor::FileDialogs* fileDialogs = nullptr);
    ~AboutPopup() override;

    void OnConnectionAuthorised() override;
    void OnConnectionLost() override;
    void ProcessPayload(const TargetedPayload& payload) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    /** DOWNLOAD: a save dialog for the licence archive; a confirmed path goes to the core. */
    void LaunchFileChooser();

    const juce::String& GetDefaultLicenceLocation() const noexcept { return m_defaultLicenceLocation; }
    juce::TextButton& GetDownloadButton() noexcept { return m_downloadButton; }
    const juce::OwnedArray<juce::Label>& GetLabels() const noexcept { return m_labels; }
    const std::vector<LicenseTextRow>& GetLicenceRows() const noexcept { return m_licenceRows; }
    juce::Rectangle<float> GetNoticeArea() const noexcept { return m_noticeArea; }
    juce::Rectangle<float> GetCreditArea() const noexcept { return m_creditArea; }
    juce::Rectangle<float> GetIntroductionArea() const noexcept { return m_introductionArea; }
    juce::Rectangle<int> GetGridArea() const noexcept { return m_gridArea; }
    juce::Rectangle<float> GetDownloadCaptionArea() const noexcept { return m_downloadCaptionArea; }
    juce::Rectangle<float> GetContactArea() const noexcept { return m_contactArea; }

private:
    juce::Label* AddLabel(const juce::String& text, const juce::Font& font);
    bool IsAuthorised() const;
    void UpdateDownloadEnablement();

    CommsManager& m_commsManager;
    Vantor::FileDialogs& m_fileDialogs;
    juce::Font m_noticeFont;
    juce::Font m_boldFont;
    juce::Font m_regularFont;
    juce::Colour m_textColour;
    juce::OwnedArray<juce::Label> m_labels;
    juce::Grid m_licenceGrid;
    juce::AttributedString m_notice;
    juce::AttributedString m_creditName;
    juce::AttributedString m_creditLicensor;
    juce::AttributedString m_introduction;
    juce::AttributedString m_contact;
    juce::AttributedString m_downloadCaption;
    SolidButtonLookAndFeel m_buttonLook{false, false};
    juce::TextButton m_downloadButton{"DOWNLOAD"};
    juce::Rectangle<float> m_noticeArea;
    juce::Rectangle<float> m_creditArea;
    juce::Rectangle<float> m_introductionArea;
    juce::Rectangle<int> m_gridArea;
    juce::Rectangle<float> m_downloadCaptionArea;
    juce::Rectangle<float> m_contactArea;
    VantorOrvoVmPath m_popupPath;
    juce::int64 m_locationTargetId = 0;
    juce::String m_defaultLicenceLocation;
    std::unique_ptr<Vantor::FileDialogs::Session> m_fileChooser;
    float m_labelHorizontalScale = 1.0f;
    std::vector<LicenseTextRow> m_licenceRows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AboutPopup)
};
