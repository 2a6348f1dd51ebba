/*
 * Drives an area of customisable key rows as the core and a user would, and checks what comes out.
 * The fixture builds the area over a recording comms manager; a test then injects validities,
 * strings or raw bodies at the paths KeyPath() gives and looks at bounds, texts, visibility,
 * subscriptions and values sent. A key listens to its function's validity from the moment it is
 * built, while its labels and colour begin to listen with RegisterChildren(). Tests with pointer
 * or focus also put the area, its bounds set, into a root component that DesktopMouse drives.
 */
#include "CommandSelectionViewContainer.h"
#include "DeckCustomisableKey.h"
#include "DeckUserKeyArea.h"
#include "DesktopMouse.h"
#include "LayerConfigConstants.h"
#include "RecordingCommsManager.h"
#include "TestKeyEditor.h"
#include "TestMessagePump.h"
#include "TestPageContext.h"
#include "TooltipManager.h"
#include "VarnixGUICommon.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const juce::String kGroup{"DataRoot.TalonPage.SoftKeys[1]"};

// The index counts within the group, not within an area: KeyPath(5) is
// "DataRoot.TalonPage.SoftKeys[1].CustomKeys[5]", which is the first row of an area whose firstKey
// is 5.
juce::String KeyPath(int index)
{
    return kGroup + ".CustomKeys[" + juce::String(index) + "]";
}

// The member order matters: keyEditor is built from comms, so comms must come first. Areas made in
// a test body are gone before these members are, so they can refer to them for their whole life.
struct KeyRowsTest : ::testing::Test
{
    RecordingCommsManager comms;
    TestKeyEditor keyEditor{comms};
    Vantor::TooltipManager tooltips;

    // The area covers the group's keys firstKey to firstKey + numKeys - 1. An empty name function
    // leaves the naming to the area, which then counts from "Key 1" whatever firstKey is.
    std::unique_ptr<DeckUserKeyArea> MakeArea(int numKeys = 3, bool hasColour = true, int firstKey = 0,
                                              DeckUserKeyArea::NameFunction names = {})
    {
        return std::make_unique<DeckUserKeyArea>(VantorOrvoVmPath(kGroup), tooltips, 2, numKeys, "SOFT\nKEYS",
                                                 std::move(names), hasColour, firstKey,
                                                 keyEditor.Lend(TestPageContext::Make(comms)));
    }

    // The leaf is OutputValid, which decides whether the key is shown, or InputValid, which
    // decides whether its function may be changed. The tests use 0 for no information yet, 1 for
    // invalid and 2 for valid.
    void SetFunctionValidity(int key, const char* leaf, int value)
    {
        comms.InjectValidity(KeyPath(key) + ".FunctionalitySelection." + leaf, value);
    }

    // The one editor serves the whole fixture and stays open once a click has opened it, so it is
    // hidden before a case that expects it shut.
    void CloseEditor() { keyEditor->setVisible(false); }
};
} // namespace

