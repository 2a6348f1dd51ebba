#pragma once

#include "ContentContainer.h"
#include "Dialog.h"
#include "SolidButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

/** The modal popup over a page: a transparent cover holding a framed, titled
    dialog with the caller's content and optional action buttons. It opens when
    its shown value turns true; a click beside the panel, the close cross or
    Escape close it. The bound widgets in its content subscribe with the popup. */
class VantorPopupWithContent : public VantorOrvo::ContentContainer,
                               public juce::Value::Listener,
                               public juce::ComponentListener
{
public:
    VantorPopupWithContent(int width, int height, std::unique_ptr<juce::Component> content,
                           const juce::String& title, juce::Colour contentBackground,
                           juce::Colour contentOutline, const juce::Font& titleFont);
    ~VantorPopupWithContent() override;

    void AddActionButton(const juce::String& text, std::function<void()> action);
    void ResizePopupForContentSize(int width, int height);
    void ClosePopup();

    void RegisterChildren() const override;
    void DeregisterChildren() const override;

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics&) override {}
    void resized() override;
    /** The popup covers its host, whose size follows the window's. */
    void parentSizeChanged() override;
    void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;
    void valueChanged(juce::Value& value) override;

    /** Called by the popup manager when it places the popup in a popup parent. */
    void SetTrackedComponent(juce::Component* tracked);
    juce::Component* GetTrackedComponent() const noexcept { return m_trackedComponent; }

    /** Makes the shown value refer to `source`, the dialog's copy of it too, so
        the popup opens and closes with `source` and closing it sets `source`
        false. The popup takes on the source's current state at once. (Referring
        `m_shown` itself elsewhere would leave the dialog on the old value.) */
    void ReferShownValueTo(const juce::Value& source);

    juce::Value m_shown{false};

    Vantor::Dialog& GetDialog() noexcept { return m_dialog; }
    juce::Component* GetContent() const noexcept { return m_content.get(); }
    juce::TextButton* GetActionButton(int index) const noexcept { return m_actionButtons[index]; }
    int GetNumActionButtons() const noexcept { return m_actionButtons.size(); }
    bool IsRegistered() const noexcept { return m_registered; }
    void SetRegistered(bool registered) noexcept { m_registered = registered; }

private:
    void FitDialog();

    juce::FlexBox m_buttonRow;
    int m_contentWidth;
    int m_contentHeight;
    juce::Font m_titleFont;
    SolidButtonLookAndFeel m_buttonLook{false, false};
    juce::OwnedArray<juce::TextButton> m_actionButtons;
    Vantor::Dialog m_dialog;
    bool m_registered = false;
    std::unique_ptr<juce::Component> m_content;
    juce::Component* m_trackedComponent = nullptr;
    int m_buttonHeight = 21;
    int m_buttonBottomMargin = 17;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantorPopupWithContent)
};
