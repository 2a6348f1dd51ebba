// The meter pages' base: the settings strip's cells and width, its scrolling by the settings
// page (held to the strip for any page number), the page buttons, the legend wrapper and the
// helpers that build text sliders and display-string buttons.
#include "MeterPluginTestHelpers.h"
#include "MeterViewBase.h"
#include "TestMouse.h"
#include "VantorTextSlider.h"

#include <gtest/gtest.h>

#include <limits>

using namespace MeterPluginTest;
using namespace Vantor::ZelProperties;

namespace
{
// Root of the settings page property. The tests hang the leaves .IntValue, .MinVal, .MaxVal and
// .InputValid on it, which is a different root from the kPath used for the page's other
// properties.
const juce::String kPagePath = "DataRoot.PluginMixer.MeterPluginRtaParamPage";

// The smallest concrete page: it keeps the target ids of the payloads the base hands on, so a test
// can tell what the base consumed itself from what it passed to the page.
class TestPage : public MeterViewBase
{
public:
    TestPage(const VantorOrvo::PageContext& context) : MeterViewBase(context, VantorOrvoVmPath(kPagePath)) {}
    // Deregisters in the derived destructor, while the object is still a whole TestPage.
    ~TestPage() override { DeregisterChildren(); }

    void ProcessAdditionalPayloads(const TargetedPayload& payload) override
    {
        // Ids are appended and never merged, so both the order and a repeated delivery show up in
        // the comparison.
        m_additional.add(payload.m_targetId);
    }

    juce::Array<juce::int64> m_additional;
};

class PageBase : public ::testing::Test
{
protected:
    PageBase() { m_page = std::make_unique<TestPage>(m_context); }
    ~PageBase() override
    {
        // The page has to go before the check below: left to member destruction it would outlive
        // this body, and its registrations would be reported as left behind.
        m_page.reset();
        EXPECT_TRUE(m_comms.DescribeRegistrationsLeft().isEmpty())
            << m_comms.DescribeRegistrationsLeft().joinIntoString("\n");
    }

    void AddCells(int count)
    {
        for (int i = 0; i < count; ++i)
            m_page->AddPagedControl(std::make_unique<juce::Component>(), 0, 0);
    }

    // Declared first and so destroyed last: the context is made from it, and the page is built
    // with that context.
    RecordingCommsManager m_comms;
    VantorOrvo::PageContext m_context = TestPageContext::Make(m_comms);
    std::unique_ptr<TestPage> m_page;
};
} // namespace

TEST_F(PageBase, TheStripGrowsByWholeSettingsPagesAndPlacesCellsByTheirMargins)
{
    struct Case
    {
        int controls, width;
    };
    int added = 0;
    // Three cells fill one settings page of 330, and a started page counts whole: 4 controls need
    // two pages, 660, and 28 need ten, 3300.
    for (const auto c : {Case{1, 330}, Case{3, 330}, Case{4, 660}, Case{28, 3300}})
    {
        // The counts in the table are totals on one and the same page, so only the difference is
        // added: 1, then 2, 1 and 24.
        AddCells(c.controls - added);
        added = c.controls;
        EXPECT_EQ(m_page->GetPagedStrip().getWidth(), c.width) << c.controls;
        EXPECT_EQ(m_page->GetPagedStrip().getHeight(), 25);
    }

    auto fresh = std::make_unique<TestPage>(m_context);
    for (int i = 0; i < 3; ++i)
        fresh->AddPagedControl(std::make_unique<juce::Component>(), 0, 0);
    // The fourth cell starts the second settings page at x 330. A cell is 106 by 25 and the
    // margins come off both sides: x 330 + 11, y 3, width 106 - 22 = 84, height 25 - 6 = 19.
    auto* commandCell = fresh->AddPagedControl(std::make_unique<juce::Component>(), 11, 3);
    EXPECT_EQ(commandCell->getBounds(), juce::Rectangle<int>(341, 3, 84, 19));
    // Margins that use up the cell: 106 - 2 * 53 is 0, and 25 - 2 * 13 would be -1 but is held at
    // 0. The control keeps its visible flag even without an area.
    auto* squeezed = fresh->AddPagedControl(std::make_unique<juce::Component>(), 53, 13);
    EXPECT_EQ(squeezed->getWidth(), 0);
    EXPECT_EQ(squeezed->getHeight(), 0);
    EXPECT_TRUE(squeezed->isVisible());
}