// Paths and names count differently: with firstKey 5, row 0 is bound to CustomKeys[5] but the name
// function is asked for index 0, giving "Soft 0".
TEST_F(KeyRowsTest, AreaBindsItsKeysAndNamesThemWithinTheGroup)
{
    struct Case
    {
        const char* what;
        int firstKey;
        DeckUserKeyArea::NameFunction names;
        juce::StringArray expectedNames;
    };
    // Only the second case writes here, so the final {0, 1, 2} shows that the name function was
    // called once for each row, in order.
    std::vector<int> asked;
    const Case cases[] = {
        {"numbered names", 5, {}, {"Key 1", "Key 2", "Key 3"}},
        {"names by the index within the area",
         5,
         [&asked](int i)
         {
             asked.push_back(i);
             return "Soft " + juce::String(i);
         },
         {"Soft 0", "Soft 1", "Soft 2"}},
        {"foot switches",
         0,
         LayerConfigConstants::c_footSwitchesIndexToKeyNameFn,
         {"Switch 1", "Switch 2", "Switch 3"}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The log is emptied before the area is built, so the subscriptions checked below come
        // from this case's construction alone; RegisterChildren() is not called here.
        comms.ClearLog();
        auto area = MakeArea(3, true, c.firstKey, c.names);

        EXPECT_EQ(area->GetHeaderLabel().getText(), "UNIT 2");
        EXPECT_EQ(area->GetUnitNumber(), 2);
        EXPECT_EQ(area->GetTitle(), "SOFT\nKEYS");
        ASSERT_EQ(area->GetKeys().size(), 3);
        for (int i = 0; i < 3; ++i)
        {
            auto* key = area->GetKeys()[i];
            EXPECT_EQ(key->GetKeyPath().GetPath(), KeyPath(c.firstKey + i));
            EXPECT_EQ(key->GetNameLabel().getText(), c.expectedNames[i]);
            EXPECT_EQ(key->getParentComponent(), area.get());
        }

        const auto first = KeyPath(c.firstKey) + ".FunctionalitySelection.";
        const auto outputAt = comms.Subscribed().indexOf(first + "OutputValid");
        // indexOf() gives -1 for a missing path. Without this check a missing OutputValid and an
        // InputValid at index 0 would pass as neighbours, since -1 + 1 is 0.
        EXPECT_GE(outputAt, 0);
        EXPECT_EQ(comms.Subscribed().indexOf(first + "InputValid"), outputAt + 1);
    }
    EXPECT_EQ(asked, std::vector<int>({0, 1, 2}));
}

TEST_F(KeyRowsTest, KeyBindsItsLabelsAndColourBelowItsPath)
{
    auto area = MakeArea(1);
    auto* key = area->GetKeys()[0];
    // Drops what building the area subscribed to, so that the leaves found below must come from
    // RegisterChildren().
    comms.ClearLog();
    area->RegisterChildren();

    const auto subscribed = comms.Subscribed();
    for (const auto* leaf : {".UserKeyName.StringDisplay", ".UserKeyName.InputValid",
                             ".CustomName.StringDisplay", ".CustomName.OutputValid", ".Colour.InputValid"})
        EXPECT_TRUE(subscribed.contains(KeyPath(0) + leaf)) << leaf;

    juce::StringArray captions;
    for (auto* control : key->m_controls)
        captions.add(control->getName());
    EXPECT_EQ(captions, juce::StringArray({"DAW COMMAND / KEYBOARD MACRO", "LABEL", "COLOUR"}));

    area->DeregisterChildren();
    // A count of exactly 1 shows that the round of registering and deregistering neither lost the
    // key's subscription nor left a second one behind.
    EXPECT_EQ(comms.CountRegistrations(key, KeyPath(0) + ".FunctionalitySelection.InputValid"), 1)
        << "the key's own subscriptions outlive the page's deregistration";
}

// Rows start at x = 153 and take the rest of the width: 800 - 153 = 647 and 600 - 153 = 447.
// Inside a row the columns are 10 apart, so the short label starts at 90 + 280 + 10 = 380 and the
// colour at 380 + 180 + 10 = 570. In the 447 wide row only 67 are left for the short label, and
// the colour ends up at the right edge with no width.
TEST_F(KeyRowsTest, AreaAndKeysLayOutInColumns)
{
    struct Case
    {
        int width;
        bool hasColour;
        int keyWidth;
        juce::Rectangle<int> customName, colour;
    };
    const Case cases[] = {
        {800, true, 647, {380, 5, 180, 28}, {570, 5, 55, 28}},
        {600, true, 447, {380, 5, 67, 28}, {447, 5, 0, 28}},
        {800, false, 647, {380, 5, 180, 28}, {}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        auto area = MakeArea(3, c.hasColour);
        // JUCE calls resized() only when the size changes, which is why the second height differs
        // by one pixel. The rows must stay 38 high all the same.
        area->setBounds(0, 0, c.width, 3 * 38);
        area->setBounds(0, 0, c.width, 3 * 38 + 1); // laid out twice: one palette per key

        EXPECT_EQ(area->GetHeaderLabel().getBounds(), juce::Rectangle<int>(0, 0, 114, 38));
        for (int i = 0; i < 3; ++i)
        {
            auto* key = area->GetKeys()[i];
            EXPECT_EQ(key->getBounds(), juce::Rectangle<int>(153, 38 * i, c.keyWidth, 38));
            EXPECT_EQ(key->GetNameLabel().getBounds(), juce::Rectangle<int>(0, 5, 80, 28));
            EXPECT_EQ(key->GetFunctionLabel().getBounds(), juce::Rectangle<int>(90, 5, 280, 28));
            EXPECT_EQ(key->GetCustomNameLabel().getBounds(), c.customName);
            if (c.hasColour)
            {
                ASSERT_NE(key->GetColourButton(), nullptr);
                EXPECT_EQ(key->GetColourButton()->getBounds(), c.colour);
                EXPECT_NE(key->GetPalettePopover(), nullptr);
            }
            else
            {
                EXPECT_EQ(key->GetColourButton(), nullptr);
                EXPECT_EQ(key->GetPalettePopover(), nullptr);
            }
        }
        EXPECT_EQ(tooltips.GetPopovers().size(), c.hasColour ? 3 : 0);
        // The tooltip manager is shared by the cases, so its popovers are deleted here to let the
        // next count start at 0. The area is still alive at this point and has to cope with losing
        // them.
        tooltips.DeleteAllPopovers();
    }
}

TEST_F(KeyRowsTest, KeyIsShownWhileItsFunctionIsOffered)
{
    auto area = MakeArea(1);
    auto* key = area->GetKeys()[0];
    EXPECT_TRUE(key->isVisible()) << "visible until the core says otherwise";

    SetFunctionValidity(0, "OutputValid", 1);
    EXPECT_FALSE(key->isVisible());
    SetFunctionValidity(0, "OutputValid", 2);
    EXPECT_TRUE(key->isVisible());

    // The key was made visible by the 2 just before. A bad body taken for a 1 would therefore show
    // up here as a hidden key.
    comms.InjectBody(KeyPath(0) + ".FunctionalitySelection.OutputValid", "\xff\xff");
    EXPECT_TRUE(key->isVisible()) << "an unreadable body changes nothing";
    comms.InjectBody(KeyPath(0) + ".FunctionalitySelection.OutputValid", "");
    EXPECT_FALSE(key->isVisible()) << "an empty body is the default, no information yet";
}

TEST_F(KeyRowsTest, EditorOpensOnlyOnALeftPressOnTheFunctionLabelWhileTheFunctionMayChange)
{
    enum Target
    {
        Function,
        Name,
        CustomName
    };
    struct Case
    {
        const char* what;
        int validity;
        juce::ModifierKeys::Flags button;
        Target target;
        bool opens;
    };
    const Case cases[] = {
        {"left press on the function", 2, juce::ModifierKeys::leftButtonModifier, Function, true},
        {"right press", 2, juce::ModifierKeys::rightButtonModifier, Function, false},
        {"no information yet", 0, juce::ModifierKeys::leftButtonModifier, Function, false},
        {"invalid", 1, juce::ModifierKeys::leftButtonModifier, Function, false},
        {"the key's name", 2, juce::ModifierKeys::leftButtonModifier, Name, false},
        {"the short label", 2, juce::ModifierKeys::leftButtonModifier, CustomName, false},
    };

    juce::Component root;
    root.setSize(900, 200);
    auto area = MakeArea(1);
    area->setBounds(0, 50, 800, 38);
    root.addAndMakeVisible(*area);
    area->RegisterChildren();
    // Both labels get validity 2, so that a case in which the editor stays shut can be put down to
    // the function's validity, the mouse button or the target.
    comms.InjectValidity(KeyPath(0) + ".CustomName.InputValid", 2);
    comms.InjectValidity(KeyPath(0) + ".UserKeyName.InputValid", 2);
    auto* key = area->GetKeys()[0];
    DesktopMouse mouse(root);

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CloseEditor();
        // Set afresh for each case, since the value of the case before would otherwise stay in
        // force; the last two cases are back at 2, so only their target differs from the first.
        SetFunctionValidity(0, "InputValid", c.validity);

        juce::Component* target = &key->GetFunctionLabel();
        if (c.target == Name)
            target = &key->GetNameLabel();
        else if (c.target == CustomName)
            target = &key->GetCustomNameLabel();
        mouse.Click(*target, c.button);

        auto* editor = keyEditor.editor.get();
        EXPECT_EQ(editor->isVisible(), c.opens);
        if (c.opens)
        {
            // The editor is shared by the keys, so being visible is not enough: it must also point
            // at the key that was pressed.
            EXPECT_EQ(editor->m_view.GetCurrentKey(), key);
        }
        if (c.target == CustomName)
        {
            EXPECT_TRUE(key->GetCustomNameLabel().isBeingEdited())
                << "a click starts editing the short label";
            // Passing true discards the text, so nothing is committed and no text editor is left
            // open when the area is taken down.
            key->GetCustomNameLabel().hideEditor(true);
        }
    }
    CloseEditor();
    area->DeregisterChildren();
}

TEST_F(KeyRowsTest, PencilShowsOnTheFunctionLabelOnlyWhileTheFunctionMayChange)
{
    auto area = MakeArea(1, false);
    area->setBounds(0, 0, 800, 38);
    auto* key = area->GetKeys()[0];
    // Transparent, so that a background painted in this colour leaves no alpha that the checks
    // below could take for the pencil.
    key->GetFunctionLabel().setColour(juce::Label::backgroundColourId, juce::Colours::transparentBlack);

    // The pencil has the last 38 pixels of the function label, from x = 90 + 280 - 38 = 332 up to
    // 370.
    const auto pencilArea = juce::Rectangle<int>(90 + 280 - 38, 5, 38, 28);
    const auto render = [key]
    {
        juce::Image image(juce::Image::ARGB, key->getWidth(), key->getHeight(), true);
        juce::Graphics g(image);
        // Calling paint() directly draws the key without its child components. On an image that
        // starts out clear, a pixel with alpha was therefore drawn by the key itself.
        key->paint(g);
        return image;
    };
    const auto drawsIn = [](const juce::Image& image, juce::Rectangle<int> r)
    {
        for (int y = r.getY(); y < r.getBottom(); ++y)
            for (int x = r.getX(); x < r.getRight(); ++x)
                if (image.getPixelAt(x, y).getAlpha() != 0)
                    return true;
        return false;
    };

    EXPECT_FALSE(drawsIn(render(), key->getLocalBounds()));
    SetFunctionValidity(0, "InputValid", 2);
    const auto image = render();
    EXPECT_TRUE(drawsIn(image, pencilArea));
    // Nothing may be drawn left of x = 332, which covers the key's name and the rest of the
    // function label.
    EXPECT_FALSE(drawsIn(image, key->getLocalBounds().withRight(pencilArea.getX())));
}

TEST_F(KeyRowsTest, ShortLabelKeepsPrintableLatin1Only)
{
    struct Case
    {
        juce::String typed, kept;
    };
    // The filter works by code point: é (U+00E9) stays and the Greek omega (U+03A9) goes, while
    // tab, line breaks, escape, delete and the C1 range are dropped without a space in their
    // place. U+00A0 is kept. The third literal is split because a hex escape takes in every hex
    // digit that follows, so "\x1be" would be read as one number. The 300 letters show that the
    // filter sets no limit on length.
    const Case cases[] = {
        {juce::CharPointer_UTF8("caf\xc3\xa9 \xce\xa9"), juce::CharPointer_UTF8("caf\xc3\xa9 ")},
        {juce::CharPointer_UTF8("\xc3\xbf\xc4\x80"),
         juce::CharPointer_UTF8("\xc3\xbf")}, // U+00FF kept, U+0100 not
        {"a\tb\nc\rd\x1b"
         "e\x7f"
         "f",
         "abcdef"},
        {juce::CharPointer_UTF8("x\xc2\x85y\xc2\xa0z"), juce::CharPointer_UTF8("xy\xc2\xa0z")}, // C1 dropped
        {juce::String::repeatedString("A", 300), juce::String::repeatedString("A", 300)},
    };

    // The filter's signature asks for an editor; this one stays empty, so what is kept rests on
    // the typed text alone.
    juce::TextEditor unused;
    for (const auto& c : cases)
        EXPECT_EQ(DeckCustomisableKey::FilterISO_IEC_8859_1(unused, c.typed), c.kept) << c.typed;
}

TEST_F(KeyRowsTest, EditingTheShortLabelFiltersAndCommitsItsText)
{
    auto area = MakeArea(1);
    area->setBounds(0, 0, 800, 38);
    area->RegisterChildren();
    // Lets the short label be edited; this has to come after RegisterChildren(), when the label
    // listens to its path.
    comms.InjectValidity(KeyPath(0) + ".CustomName.InputValid", 2);
    auto& label = area->GetKeys()[0]->GetCustomNameLabel();

    label.showEditor();
    auto* editor = label.getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(-1, -2, 180, 28));
    // Black with alpha 0x33 of 0xff, a fifth, marks the label while it is being edited; the usual
    // background must be back once the editor has closed.
    EXPECT_EQ(label.findColour(juce::Label::backgroundColourId), juce::Colour(0x33000000));

    // insertTextAtCaret() runs the text through the editor's input filter, as typing does, so the
    // tab and the omega never get into the editor.
    editor->insertTextAtCaret(juce::CharPointer_UTF8("Caf\xc3\xa9\t\xce\xa9"));
    // Passing false keeps the text and so commits it, unlike the hideEditor(true) used elsewhere
    // to back out.
    label.hideEditor(false);

    EXPECT_EQ(label.findColour(juce::Label::backgroundColourId), VarnixGUICommon::kSettingsLabelBackground);
    // Exactly one value: opening the editor and inserting text send nothing, only the commit does.
    ASSERT_EQ(comms.m_values.size(), 1u);
    EXPECT_EQ(comms.m_values[0].path, KeyPath(0) + ".CustomName.StringDisplay");
    EXPECT_EQ(comms.m_values[0].As<Vantor::ZelProperties::ZelProperty_String>().m_value(), "Caf\xc3\xa9");
    // The label goes back to the core's word shortly after the commit.
    TestMessagePump::RunFor(VantorOrvoLabel::kRestoreAfterEditMs + 50);
    area->DeregisterChildren();
}

