/*
 * A drop-down for string lists held by the core, with two ways to say where they are: list and
 * selection below one common path, or each below a path of its own.
 */
#pragma once

#include "VantorDropDownListBase.h"

/** Items from a string array property, the selection as a 0-based index property. */
class VantorDropDownStringList : public VantorDropDownListBase
{
public:
    VantorDropDownStringList(const VantorOrvoVmPath& path, bool followValidity = true,
                             const juce::String& subPathLeaf = {},
                             const juce::String& listLeaf = "ItemString",
                             const juce::String& selectionLeaf = "SelectedIndexValue",
                             CommsManager* commsManager = nullptr);
    /* Here `path` serves only as the base path, with no sub path leaf. */
    VantorDropDownStringList(const VantorOrvoVmPath& path, bool followValidity,
                             const VantorOrvoVmPath& listPath, const juce::String& listLeaf,
                             const VantorOrvoVmPath& selectionPath, const juce::String& selectionLeaf,
                             CommsManager* commsManager = nullptr);
    ~VantorDropDownStringList() override;

    /* The bindings and onChange call these handlers virtually, so an override in a subclass takes
       over without binding again. */
    virtual void OnDropDownListContentsChanged(const TargetedPayload& payload);
    virtual void OnDropDownSelectionChanged(const TargetedPayload& payload);
    virtual void OnLocalSelectionValueChanged();
    virtual void OnSourceConnectionStateChanged(const TargetedPayload& payload);

    /* The full path with its leaf, fixed at construction. */
    juce::String m_selectionPath;
    /* Both colours are fully transparent until set, so give them values before
       OnSourceConnectionStateChanged is put to use. */
    juce::Colour m_colourWhenSourceTrue{0x00000000};
    juce::Colour m_colourWhenSourceFalse{0x00000000};
};
