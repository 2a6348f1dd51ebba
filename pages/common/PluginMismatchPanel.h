#pragma once

#include "ContentContainer.h"
#include "PacketListener.h"

#include <memory>

class CommsManager;
class VantorOrvoStyleManager;

namespace Vantor
{
class LinkOpener;
} // namespace Vantor

/** The one-line warning banner across the top of a page: the installed plug-ins
    are out of date, the suite's own software is out of date, or (when asked to
    follow it) the plug-in type mismatch text that the core composes. In the two
    out-of-date states it is a link to the release notes. It shows itself only
    while it has something to say; owners follow its visibility to lay out. */
class PluginMismatchPanel : public VantorOrvo::ContentContainer, public PacketListener
{
public:
    static const juce::String pluginsOutOfDateContent;
    static const juce::String coreOutOfDateContent;

    static constexpr const char* kMismatchPath =
        "DataRoot.PluginMixer.PluginTypesMismatchedError.StringDisplay";
    static constexpr const char* kPluginsOutOfDatePath = "DataRoot.HomePage.PluginsOutOfDate";
    static constexpr const char* kCoreOutOfDatePath = "DataRoot.HomePage.CoreOutOfDate";

    /** Subscribes the out-of-date states, and the mismatch text only with
        `followMismatchText`; a click on a link opens it through `linkOpener`
        (the default browser when null). */
    PluginMismatchPanel(CommsManager& commsManager, const VantorOrvoStyleManager& styles,
                        bool followMismatchText, Vantor::LinkOpener* linkOpener = nullptr);
    ~PluginMismatchPanel() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void ProcessPayload(const TargetedPayload& payload) override;

    /** Recomputes the text, whether the banner is a link, and its visibility. */
    void UpdateWarningLabelTextAndVisibility();

    /** True in the two out-of-date states, when a click opens the release notes. */
    bool IsLink() const noexcept { return m_pluginsOutOfDate || m_coreOutOfDate; }
    int GetPreferredHeight() const noexcept { return m_preferredHeight; }
    juce::Label& GetLabel() noexcept { return *m_label; }
    juce::Component& GetContent() noexcept { return m_content; }
    /** The underline drawn under a link while a pointer is over it; empty when none. */
    juce::Line<float> GetUnderline() const;

private:
    CommsManager& m_commsManager;
    Vantor::LinkOpener& m_linkOpener;
    std::unique_ptr<juce::Label> m_label;
    juce::Image m_iconImage;
    std::unique_ptr<juce::ImageComponent> m_iconComponent;
    int m_imageScale = 2;
    juce::int64 m_mismatchTargetId = 0;
    juce::int64 m_pluginsOutOfDateTargetId = 0;
    juce::int64 m_coreOutOfDateTargetId = 0;
    bool m_hasMismatchText = false;
    juce::String m_mismatchText;
    bool m_pluginsOutOfDate = false;
    bool m_coreOutOfDate = false;
    juce::Component m_content;
    int m_preferredHeight = 56;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginMismatchPanel)
};