TEST_F(PageBase, TheSettingsPageScrollsTheStripWithinItsBoundsForAnyPageNumber)
{
    AddCells(6); // two settings pages: the largest position is 660 - 326
    const auto page = kPagePath + ".IntValue";
    struct Case
    {
        const char* name;
        std::string body;
        int expectedX;
    };
    const auto body = [](int value)
    {
        ZelProperty_Int32 message;
        message.set_m_value(value);
        return message.SerializeAsString();
    };
    // Pages count from 1, so page n asks for (n - 1) * 330, held to 0..334: page 2 gives 330, page
    // 5 asks for 1320 and gets 334, page 0 asks for -330 and gets 0. The extreme ints would
    // overflow if multiplied in 32 bits. The order matters near the end: page 2 is set again
    // first, so that a body that can't be parsed is seen to keep 330 and not fall to 0.
    for (const auto& c :
         {Case{"page 2", body(2), 330}, Case{"page 1", body(1), 0}, Case{"page 5", body(5), 334},
          Case{"page 0", body(0), 0}, Case{"largest int", body(std::numeric_limits<int>::max()), 334},
          Case{"negative", body(-5), 0}, Case{"smallest int", body(std::numeric_limits<int>::min()), 0},
          Case{"page 2 again", body(2), 330},
          Case{"unparsable keeps the place", std::string("\xff\xff", 2), 330},
          Case{"empty body is page 0", {}, 0}})
    {
        m_comms.InjectBody(page, c.body);
        EXPECT_EQ(m_page->GetPagedViewport().getViewPositionX(), c.expectedX) << c.name;
    }
    EXPECT_TRUE(m_page->m_additional.isEmpty()) << "the settings page never reaches the page";

    // The arithmetic itself, beyond what an int32 payload can carry.
    EXPECT_EQ(MeterViewBase::StripPositionForPage(std::numeric_limits<juce::int64>::max() / 330, 990, 326),
              664);
    // The largest position would be 200 - 326 = -126 here, so the lower bound of 0 has to win over
    // the upper one. In the check above, the upper bound is 990 - 326 = 664.
    EXPECT_EQ(MeterViewBase::StripPositionForPage(3, 200, 326), 0) << "a strip narrower than the viewport";
}

TEST_F(PageBase, OtherPayloadsOfThePageListenerReachThePageOnceWhateverTheirType)
{
    auto& comms = m_context.commsManager;
    // The page itself is the listener, and the ids handed back are what its payloads must carry
    // later.
    const auto slotId = comms.RegisterForNotifications(m_page.get(), kPath + ".MeterDataSlot.IntValue");
    const auto nameId = comms.RegisterForNotifications(m_page.get(), kPath + ".HostTrackName.StringDisplay");
    m_comms.InjectInt(kPath + ".MeterDataSlot.IntValue", 4);
    m_comms.InjectString(kPath + ".HostTrackName.StringDisplay", "Drum Bus");
    // An empty body for the slot must still be passed on, which is why slotId is expected a second
    // time at the end of the list.
    m_comms.InjectBody(kPath + ".MeterDataSlot.IntValue", {});
    EXPECT_EQ(m_page->m_additional, (juce::Array<juce::int64>{slotId, nameId, slotId}));
}

TEST_F(PageBase, PageButtonsStepTheSettingsPageWithinItsRange)
{
    auto& left = m_page->GetLeftPageButton();
    auto& right = m_page->GetRightPageButton();
    // The strip's row across a width of 480: the left button ends at 18, the viewport runs from
    // 132 to 458, and the right button starts at 462 after a gap of 4.
    EXPECT_EQ(left.getBounds(), juce::Rectangle<int>(0, 227, 18, 25));
    EXPECT_EQ(right.getBounds(), juce::Rectangle<int>(462, 227, 18, 25));
    EXPECT_EQ(m_page->GetPagedViewport().getBounds(), juce::Rectangle<int>(132, 227, 326, 25));
    // Both stay disabled until the core has sent a range, a value and a validity.
    EXPECT_FALSE(left.isEnabled());
    EXPECT_FALSE(right.isEnabled());

    // A frame is 36 by 50, twice the button's 18 by 25 in each direction.
    const auto& film = right.GetImage(VantorImageButton::OffNormal);
    EXPECT_EQ(film.getWidth(), 36);
    EXPECT_EQ(film.getHeight(), 50) << "one of three frames of the 36 x 150 film";
    const auto arrow = MeterViewBase::DrawArrowImage(true);
    EXPECT_EQ(arrow.getBounds(), juce::Rectangle<int>(36, 50));
    // Column 11 must be fully transparent in every row, which proves a straight cut and not just a
    // gap at one height.
    for (int y = 0; y < 50; ++y)
        EXPECT_EQ(arrow.getPixelAt(11, y).getAlpha(), 0) << "the stroke's ends are cut at x 12, row " << y;
    EXPECT_GT(arrow.getPixelAt(23, 25).getAlpha(), 0) << "the tip";
    EXPECT_GT(MeterViewBase::DrawArrowImage(false).getPixelAt(12, 25).getAlpha(), 0) << "the mirrored tip";

    // Registered before the injections, so that the buttons are listening when the range and the
    // value arrive.
    m_page->RegisterChildren();
    m_comms.InjectInt(kPagePath + ".MinVal", 1);
    m_comms.InjectInt(kPagePath + ".MaxVal", 3);
    m_comms.InjectValidity(kPagePath + ".InputValid", 2);
    m_comms.InjectInt(kPagePath + ".IntValue", 3);
    EXPECT_TRUE(left.isEnabled());
    EXPECT_FALSE(right.isEnabled()) << "nothing beyond the last page";

    // From 3 a press on the left button asks for 3 - 1 = 2. Comparing the whole list also shows
    // that it is sent just once.
    TestMouse::Press(left);
    EXPECT_EQ(m_comms.SentInts(kPagePath + ".IntValue"), std::vector<int>{2});
}

