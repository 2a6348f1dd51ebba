// A drop-down in a titled window, clicked as a user clicks, on a display of its own: a press and
// release with no time between opens the list, and it stays open when the window is configured
// right after, as a window manager configures a window in answer to the activation that every
// press asks for.
#include "TestMessagePump.h"
#include "VarnixLookAndFeel.h"
#include "XDisplay.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
constexpr int kWaitMs = 5000;

/** A window with the main window's look and native title bar, holding one drop-down. */
struct TitledWindowWithDropDown
{
    TitledWindowWithDropDown()
    {
        for (int id = 1; id <= 4; ++id)
            box.addItem("Item " + juce::String(id), id);
        box.setSelectedId(1, juce::dontSendNotification);
        content.setSize(400, 300);
        content.addAndMakeVisible(box);
        box.setBounds(40, 40, 160, 22);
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
    juce::ComboBox box;
};
} // namespace

TEST(DropDownQuickClickEndToEnd, AQuickClickOpensTheListWhichStaysWhenTheWindowIsConfigured)
{
    TitledWindowWithDropDown shown;
    auto& box = shown.box;
    ASSERT_TRUE(TestMessagePump::RunUntil(
        [&] { return box.isShowing() && EndToEnd::CaptureScreen(box.getScreenBounds()).isValid(); },
        kWaitMs));
    TestMessagePump::RunFor(300);
    auto* peer = shown.window.getPeer();
    ASSERT_NE(peer, nullptr);
    const auto centre = box.getScreenBounds().getCentre();

    ASSERT_TRUE(EndToEnd::Click(centre));
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return shown.OpenMenu() != nullptr; }, kWaitMs));

    // What a window manager sends a little after the press: before, it closed the list.
    ASSERT_TRUE(EndToEnd::SendConfigureNotify(
        (unsigned long)(juce::pointer_sized_uint)peer->getNativeHandle(), peer->getBounds()));
    TestMessagePump::RunFor(300);
    EXPECT_TRUE(box.isPopupActive());
    EXPECT_NE(shown.OpenMenu(), nullptr);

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
    juce::Component* third = nullptr;
    int rows = 0;
    for (auto* row : menu->getChildren())
        if (row->isVisible() && ++rows == 3)
            third = row;
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(EndToEnd::Click(third->getScreenBounds().getCentre()));
    EXPECT_TRUE(
        TestMessagePump::RunUntil([&] { return box.getSelectedId() == 3 && !box.isPopupActive(); }, kWaitMs))
        << box.getSelectedId();
}
