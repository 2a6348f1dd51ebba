// Deleting a surface page while its popups and a colour palette are open: nothing of the page
// stays in the window's tree, nothing stays registered, and nothing is touched after it is gone
// (run these under the sanitizers to see the last part).
#include "CommandSelectionViewContainer.h"
#include "LayerConfigContent.h"
#include "LayerConfigPanel.h"
#include "RecordingCommsManager.h"
#include "TestKeyEditor.h"
#include "TestMessagePump.h"
#include "TestPageContext.h"
#include "VantorColourPaletteButton.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kPage = "DataRoot.TalonPage";

/** A content with one colour button whose palette floats in `paletteParent`. */
class PaletteContent : public LayerSettingsContentBase
{
public:
    // The button lives in this content, but its palette is attached to `paletteParent`. A palette
    // that outlived its content would therefore still be found among the children of
    // `paletteParent`.
    PaletteContent(const LayerSettingsContentArgs& args, juce::Component& paletteParent)
        : m_button(args.pagePath.Extend("UserKeys[0].CustomKeys[0].Colour"), false,
                   juce::Colours::transparentBlack, args.context)
    {
        addAndMakeVisible(m_button);
        m_button.setBounds(10, 10, 30, 20);
        m_popover = m_button.AttachPalette(GetTooltipManager(), &paletteParent, 4, 20, 2);
    }

    int GetContentHeight() const override { return 200; }

    VantorColourPaletteButton m_button;
    // Not owned here; it comes from `AttachPalette` and lets the test open the palette without a
    // mouse click.
    Vantor::Popover* m_popover = nullptr;
};
} // namespace

TEST(LayerConfigTeardown, DeletingThePageWithItsPopupsOpenLeavesNothingBehind)
{
    RecordingCommsManager comms;
    TestKeyEditor keyEditor{comms};
    juce::Component root, zone;
    root.setSize(1328, 810);
    root.addAndMakeVisible(zone);
    // Fills `root` to the right of a strip of 192: 192 + 1136 = 1328.
    zone.setBounds(192, 0, 1136, 810);
    auto context = keyEditor.Lend(TestPageContext::Make(comms));
    // Must be set before the page is built from this context. With `root` as the parent for
    // popovers, the check on `root` at the end can find an editor left behind.
    context.popoverParent = &root;

    auto page = std::make_unique<LayerConfigContent>(
        context, VantorOrvoVmPath(kPage), "DataRoot.HomePage.NumTalonDevices", LayerConfigConstants::Talon);
    zone.addAndMakeVisible(*page);
    page->setBounds(zone.getLocalBounds());
    page->RegisterChildren();
    page->GetPortConfigPopup()->m_shown = true;
    page->GetRevertConfirmationPopup()->m_shown = true;
    // Gives the popups time to react to their `m_shown` values. The assertion after it makes sure
    // that one is really on screen, since deleting a page with closed popups would prove little.
    TestMessagePump::RunFor(50);
    ASSERT_TRUE(page->GetRevertConfirmationPopup()->isVisible());

    // Registrations are dropped first, while the page is still whole, and only then is it deleted.
    page->DeregisterChildren();
    page.reset();
    TestMessagePump::RunFor(300); // the popups' fades and any posted message

    EXPECT_EQ(zone.getNumChildComponents(), 0) << "the popups went with the page";
    // The key editor belongs to `keyEditor` and not to the page, so it survives the reset, but it
    // must no longer hang in the window's tree.
    EXPECT_FALSE(root.isParentOf(keyEditor.editor.get()));
    keyEditor.editor.reset(); // outlives pages by design; it listens itself
    EXPECT_TRUE(comms.DescribeRegistrationsLeft().isEmpty())
        << comms.DescribeRegistrationsLeft().joinIntoString("\n");
}

TEST(LayerConfigTeardown, DeletingThePanelWithAPaletteOpenLeavesNothingBehind)
{
    RecordingCommsManager comms;
    auto context = TestPageContext::Make(comms);
    juce::Component root;
    root.setSize(1328, 810);
    // Points into the content that the panel owns. It is set by the maker below and dangles once
    // the panel is reset, so it is not used after that.
    PaletteContent* content = nullptr;
    // Only the first of the three makers is filled in. It is the one the panel calls for the
    // `LogicProMcu` option injected below, as the check on `content` confirms.
    LayerSettingsContents::Makers makers{[&](const LayerSettingsContentArgs& args)
                                         {
                                             auto made = std::make_unique<PaletteContent>(args, root);
                                             content = made.get();
                                             return made;
                                         },
                                         nullptr, nullptr};
    auto panel = std::make_unique<LayerConfigPanel>(context, VantorOrvoVmPath(kPage),
                                                    "DataRoot.HomePage.NumTalonDevices",
                                                    LayerConfigConstants::Talon, makers);
    root.addAndMakeVisible(*panel);
    panel->setBounds(0, 182, 1328, 628);
    Vantor::ZelProperties::ZelProperty_LayerOption option;
    option.set_m_value(Vantor::ZelProperties::LogicProMcu);
    // The panel builds its content in response to this value, so `content` is null until this line
    // has run.
    comms.Inject(kPage + ".SelectedLayerOption.EnumValue", option);
    ASSERT_NE(content, nullptr);
    content->m_popover->Show();
    ASSERT_TRUE(content->m_popover->IsShowing());

    panel->DeregisterChildren();
    panel.reset();
    TestMessagePump::RunFor(300);

    // `root` held the panel and the floating palette, so a count of zero shows that both are gone.
    EXPECT_EQ(root.getNumChildComponents(), 0) << "the palette went with its content";
    EXPECT_TRUE(comms.DescribeRegistrationsLeft().isEmpty())
        << comms.DescribeRegistrationsLeft().joinIntoString("\n");
}
