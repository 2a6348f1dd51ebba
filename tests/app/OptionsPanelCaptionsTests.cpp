// The captions of the page options panels, painted with the embedded fonts: every button shows
// its caption whole, inside the button, with no letter cut off at its edge and no ellipsis, on
// one line and at a size that can be read.
#include "ContentZone.h"
#include "GlyphRecorder.h"
#include "PageFactory.h"
#include "RecordingCommsManager.h"
#include "TestMessagePump.h"
#include "TestPageContext.h"
#include "VarnixGUIApplication.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using ContentIdHelpers::PageId;

bool ShownWithin(const juce::Component& component, const juce::Component& panel)
{
    for (auto* c = &component; c != nullptr && c != &panel; c = c->getParentComponent())
        if (!c->isVisible() || c->getWidth() <= 0 || c->getHeight() <= 0)
            return false;
    return true;
}

void CollectButtons(juce::Component& component, std::vector<juce::Button*>& buttons)
{
    for (auto* child : component.getChildren())
    {
        if (auto* button = dynamic_cast<juce::Button*>(child))
            buttons.push_back(button);
        CollectButtons(*child, buttons);
    }
}

class OptionsPanelCaptions : public ::testing::TestWithParam<PageId>
{
protected:
    static void SetUpTestSuite() { VarnixGUIApplication::RegisterFonts(); }

    RecordingCommsManager m_comms;
    juce::Value m_status{juce::var(VantorOrvo::Authorised)};
};

TEST_P(OptionsPanelCaptions, EveryCaptionIsShownWholeWithinItsButton)
{
    const auto context = TestPageContext::Make(m_comms, m_status);
    auto page = PageFactory::Build(GetParam(), VantorOrvoVmPath("DataRoot"), context);
    ASSERT_NE(page.optionsPanel, nullptr);
    auto& panel = *page.optionsPanel;
    panel.setBounds(0, 0, ContentZone::kPanelWidth, VarnixGUIApplication::MainWindow::kContentHeight);

    // Every option the core can offer, offered: the buttons that show only while valid, and the
    // plug-in mixer's automation modes.
    for (const auto& path : m_comms.Subscribed())
        if (path.endsWith(".OutputValid") || path.endsWith(".InputValid"))
            m_comms.InjectValidity(path, 2);
        else if (path.endsWith(".AutomationSectionActive.BoolLedState"))
            m_comms.InjectBool(path, true);
    TestMessagePump::RunPending();
    panel.resized();

    std::vector<juce::Button*> buttons;
    CollectButtons(panel, buttons);
    int checked = 0;
    for (auto* button : buttons)
    {
        const auto caption = button->getButtonText();
        if (caption.trim().isEmpty() || !ShownWithin(*button, panel))
            continue;
        SCOPED_TRACE(caption);
        ++checked;

        const auto glyphs = GlyphRecorder::Paint(*button);
        ASSERT_FALSE(glyphs.empty()) << "no caption painted";

        std::vector<int> drawn;
        for (const auto& glyph : glyphs)
        {
            drawn.push_back(glyph.number);
            EXPECT_TRUE(button->getLocalBounds().toFloat().expanded(0.5f).contains(glyph.bounds))
                << "a letter at " << glyph.bounds.toString() << " beyond the button's "
                << button->getLocalBounds().toString();
        }
        EXPECT_EQ(drawn, GlyphRecorder::GlyphsOf(caption, glyphs.front().font))
            << "the caption is not painted whole";

        // Legible: on one line, every letter beside the others, and a text button's caption at
        // most a few points smaller than its look's font.
        auto lowestTop = glyphs.front().bounds.getY(), highestBottom = glyphs.front().bounds.getBottom();
        for (const auto& glyph : glyphs)
        {
            lowestTop = juce::jmax(lowestTop, glyph.bounds.getY());
            highestBottom = juce::jmin(highestBottom, glyph.bounds.getBottom());
        }
        EXPECT_LT(lowestTop, highestBottom) << "the caption is broken onto more than one line";
        if (auto* textButton = dynamic_cast<juce::TextButton*>(button))
        {
            const auto intended =
                button->getLookAndFeel().getTextButtonFont(*textButton, button->getHeight());
            EXPECT_GE(glyphs.front().font.getHeight(), 0.75f * intended.getHeight())
                << "the caption is set too small to read";
        }
    }
    EXPECT_GT(checked, 0) << "no captioned button on the panel";
}

INSTANTIATE_TEST_SUITE_P(HomeSurfacesAndMixers, OptionsPanelCaptions,
                         ::testing::Values(ContentIdHelpers::Home, ContentIdHelpers::TalonLayerConfig,
                                           ContentIdHelpers::SpireLayerConfig, ContentIdHelpers::PluginMixer,
                                           ContentIdHelpers::BrisaMixer, ContentIdHelpers::MistralMixer));
} // namespace
