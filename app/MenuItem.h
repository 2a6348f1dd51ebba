#pragma once

#include "ContentIdHelpers.h"
#include "DrawableButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** One button of the page menu: an icon above a short text. A left click
    selects its page; the button is drawn selected exactly while the page value
    holds its page (it never toggles itself). */
class MenuItem : public VantorOrvo::DrawableButton, public juce::Value::Listener
{
public:
    MenuItem(const juce::Value& pageValue, ContentIdHelpers::PageId page, const juce::Drawable& icon,
             const juce::Font& font);
    ~MenuItem() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void valueChanged(juce::Value& value) override;

    ContentIdHelpers::PageId GetPage() const noexcept { return m_page; }
    /** "Home", "Setup", "Talon", "Spire", "Mix", "Brisa", "Mistral"; empty otherwise. */
    static juce::String TextFor(ContentIdHelpers::PageId page);

protected:
    /** Rebuilds the icon images from the icon in the current text colours. */
    void UpdateIconImages();

    juce::Value m_pageValue;
    ContentIdHelpers::PageId m_page;
    std::unique_ptr<juce::Drawable> m_icon;

private:
    bool IsSelected() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MenuItem)
};
