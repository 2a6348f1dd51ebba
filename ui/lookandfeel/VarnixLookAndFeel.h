#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The application-wide look of the client: a dark, flat style with
    translucent white text, rounded corners and the embedded fonts of the style
    manager. The main window installs one as the desktop's default look, so
    buttons, labels, combo boxes and their menus, text editors, scroll bars,
    alert windows, corner resizers and document windows without a look of their
    own draw through it. Most of the other looks derive from it. */
class VarnixLookAndFeel : public juce::LookAndFeel_V4
{
public:
    VarnixLookAndFeel();
    ~VarnixLookAndFeel() override = default;

    /** "robotoregular" at point height 12: menus, combo boxes, window titles. */
    static juce::Font GetCommonMenuFont();

    /** A caption laid out whole in `area`: on one line in `font` where it fits, exactly as the
        framework's drawText lays it out; else narrowed, down to four fifths of its width, with
        the font a point smaller at a time where that is not enough, so that no letter is cut. */
    static juce::GlyphArrangement FitCaption(const juce::String& text, const juce::Font& font,
                                             juce::Rectangle<float> area, juce::Justification justification);

    void drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                       bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                       bool isMouseDown) override;
    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    juce::AlertWindow* createAlertWindow(const juce::String& title, const juce::String& message,
                                         const juce::String& button1, const juce::String& button2,
                                         const juce::String& button3, juce::MessageBoxIconType iconType,
                                         int numButtons, juce::Component* associatedComponent) override;
    void drawAlertBox(juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                      juce::TextLayout& textLayout) override;
    int getAlertWindowButtonHeight() override { return 30; }
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;
    void fillTextEditorBackground(juce::Graphics& g, int width, int height,
                                  juce::TextEditor& editor) override;
    void drawTextEditorOutline(juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                           const juce::String& text, const juce::String& shortcutKeyText,
                           const juce::Drawable* icon, const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                   int& idealWidth, int& idealHeight) override;
    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu(juce::ComboBox& box, juce::Label& label) override;
    /** A menu shown for a component of a window opens inside that window (see InWindowMenuParent). */
    juce::Component* getParentComponentForMenuOptions(const juce::PopupMenu::Options& options) override;
    /** The component a menu for `options` is opened in, so that it is one of the window's
        components rather than a window of its own: the window of the component it is shown for,
        or, when that component is drawn at another scale than its window (a zoomed mixer), a
        layer over the window drawn at the component's scale, there while menus show in it. Null
        (a window of its own) when the options give no such component or that component is not
        in a window. */
    static juce::Component* InWindowMenuParent(const juce::PopupMenu::Options& options);
    void drawLabel(juce::Graphics& g, juce::Label& label) override;
    void drawCornerResizer(juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging) override;
    void drawDocumentWindowTitleBar(juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                    int titleSpaceX, int titleSpaceW, const juce::Image* icon,
                                    bool drawTitleTextOnLeft) override;
    juce::Button* createDocumentWindowButton(int buttonType) override;
    /** Pictures stored at a multiple of the button's image area are drawn from the shared copy
        at that size. */
    void drawImageButton(juce::Graphics& g, juce::Image* image, int imageX, int imageY, int imageW,
                         int imageH, const juce::Colour& overlayColour, float imageOpacity,
                         juce::ImageButton& button) override;

    /** Draws a combo box's drop-down triangle in the shape `m_triangleStyle`
        names: `sizeRatio` is the triangle's size against the box height,
        `widthRatio` its width against that size and `marginRatio` the gap to the
        right edge against the box height. Derived looks call it from their own
        combo-box drawing with their own ratios. */
    virtual void DrawTriangleForComboBox(juce::Graphics& g, juce::ComboBox& box, float sizeRatio,
                                         float widthRatio, float marginRatio);

    /** The triangle's corners in box coordinates, for a box of the given size. */
    juce::Path GetComboBoxTriangle(float width, float height, float sizeRatio, float widthRatio,
                                   float marginRatio) const;

    float m_cornerSize = 4.0f;
    float m_triangleInset = 3.0f;
    /** 0: centred, pointing down; 1: centred, pointing up; 2: a right angle in
        the top-right corner; 3: a right angle in the bottom-right corner. */
    int m_triangleStyle = 0;

protected:
    /** The label's text as drawn: its own, or the placeholder of a label that has one. */
    static juce::String GetDisplayedLabelText(juce::Label& label, bool allowPlaceholder);
    /** Draws `text` fitted into `area` in the current font: at most `maximumLines` lines, each
        squeezed to the width down to `minimumHorizontalScale`, also where the text breaks its
        own lines. */
    static void DrawFittedLines(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                                juce::Justification justification, int maximumLines,
                                float minimumHorizontalScale);
    /** Draws the label's text fitted into its border, in the text colour times `alpha`. */
    void DrawLabelText(juce::Graphics& g, juce::Label& label, float alpha, bool allowPlaceholder);
    /** The sub-menu arrow of a menu item, taken off the right of `area`. */
    void DrawSubMenuArrow(juce::Graphics& g, juce::Rectangle<int>& area);
    /** A menu item's shortcut text, smaller and right-aligned in `area`. */
    static void DrawShortcutText(juce::Graphics& g, const juce::Font& font, const juce::String& shortcut,
                                 juce::Rectangle<int> area);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VarnixLookAndFeel)
};