TEST_F(PageBase, ALegendWrapsItsControlInOneCellAndTheSliderShowsItsUnits)
{
    // One plain cell first, so the wrapper lands in the second cell at x 110 and its children's
    // bounds can be told apart as relative to the wrapper.
    AddCells(1);
    const VantorOrvoVmPath ref(kPath + ".AnalogueMetersRefLevel");
    auto* wrapper = m_page->AddPagedTextSliderWithLegend(ref);
    EXPECT_EQ(wrapper->getBounds(), juce::Rectangle<int>(110, 0, 106, 25));
    ASSERT_EQ(wrapper->getNumChildComponents(), 2);
    auto* legend = dynamic_cast<juce::Label*>(wrapper->getChildComponent(0));
    auto* slider = dynamic_cast<VantorTextSlider*>(wrapper->getChildComponent(1));
    ASSERT_NE(legend, nullptr);
    ASSERT_NE(slider, nullptr);
    // The legend ends at x 40, and the slider takes the rest of the 106 wide cell from 42 on: 42 +
    // 64 = 106.
    EXPECT_EQ(legend->getBounds(), juce::Rectangle<int>(2, 4, 38, 17));
    EXPECT_EQ(slider->getBounds(), juce::Rectangle<int>(42, 0, 64, 25));
    EXPECT_EQ(legend->findColour(juce::Label::textColourId), juce::Colour(0xff000000));
    EXPECT_EQ(legend->findColour(juce::Label::backgroundColourId), juce::Colour(0xff95999d));

    m_page->RegisterChildren();
    m_comms.InjectString(ref.Extend("FunctionLegends").GetPath(), "x"); // not an array: ignored
    ZelPropertyStringArray legends;
    legends.add_m_value("Ref");
    m_comms.Inject(ref.Extend("FunctionLegends").GetPath(), legends);
    EXPECT_EQ(legend->getText(), "Ref");

    // The number and its units arrive as two separate messages, and the label joins them with a
    // space.
    m_comms.InjectString(ref.Extend("Value.DisplayString").GetPath(), "-18.0");
    m_comms.InjectString(ref.Extend("Value.DisplayStringUnits").GetPath(), "dBFS");
    Pump(); // the units reach the label through a value's asynchronous notice
    auto* valueLabel = dynamic_cast<juce::Label*>(slider->getChildComponent(0));
    ASSERT_NE(valueLabel, nullptr);
    EXPECT_EQ(valueLabel->getText(), "-18.0 dBFS");
}

TEST_F(PageBase, ADisplayStringButtonShowsTheCoresCaptionAndIsNeverLit)
{
    const VantorOrvoVmPath reset(kPath + ".GlobalResetPeakHoldsAndOverloads");
    // The page takes the button over; the pointer it returns is only borrowed and is used while
    // the page lives.
    auto* button = dynamic_cast<juce::TextButton*>(
        m_page->AddPagedControl(m_page->CreateDisplayStringTextButton(reset), 11, 3));
    ASSERT_NE(button, nullptr);
    m_page->RegisterChildren();
    // Without this subscription the true injected below has no way to the button, so its toggle
    // state stays off.
    EXPECT_FALSE(m_comms.Subscribed().contains(reset.Extend("BoolLedState").GetPath()));
    m_comms.InjectString(reset.Extend("DisplayString").GetPath(), "Reset Peaks");
    EXPECT_EQ(button->getButtonText(), "Reset Peaks");
    m_comms.InjectBool(reset.Extend("BoolLedState").GetPath(), true);
    EXPECT_FALSE(button->getToggleState());
    EXPECT_EQ(button->findColour(juce::TextButton::textColourOffId), juce::Colour(0xffedf6ff));
    EXPECT_EQ(button->findColour(juce::TextButton::buttonColourId), juce::Colour(0x00000000));

    // Empties the log so that the command found below can only come from this press.
    m_comms.ClearLog();
    TestMouse::Press(*button);
    EXPECT_TRUE(m_comms.Commands().contains(reset.Extend("SendPressRelease").GetPath()));
}
