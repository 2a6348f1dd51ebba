/*
 * Tests the path from a key event to a recorded keystroke: the table between key codes and virtual
 * codes of a US keyboard, the text that describes a stroke, and the capture that turns a series of
 * events into strokes. The capture keeps state between events, so its cases are whole sequences,
 * replayed in order into a new capture object each time. A stroke made of modifiers alone carries
 * -1 as key code, virtual code and character.
 */
#include "KeyStroke.h"
#include "KeystrokeCapture.h"
#include "UsKeyboardLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <variant>
#include <vector>

namespace Vantor
{
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// KeyStroke; it makes a failed comparison print the fields. The character is cast so that it shows
// as a number.
void PrintTo(const KeyStroke& stroke, std::ostream* os)
{
    *os << "{" << stroke.keyCode << ", " << stroke.platformKeyCode << ", " << stroke.modifiers << ", "
        << (int)stroke.character << "}";
}
} // namespace Vantor

using Vantor::KeyStroke;
namespace Wire = Vantor::WireModifier;
namespace Layout = Vantor::UsKeyboardLayout;

TEST(UsKeyboardLayout, KeysAndTheirShiftedCharactersShareOneVirtualCode)
{
    using K = juce::KeyPress;
    // Both characters of a key lead to its one code, so '1' and '!' give 0x12. Anything without a
    // code, including 0 and negative input, gives -1.
    const std::vector<std::pair<int, int>> cases = {{'a', 0x00},
                                                    {'A', 0x00},
                                                    {'c', 0x08},
                                                    {'C', 0x08},
                                                    {'1', 0x12},
                                                    {'!', 0x12},
                                                    {'0', 0x1d},
                                                    {')', 0x1d},
                                                    {'/', 0x2c},
                                                    {'?', 0x2c},
                                                    {'`', 0x32},
                                                    {'~', 0x32},
                                                    {K::tabKey, 0x30},
                                                    {K::returnKey, 0x24},
                                                    {K::escapeKey, 0x35},
                                                    {K::spaceKey, 0x31},
                                                    {K::backspaceKey, 0x33},
                                                    {K::deleteKey, 0x75},
                                                    {K::leftKey, 0x7b},
                                                    {K::upKey, 0x7e},
                                                    {K::F1Key, 0x7a},
                                                    {K::F12Key, 0x6f},
                                                    // Keys without a virtual code.
                                                    {K::F25Key, -1},
                                                    {0xe9, -1},
                                                    {0, -1},
                                                    {-1, -1}};
    for (const auto& [keyCode, platformKeyCode] : cases)
        EXPECT_EQ(Layout::PlatformKeyCodeFor(keyCode), platformKeyCode) << "key code " << keyCode;
}

TEST(UsKeyboardLayout, VirtualCodesConvertBackWithoutAWindow)
{
    using K = juce::KeyPress;
    // The way back always yields the unshifted character: 0x08 gives 'c', never 'C'. Codes with no
    // key and codes outside the table, such as 1000, give -1.
    const std::vector<std::pair<int, int>> cases = {
        {0x08, 'c'},      {0x12, '1'}, {0x2c, '/'}, {0x30, K::tabKey}, {0x35, K::escapeKey},
        {0x7a, K::F1Key}, {-1, -1},    {0x7f, -1},  {0x0a, -1},        {1000, -1}};
    for (const auto& [platformKeyCode, keyCode] : cases)
        EXPECT_EQ(Layout::KeyCodeFromScanCode(platformKeyCode), keyCode)
            << "virtual code " << platformKeyCode;

    EXPECT_EQ(Layout::StrokeFromScanCode(0x08, 9), (KeyStroke{'c', 0x08, 9, 0}));
}

TEST(UsKeyboardLayout, EveryVirtualCodeRoundTrips)
{
    // Going there and back fails if two virtual codes yield the same key code, since the reverse
    // lookup can return only one of them. Codes without a key are skipped.
    for (int code = 0; code < 128; ++code)
    {
        const auto keyCode = Layout::KeyCodeFromScanCode(code);
        if (keyCode >= 0)
        {
            EXPECT_EQ(Layout::PlatformKeyCodeFor(keyCode), code) << "virtual code " << code;
        }
    }
}

TEST(KeyStroke, DescriptionsNameModifiersInTheirOrderThenTheKey)
{
    // The modifiers are named as ctrl, shift, option, command, whatever order the flags were
    // combined in. A key code of 0 or -1 adds no key name, so without modifiers the text is empty.
    const std::vector<std::pair<KeyStroke, juce::String>> cases = {
        {{'c', 0x08, Wire::Command, 0}, "command + C"},
        {{'c', 0x08, Wire::All, 0}, "ctrl + shift + option + command + C"},
        {{juce::KeyPress::tabKey, 0x30, Wire::Shift, 0}, "shift + tab"},
        {{juce::KeyPress::spaceKey, 0x31, 0, 0}, "spacebar"},
        {{-1, -1, Wire::Shift | Wire::Command, -1}, "shift + command"},
        {{-1, -1, Wire::Option | Wire::Ctrl, -1}, "ctrl + option"},
        {{0, -1, 0, 0}, ""},
        {{-1, -1, 0, 0}, ""}};
    for (const auto& [stroke, text] : cases)
        EXPECT_EQ(stroke.GetTextDescription(), text);
}

