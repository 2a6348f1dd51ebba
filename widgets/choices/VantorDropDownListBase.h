#pragma once

#include "VantorOrvoBaseWidget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <limits>
#include <memory>

/** A combo box bound to the core: enabled only while its input is valid, by
    default visible only while its output is valid, and with the menu
    customisation its item lists use (separators, custom first and last rows). */
class VantorDropDownListBase : public VantorOrvoBaseWidget, public juce::ComboBox
{
public:
    using RowMaker = std::function<std::unique_ptr<juce::PopupMenu::CustomComponent>()>;

    /** The base path is `path` extended by `subPathLeaf` when that is not empty.
        `commsManager` null means the process-wide one. */
    VantorDropDownListBase(const VantorOrvoVmPath& path, bool followValidity, const juce::String& subPathLeaf,
                           CommsManager* commsManager = nullptr);
    ~VantorDropDownListBase() override;

    void InputValidityChangedInternal() override;
    void OutputValidityChangedInternal() override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void focusLost(juce::Component::FocusChangeType cause) override;
    void lookAndFeelChanged() override;
    /** The text box is made again only when the look it was made with is no longer the one in
        effect: a strip's box is moved into its section, the section into the strip, and so on. */
    void parentHierarchyChanged() override;

    virtual void CustomiseMenu(bool addSeparators, RowMaker firstRowMaker, RowMaker lastRowMaker);
    virtual void OnComboBoxEmptyTextChanged(const TargetedPayload& payload);

    void SetHideWhenOutputInvalid(bool hide);

    /** The id every custom row carries; a pick of it is no pick. */
    static constexpr int kCustomRowId = -1;

    /** The item id of a value of the core (value + 1), or 0 when it has none: a combo box
        takes no id 0 (value -1), and the last int has no id after it. */
    static int ItemIdOf(juce::int64 value) noexcept
    {
        return (value + 1 > std::numeric_limits<int>::max() || value + 1 < std::numeric_limits<int>::min())
                   ? 0
                   : (int)(value + 1);
    }

protected:
    void AddFirstRow();
    void AddLastRow();

    bool m_addSeparators = false;
    RowMaker m_firstRowMaker;
    RowMaker m_lastRowMaker;
    bool m_hideWhenOutputInvalid = true;

private:
    // What the text box was made with; let go if that look is deleted.
    juce::WeakReference<juce::LookAndFeel> m_textBoxLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantorDropDownListBase)
};
