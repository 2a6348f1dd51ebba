#include "KeystrokeCapture.h"

#include "UsKeyboardLayout.h"

namespace Vantor
{
std::optional<KeyStroke> KeystrokeCapture::KeyPressed(int keyCode, int modifiers)
{
    // Set even for a key that cannot be recorded, so that releasing the
    // modifiers held with it does not record them alone instead.
    m_keyPressed = true;

    const auto platformKeyCode = UsKeyboardLayout::PlatformKeyCodeFor(keyCode);
    if (keyCode <= 0 || platformKeyCode < 0)
        return std::nullopt;
    return KeyStroke{keyCode, platformKeyCode, modifiers & WireModifier::All, 0};
}

std::optional<KeyStroke> KeystrokeCapture::ModifiersChanged(int modifiersDown)
{
    modifiersDown &= WireModifier::All;
    if (modifiersDown != 0)
    {
        m_held |= modifiersDown;
        return std::nullopt;
    }
    if (m_held == 0)
        return std::nullopt;

    std::optional<KeyStroke> stroke;
    if (!m_keyPressed)
        stroke = KeyStroke{-1, -1, m_held, (juce::juce_wchar)-1};
    m_held = 0;
    m_keyPressed = false;
    return stroke;
}

std::optional<KeyStroke> KeystrokeCapture::KeyStateChanged(bool isKeyDown, int modifiersDown)
{
    auto stroke = ModifiersChanged(modifiersDown);
    if (!isKeyDown && (modifiersDown & WireModifier::All) == 0)
        m_keyPressed = false;
    return stroke;
}

void KeystrokeCapture::FocusLost()
{
    m_held = 0;
    m_keyPressed = false;
}
} // namespace Vantor