namespace
{
struct Press
{
    int keyCode;
    // WireModifier flags held at the moment of the press.
    int modifiers;
};
struct Modifiers
{
    // The complete set held after the change, not the one modifier that changed; 0 means all are
    // released.
    int down;
};
struct KeyState
{
    bool isDown;
    // Carries the held modifiers as well, because a modifier key may show up only through key
    // state events.
    int modifiersDown;
};
struct FocusLost
{
};
using Event = std::variant<Press, Modifiers, KeyState, FocusLost>;

struct CaptureCase
{
    const char* name;
    std::vector<Event> events;
    // The strokes expected over the whole sequence, in order; empty when nothing may be recorded.
    std::vector<KeyStroke> recorded;
};

// Replays the events and collects each stroke the capture returns. An event may complete no
// stroke, so the result can be shorter than the input.
std::vector<KeyStroke> Capture(const std::vector<Event>& events)
{
    // Made anew for each call, so held modifiers cannot leak from one case into the next.
    Vantor::KeystrokeCapture capture;
    std::vector<KeyStroke> recorded;
    for (const auto& event : events)
    {
        std::optional<KeyStroke> stroke;
        // get_if gives null unless the event holds that type, so exactly one branch runs; the
        // final else is left with FocusLost, which returns no stroke.
        if (const auto* press = std::get_if<Press>(&event))
            stroke = capture.KeyPressed(press->keyCode, press->modifiers);
        else if (const auto* modifiers = std::get_if<Modifiers>(&event))
            stroke = capture.ModifiersChanged(modifiers->down);
        else if (const auto* state = std::get_if<KeyState>(&event))
            stroke = capture.KeyStateChanged(state->isDown, state->modifiersDown);
        else
            capture.FocusLost();
        if (stroke)
            recorded.push_back(*stroke);
    }
    return recorded;
}
} // namespace

TEST(KeystrokeCapture, RecordsKeysAndModifierOnlyEntries)
{
    using K = juce::KeyPress;
    const KeyStroke shiftCommand{-1, -1, Wire::Shift | Wire::Command, -1};
    // Modifiers count as an entry of their own only if no key was pressed while they were held.
    // Shift, then shift and command, then command, then none records shift + command once, not one
    // entry per step. A press uses up the held modifiers even when its key has no virtual code, as
    // with F25 and ctrl, so their release adds nothing.
    const std::vector<CaptureCase> cases = {
        {"a plain key", {Press{'c', 0}, KeyState{true, 0}, KeyState{false, 0}}, {{'c', 0x08, 0, 0}}},
        {"command+C, then command released",
         {Modifiers{Wire::Command}, Press{'c', Wire::Command}, KeyState{true, Wire::Command},
          KeyState{false, Wire::Command}, Modifiers{0}},
         {{'c', 0x08, Wire::Command, 0}}},
        {"shift and command alone",
         {Modifiers{Wire::Shift}, Modifiers{Wire::Shift | Wire::Command}, Modifiers{Wire::Command},
          Modifiers{0}},
         {shiftCommand}},
        {"the Super key seen only as key states",
         {KeyState{true, Wire::Command}, KeyState{false, 0}},
         {{-1, -1, Wire::Command, -1}}},
        {"tab, escape and return are captured",
         {Press{K::tabKey, 0}, Press{K::escapeKey, 0}, Press{K::returnKey, Wire::Shift}},
         {{K::tabKey, 0x30, 0, 0}, {K::escapeKey, 0x35, 0, 0}, {K::returnKey, 0x24, Wire::Shift, 0}}},
        {"an unmapped key is ignored, and its modifiers are not recorded alone",
         {Modifiers{Wire::Ctrl}, Press{K::F25Key, Wire::Ctrl}, Modifiers{0}},
         {}},
        {"a second entry after the key press ended",
         {Press{'c', 0}, KeyState{false, 0}, Modifiers{Wire::Option}, Modifiers{0}},
         {{'c', 0x08, 0, 0}, {-1, -1, Wire::Option, -1}}},
        {"losing the focus forgets held modifiers", {Modifiers{Wire::Ctrl}, FocusLost{}, Modifiers{0}}, {}},
        {"unknown modifier bits are dropped", {Press{'c', 0x30 | Wire::Ctrl}}, {{'c', 0x08, Wire::Ctrl, 0}}},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(Capture(testCase.events), testCase.recorded) << testCase.name;
}
