/*
 * Translates between the framework's key codes and the core's virtual key codes through two maps
 * that are filled together, once, on the first lookup. Several key codes may lead to one virtual
 * code, but a virtual code leads back to a single key code, so a round trip can turn a shifted
 * character into its plain form. Keystrokes are composed from a lookup and the modifier flags
 * given, while the command flag comes from polling the Super keys and not from the framework's
 * modifier state.
 */
#include "UsKeyboardLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

namespace Vantor::UsKeyboardLayout
{
namespace
{
// The framework's key code of a Super key is its X key symbol's low byte with
// the framework's extended-key bit (Super_L 0xffeb, Super_R 0xffec).
constexpr int kExtendedKey = 0x10000000;
constexpr int kSuperLeft = kExtendedKey | 0xeb;
constexpr int kSuperRight = kExtendedKey | 0xec;

struct Tables
{
    std::map<int, int> virtualByKeyCode;
    std::map<int, int> keyCodeByVirtual;

    /** The first key code given for a virtual code is the one it converts back to. */
    void Add(int keyCode, int virtualCode)
    {
        // The maps treat repeats differently: assignment lets the last virtual code win for a key
        // code, while emplace keeps the first key code for a virtual code. After 'a' and then 'A'
        // are added for 0x00, both find 0x00, and 0x00 finds 'a'.
        virtualByKeyCode[keyCode] = virtualCode;
        keyCodeByVirtual.emplace(virtualCode, keyCode);
    }

    /** A character key: the unshifted character, then its shifted form. */
    void AddCharacter(juce::juce_wchar plain, juce::juce_wchar shifted, int virtualCode)
    {
        // The plain character has to go in first because the reverse lookup returns the first one
        // added; swapped, 0x12 would come back as '!' instead of '1'.
        Add((int)plain, virtualCode);
        Add((int)shifted, virtualCode);
    }
};

const Tables& GetTables()
{
    // The lambda runs on the first call and its result is shared from then on; C++ guarantees one
    // initialisation of a local static even when several threads arrive together.
    static const Tables tables = []
    {
        Tables t;
        // Letters, by their position on the US ANSI keyboard.
        const std::pair<char, int> letters[] = {
            {'a', 0x00}, {'s', 0x01}, {'d', 0x02}, {'f', 0x03}, {'h', 0x04}, {'g', 0x05}, {'z', 0x06},
            {'x', 0x07}, {'c', 0x08}, {'v', 0x09}, {'b', 0x0b}, {'q', 0x0c}, {'w', 0x0d}, {'e', 0x0e},
            {'r', 0x0f}, {'y', 0x10}, {'t', 0x11}, {'o', 0x1f}, {'u', 0x20}, {'i', 0x22}, {'p', 0x23},
            {'l', 0x25}, {'j', 0x26}, {'k', 0x28}, {'n', 0x2d}, {'m', 0x2e}};
        for (const auto& [letter, code] : letters)
            t.AddCharacter((juce::juce_wchar)letter,
                           juce::CharacterFunctions::toUpperCase((juce::juce_wchar)letter), code);

        // Digits and punctuation with their shifted characters.
        const std::tuple<char, char, int> characters[] = {
            {'1', '!', 0x12}, {'2', '@', 0x13},  {'3', '#', 0x14}, {'4', '$', 0x15}, {'6', '^', 0x16},
            {'5', '%', 0x17}, {'=', '+', 0x18},  {'9', '(', 0x19}, {'7', '&', 0x1a}, {'-', '_', 0x1b},
            {'8', '*', 0x1c}, {'0', ')', 0x1d},  {']', '}', 0x1e}, {'[', '{', 0x21}, {'\'', '"', 0x27},
            {';', ':', 0x29}, {'\\', '|', 0x2a}, {',', '<', 0x2b}, {'/', '?', 0x2c}, {'.', '>', 0x2f},
            {'`', '~', 0x32}};
        for (const auto& [plain, shifted, code] : characters)
            t.AddCharacter(plain, shifted, code);

        using K = juce::KeyPress;
        t.Add(K::returnKey, 0x24);
        t.Add(K::tabKey, 0x30);
        t.Add(K::spaceKey, 0x31);
        t.Add(K::backspaceKey, 0x33);
        t.Add(K::escapeKey, 0x35);
        t.Add(K::insertKey, 0x72); // the help key sits where the insert key does
        t.Add(K::homeKey, 0x73);
        t.Add(K::pageUpKey, 0x74);
        t.Add(K::deleteKey, 0x75);
        t.Add(K::endKey, 0x77);
        t.Add(K::pageDownKey, 0x79);
        t.Add(K::leftKey, 0x7b);
        t.Add(K::rightKey, 0x7c);
        t.Add(K::downKey, 0x7d);
        t.Add(K::upKey, 0x7e);

        const std::pair<int, int> functionKeys[] = {
            {K::F1Key, 0x7a},  {K::F2Key, 0x78},  {K::F3Key, 0x63},  {K::F4Key, 0x76},  {K::F5Key, 0x60},
            {K::F6Key, 0x61},  {K::F7Key, 0x62},  {K::F8Key, 0x64},  {K::F9Key, 0x65},  {K::F10Key, 0x6d},
            {K::F11Key, 0x67}, {K::F12Key, 0x6f}, {K::F13Key, 0x69}, {K::F14Key, 0x6b}, {K::F15Key, 0x71},
            {K::F16Key, 0x6a}, {K::F17Key, 0x40}, {K::F18Key, 0x4f}, {K::F19Key, 0x50}, {K::F20Key, 0x5a}};
        for (const auto& [keyCode, code] : functionKeys)
            t.Add(keyCode, code);
        return t;
    }();
    return tables;
}
} // namespace

int PlatformKeyCodeFor(int keyCode)
{
    const auto& table = GetTables().virtualByKeyCode;
    const auto found = table.find(keyCode);
    // A miss is -1 and not 0, because 0 is a real virtual code here, that of the letter A.
    return found == table.end() ? -1 : found->second;
}

int KeyCodeFromScanCode(int platformKeyCode)
{
    const auto& table = GetTables().keyCodeByVirtual;
    const auto found = table.find(platformKeyCode);
    return found == table.end() ? -1 : found->second;
}

KeyStroke StrokeFromScanCode(int platformKeyCode, int modifiers)
{
    // An unknown virtual code is not rejected: the stroke then carries key code -1 beside the
    // platform code as given.
    return {KeyCodeFromScanCode(platformKeyCode), platformKeyCode, modifiers, 0};
}

bool IsCommandKeyDown()
{
    // This asks for the key state at the moment of the call, so the answer can differ from the
    // state when an event now being handled was created.
    return juce::KeyPress::isKeyCurrentlyDown(kSuperLeft) || juce::KeyPress::isKeyCurrentlyDown(kSuperRight);
}

int WireModifiersOf(const juce::ModifierKeys& modifiers)
{
    int flags = 0;
    if (modifiers.isShiftDown())
        flags |= WireModifier::Shift;
    if (modifiers.isCtrlDown())
        flags |= WireModifier::Ctrl;
    if (modifiers.isAltDown())
        flags |= WireModifier::Option;
    // The three flags above come from the argument, this one from the live keyboard, so the result
    // mixes two sources and should be taken while the event is being handled.
    if (IsCommandKeyDown())
        flags |= WireModifier::Command;
    return flags;
}

void StartCapturingSystemKey(juce::Component&) {}

void StopCapturingSystemKey(juce::Component&) {}
} // namespace Vantor::UsKeyboardLayout