TEST_F(KeyRowsTest, EmptyShortLabelShowsTheKeysFunction)
{
    auto area = MakeArea(1);
    area->RegisterChildren();
    auto* key = area->GetKeys()[0];

    comms.InjectString(KeyPath(0) + ".UserKeyName.StringDisplay", "Save");
    // The function's name reaches its label by way of the message loop, so the test waits for it.
    // The short label is given its turn only afterwards, because it has to fall back on a name
    // that is already there.
    ASSERT_TRUE(TestMessagePump::RunUntil([key] { return key->GetFunctionLabel().getText() == "Save"; }));
    TestMessagePump::RunFor(10);
    comms.InjectString(KeyPath(0) + ".CustomName.StringDisplay", "");
    EXPECT_EQ(key->GetCustomNameLabel().getText(), "Save");

    comms.InjectString(KeyPath(0) + ".CustomName.StringDisplay", "SAV");
    EXPECT_EQ(key->GetCustomNameLabel().getText(), "SAV");
    area->DeregisterChildren();
}

TEST_F(KeyRowsTest, TabIntoAKeyScrollsItsRowIntoView)
{
    juce::Component root;
    root.setSize(900, 400);
    juce::Component content;
    content.setBounds(0, 0, 900, 400);
    root.addAndMakeVisible(content);
    juce::TextEditor before;
    // A focusable field ahead of the area, from which the focus can be moved on into the first key
    // as Tab would.
    before.setBounds(0, 0, 100, 20);
    content.addAndMakeVisible(before);
    auto area = MakeArea(3, false);
    area->setBounds(0, 200, 800, 3 * 38);
    content.addAndMakeVisible(*area);
    area->RegisterChildren();
    // The short labels must be editable for the focus to open their editors.
    for (int i = 0; i < 3; ++i)
        comms.InjectValidity(KeyPath(i) + ".CustomName.InputValid", 2);

    std::vector<int> scrolledTo;
    area->SetAutoScrollToYCallback([&scrolledTo](int y) { scrolledTo.push_back(y); });
    DesktopMouse mouse(root);

    auto& secondLabel = area->GetKeys()[1]->GetCustomNameLabel();
    mouse.Click(secondLabel, juce::ModifierKeys::leftButtonModifier);
    EXPECT_TRUE(secondLabel.isBeingEdited());
    EXPECT_TRUE(scrolledTo.empty()) << "a click lands on what is in view";
    secondLabel.hideEditor(true);

    // The third row is used so that neither this nor the click before leaves the first row, which
    // the Tab step needs, in editing.
    area->GetKeys()[2]->GetCustomNameLabel().grabKeyboardFocus();
    EXPECT_TRUE(scrolledTo.empty()) << "focus moved by code does not scroll";

    before.grabKeyboardFocus();
    // The steps that follow mean nothing without real keyboard focus, so the test stops here if
    // the window has none.
    ASSERT_TRUE(before.hasKeyboardFocus(true)) << "the test window has no keyboard focus";
    before.moveKeyboardFocusToSibling(true);
    EXPECT_TRUE(area->GetKeys()[0]->GetCustomNameLabel().isBeingEdited());
    ASSERT_FALSE(scrolledTo.empty());
    // The area's y of 200 plus 0 * 38 for the first row. Only the last value is compared, so the
    // callback may run more than once for a move.
    EXPECT_EQ(scrolledTo.back(), 200) << "the row's top in the content";

    // The text editor inside the label holds the focus, so it is closed first and the focus then
    // moves on from the label itself.
    area->GetKeys()[0]->GetCustomNameLabel().hideEditor(false);
    area->GetKeys()[0]->GetCustomNameLabel().moveKeyboardFocusToSibling(true);
    EXPECT_TRUE(area->GetKeys()[1]->GetCustomNameLabel().isBeingEdited());
    EXPECT_EQ(scrolledTo.back(), 238) << "the next row's top";
    TestMessagePump::RunFor(VantorOrvoLabel::kRestoreAfterEditMs + 50);

    area->DeregisterChildren();
}

