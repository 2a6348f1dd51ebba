// A drop-down in a titled window, clicked as a user clicks, on a display of its own: a press and
// release with no time between opens the list, and it stays open when the window is configured
// right after, as a window manager configures a window in answer to the activation that every
// press asks for. The drop-down sits in a part of the window drawn at a zoom, as the plug-in
// mixer's strips are: its list shows at the zoom's size, next to the box.
#include "TestMessagePump.h"
#include "VarnixLookAndFeel.h"
#include "XDisplay.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace
{
constexpr int kWaitMs = 5000;

/** A window with the main window's look and native title bar, holding one drop-down in a part
    drawn at `zoom`. */
struct TitledWindowWithDropDown
{
    explicit TitledWindowWithDropDown(float zoom)
    {
        for (int id = 1; id <= 4; ++id)
            box.addItem("Item " + juce::String(id), id);
        box.setSelectedId(1, juce::dontSendNotification);
        content.setSize(640, 480);
        content.addAndMakeVisible(zoomed);
        zoomed.setBounds(0, 0, 400, 300);
        if (zoom != 1.0f)
            zoomed.setTransform(juce::AffineTransform::scale(zoom));
        zoomed.addAndMakeVisible(box);
        box.setBounds(20, 20, 160, 22);
        window.setUsingNativeTitleBar(true);
        window.setLookAndFeel(&look);
        window.setContentNonOwned(&content, true);
        window.setTopLeftPosition(60, 60);
        window.setVisible(true);
    }

    ~TitledWindowWithDropDown()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        TestMessagePump::RunFor(50);
        window.clearContentComponent();
        window.setLookAndFeel(nullptr);
    }

    /** The menu that shows the list, wherever it was opened. */
    juce::Component* OpenMenu() const
    {
        auto* modal = juce::Component::getCurrentlyModalComponent();
        return modal != nullptr && modal->getName() == "menu" && modal->isShowing() ? modal : nullptr;
    }

    VarnixLookAndFeel look;
    juce::DocumentWindow window{"Quick click", juce::Colours::black, 0, true};
    juce::Component content;
    juce::Component zoomed;
    juce::ComboBox box;
};

/** The visible rows of a menu, top to bottom. */
std::vector<juce::Component*> Rows(juce::Component& menu)
{
    std::vector<juce::Component*> rows;
    for (auto* row : menu.getChildren())
        if (row->isVisible())
            rows.push_back(row);
    return rows;
}

void QuickClickKeepsTheListOpen(float zoom)
{
    TitledWindowWithDropDown shown(zoom);
    auto& box = shown.box;
    ASSERT_TRUE(TestMessagePump::RunUntil(
        [&] { return box.isShowing() && EndToEnd::CaptureScreen(box.getScreenBounds()).isValid(); },
        kWaitMs));
    TestMessagePump::RunFor(300);
    auto* peer = shown.window.getPeer();
    ASSERT_NE(peer, nullptr);
    const auto windowChildren = shown.window.getNumChildComponents();
    const auto boxArea = box.getScreenBounds();
    const auto centre = boxArea.getCentre();
    ASSERT_NEAR(boxArea.getHeight(), 22.0f * zoom, 1.0f);

    ASSERT_TRUE(EndToEnd::Click(centre));
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return shown.OpenMenu() != nullptr; }, kWaitMs));

    // What a window manager sends a little after the press: before, it closed the list.
    ASSERT_TRUE(EndToEnd::SendConfigureNotify(
        (unsigned long)(juce::pointer_sized_uint)peer->getNativeHandle(), peer->getBounds()));
    TestMessagePump::RunFor(300);
    EXPECT_TRUE(box.isPopupActive());
    auto* open = shown.OpenMenu();
    ASSERT_NE(open, nullptr);

    // The list hangs from the box's left edge, just under it, at least as wide as the box, with
    // rows as high as the box: the zoom's size.
    const auto slack = (int)std::ceil(2.0f * zoom) + 1;
    const auto listArea = open->getScreenBounds();
    EXPECT_NEAR(listArea.getX(), boxArea.getX(), slack) << listArea.toString() << " " << boxArea.toString();
    EXPECT_NEAR(listArea.getY(), boxArea.getBottom(), slack)
        << listArea.toString() << " " << boxArea.toString();
    EXPECT_GE(listArea.getWidth(), boxArea.getWidth());
    const auto rows = Rows(*open);
    ASSERT_EQ(rows.size(), 4u);
    for (auto* row : rows)
        EXPECT_NEAR(row->getScreenBounds().getHeight(), boxArea.getHeight(), slack);

    // A second quick click on the drop-down closes the list; the next opens it, and a click on an
    // item picks that item.
    ASSERT_TRUE(EndToEnd::Click(centre));
    EXPECT_TRUE(TestMessagePump::RunUntil([&] { return !box.isPopupActive(); }, kWaitMs));
    TestMessagePump::RunFor(100);
    ASSERT_TRUE(EndToEnd::Click(centre));
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return shown.OpenMenu() != nullptr; }, kWaitMs));
    auto* menu = shown.OpenMenu();
    // The framework takes a release within a quarter of a second of the list opening for the
    // release of the click that opened it, not for a pick.
    TestMessagePump::RunFor(400);
    const auto again = Rows(*menu);
    ASSERT_EQ(again.size(), 4u);
    ASSERT_TRUE(EndToEnd::Click(again[2]->getScreenBounds().getCentre()));
    EXPECT_TRUE(
        TestMessagePump::RunUntil([&] { return box.getSelectedId() == 3 && !box.isPopupActive(); }, kWaitMs))
        << box.getSelectedId();
    // Nothing the list needed stays behind in the window.
    EXPECT_TRUE(TestMessagePump::RunUntil(
        [&] { return shown.window.getNumChildComponents() == windowChildren; }, kWaitMs))
        << shown.window.getNumChildComponents();
}
} // namespace

TEST(DropDownQuickClickEndToEnd, AQuickClickOpensTheListWhichStaysWhenTheWindowIsConfigured)
{
    for (const auto zoom : {1.0f, 0.75f, 1.5f, 2.0f})
    {
        SCOPED_TRACE(juce::String(juce::roundToInt(zoom * 100.0f)).toStdString() + " %");
        QuickClickKeepsTheListOpen(zoom);
    }
}
