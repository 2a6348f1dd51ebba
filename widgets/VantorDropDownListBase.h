#pragma once

#include "VantorOrvoBaseWidget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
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

    virtual void CustomiseMenu(bool addSeparators, RowMaker firstRowMaker, RowMaker lastRowMaker);
    virtual void OnComboBoxEmptyTextChanged(const TargetedPayload& payload);

    void SetHideWhenOutputInvalid(bool hide);

    /** The id every custom row carries; a pick of it is no pick. */
    static constexpr int kCustomRowId = -1;

protected:
    void AddFirstRow();
    void AddLastRow();

    bool m_addSeparators = false;
    RowMaker m_firstRowMaker;
    RowMaker m_lastRowMaker;
    bool m_hideWhenOutputInvalid = true;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantorDropDownListBase)
};

/** Two fixed items for a switch: the selection follows "BoolLedState" and a pick
    sends "SendOn" or "SendOff". */
class VantorBoolDropDown : public VantorDropDownListBase
{
public:
    VantorBoolDropDown(const VantorOrvoVmPath& path, const juce::String& offText, const juce::String& onText,
                       bool followValidity, const juce::String& subPathLeaf = {},
                       CommsManager* commsManager = nullptr);
    ~VantorBoolDropDown() override;

    void OnBoolLedStateChanged(const TargetedPayload& payload);

    juce::String m_offText;
    juce::String m_onText;
    int m_offItemId = 1;
    int m_onItemId = 2;

private:
    void OnPick();
};

/** Items from a string array property, the selection as a 0-based index property. */
class VantorDropDownStringList : public VantorDropDownListBase
{
public:
    VantorDropDownStringList(const VantorOrvoVmPath& path, bool followValidity = true,
                             const juce::String& subPathLeaf = {},
                             const juce::String& listLeaf = "ItemString",
                             const juce::String& selectionLeaf = "SelectedIndexValue",
                             CommsManager* commsManager = nullptr);
    VantorDropDownStringList(const VantorOrvoVmPath& path, bool followValidity,
                             const VantorOrvoVmPath& listPath, const juce::String& listLeaf,
                             const VantorOrvoVmPath& selectionPath, const juce::String& selectionLeaf,
                             CommsManager* commsManager = nullptr);
    ~VantorDropDownStringList() override;

    virtual void OnDropDownListContentsChanged(const TargetedPayload& payload);
    virtual void OnDropDownSelectionChanged(const TargetedPayload& payload);
    virtual void OnLocalSelectionValueChanged();
    virtual void OnSourceConnectionStateChanged(const TargetedPayload& payload);

    juce::String m_selectionPath;
    juce::Colour m_colourWhenSourceTrue{0x00000000};
    juce::Colour m_colourWhenSourceFalse{0x00000000};
};