TEST_F(KeyRowsTest, DeletingKeysWithTheirPaletteOpenLeavesNothingBehind)
{
    // A settings content owns its key areas and the tooltip manager that owns
    // the palettes; either may go first.
    for (const bool areaFirst : {true, false})
    {
        SCOPED_TRACE(areaFirst ? "area first" : "tooltip manager first");
        juce::Component root;
        root.setSize(900, 300);
        // A manager of the test's own instead of the fixture's, since it has to be destroyed in
        // the middle of the test.
        auto manager = std::make_unique<Vantor::TooltipManager>();
        auto area = std::make_unique<DeckUserKeyArea>(VantorOrvoVmPath(kGroup), *manager, 1, 2, "SOFT KEYS",
                                                      DeckUserKeyArea::NameFunction{}, true, 0,
                                                      keyEditor.Lend(TestPageContext::Make(comms)));
        area->setBounds(0, 20, 800, 76);
        root.addAndMakeVisible(*area);
        area->RegisterChildren();
        comms.InjectValidity(KeyPath(0) + ".Colour.InputValid", 2);

        DesktopMouse mouse(root);
        auto* button = area->GetKeys()[0]->GetColourButton();
        mouse.Click(*button, juce::ModifierKeys::leftButtonModifier);
        // A SafePointer turns null when its component is deleted, which is how the test can ask
        // about the popover after its owner has gone.
        juce::Component::SafePointer<Vantor::Popover> popover(area->GetKeys()[0]->GetPalettePopover());
        ASSERT_NE(popover, nullptr);
        ASSERT_TRUE(popover->IsShowing());
        // With false, the popover may be anywhere in the stack of modal components, not just at
        // the front.
        ASSERT_TRUE(popover->isCurrentlyModal(false));
        // Posted, not run: the command is still waiting in the message queue while the owners are
        // destroyed below, and comes up only when the pump runs.
        popover->postCommandMessage(Vantor::Popover::kModalHideCommand);

        area->DeregisterChildren();
        if (areaFirst)
        {
            // The area must close its open palette but leave it in existence, as the manager owns
            // it; the next line still uses the popover.
            area.reset();
            EXPECT_FALSE(popover->IsShowing());
            TestMessagePump::RunFor(20);
            manager.reset();
        }
        else
        {
            // Deletes the popover while it is open and its hide command is pending. The area goes
            // after it, with a key whose palette no longer exists.
            manager.reset();
            EXPECT_EQ(popover, nullptr);
            area.reset();
        }
        TestMessagePump::RunFor(20);
        // A modal component left behind would block input to the rest of the program, so none may
        // remain in either order.
        EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
        EXPECT_EQ(root.getNumChildComponents(), 0);
    }
}
