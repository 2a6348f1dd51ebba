#include "VarnixLookAndFeel.h"

#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"
#include "FontNames.h"

VarnixLookAndFeel::VarnixLookAndFeel()
{
    using namespace VarnixGUICommon;
    const auto transparent = juce::Colours::transparentBlack;
    const auto dimmedLabelText = kSettingsLabelFontColour.withMultipliedAlpha(0.8f);

    setColour(juce::TextButton::buttonColourId, kSettingsLabelBackground);
    setColour(juce::TextButton::buttonOnColourId, kSettingsLabelBackground);
    setColour(juce::TextButton::textColourOffId, dimmedLabelText);
    setColour(juce::TextButton::textColourOnId, kSettingsLabelFontColour);
    setColour(juce::Label::textColourId, kSettingsLabelFontColour);
    setColour(juce::Label::backgroundColourId, transparent);
    setColour(juce::ComboBox::backgroundColourId, kDropDownMenuLabelBackgroundColour);
    setColour(juce::ComboBox::buttonColourId, kSettingsLabelBackground);
    setColour(juce::ComboBox::textColourId, kSettingsLabelFontColour);
    setColour(juce::ComboBox::arrowColourId, kSettingsLabelFontColour);
    setColour(juce::ComboBox::outlineColourId, kSettingsLabelFontColour);
    setColour(juce::DrawableButton::textColourId, dimmedLabelText);
    setColour(juce::DrawableButton::textColourOnId, kSettingsLabelFontColour);
    setColour(juce::DrawableButton::backgroundColourId, transparent);
    setColour(juce::DrawableButton::backgroundOnColourId, transparent);
    setColour(juce::PopupMenu::backgroundColourId, transparent);
    setColour(juce::PopupMenu::textColourId, kDropDownMenuFontColour);
    setColour(juce::ScrollBar::backgroundColourId, transparent);
    setColour(juce::ScrollBar::thumbColourId, juce::Colour(0xff565759));
    setColour(juce::ScrollBar::trackColourId, juce::Colour(0x28000000));
    setColour(juce::TextEditor::outlineColourId, transparent);
    setColour(juce::TextEditor::textColourId, kSettingsLabelFontColour);
    setColour(juce::AlertWindow::backgroundColourId, juce::Colour(0xff27292b));
    setColour(juce::AlertWindow::outlineColourId, juce::Colour(0xff464a4e));
    setColour(juce::AlertWindow::textColourId, kSettingsLabelFontColour);
}

juce::Font VarnixLookAndFeel::GetCommonMenuFont()
{
    return VantorOrvoStyleManager::GetInstance().GetFont(VantorOrvo::FontNames::RobotoRegular).withPointHeight(12.0f);
}

juce::Font VarnixLookAndFeel::getTextButtonFont(juce::TextButton&, int buttonHeight)
{
    return GetCommonMenuFont().withPointHeight(0.43f * static_cast<float>(buttonHeight));
}

juce::Font VarnixLookAndFeel::getAlertWindowTitleFont()
{
    return VantorOrvoStyleManager::GetInstance()
        .GetFont(VantorOrvo::FontNames::LatoBold)
        .withPointHeight(18.0f)
        .withExtraKerningFactor(0.03f);
}

juce::Font VarnixLookAndFeel::getAlertWindowMessageFont()
{
    return getAlertWindowTitleFont().withPointHeight(14.0f);
}

juce::Font VarnixLookAndFeel::getAlertWindowFont()
{
    return getAlertWindowTitleFont();
}

juce::Font VarnixLookAndFeel::getPopupMenuFont()
{
    return GetCommonMenuFont();
}

juce::Font VarnixLookAndFeel::getComboBoxFont(juce::ComboBox&)
{
    return GetCommonMenuFont();
}
