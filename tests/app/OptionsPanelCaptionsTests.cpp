// The captions of the page options panels, painted with the embedded fonts: every button shows
// its caption whole, inside the button, with no letter cut off at its edge and no ellipsis.
#include "ContentZone.h"
#include "GlyphRecorder.h"
#include "PageFactory.h"
#include "RecordingCommsManager.h"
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
    }
    EXPECT_GT(checked, 0) << "no captioned button on the panel";
}

// The plug-in mixer's panel has no captioned button yet (its sections come with its page).
INSTANTIATE_TEST_SUITE_P(HomeSurfacesAndMixers, OptionsPanelCaptions,
                         ::testing::Values(ContentIdHelpers::Home, ContentIdHelpers::TalonLayerConfig,
                                           ContentIdHelpers::SpireLayerConfig, ContentIdHelpers::BrisaMixer,
                                           ContentIdHelpers::MistralMixer));
} // namespace
