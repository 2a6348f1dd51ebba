#include "TalonDawBasedSettingsContent.h"

#include "LayerConfigConstants.h"
#include "TalonGUIConstants.h"

namespace
{
DawBasedSettingsContent::Spec TalonSpec()
{
    using namespace TalonGUIConstants;
    DawBasedSettingsContent::Spec spec;
    spec.maxUnits = TalonDawBasedSettingsContent::kMaxUnits;
    spec.encoderValidityPath = "RightTileSoftKeys[0].CustomKeys[2].FunctionalitySelection.OutputValid";
    // Pan and shift are keys 0 and 1 of a unit's right tile, the nudge keys 2 and 3.
    // Each: node, keys per unit, first key, title, names, colour, Factory/User switch, follows the
    // channel encoder validity, has the user banks.
    spec.groups = {
        {"UserKeys", 8, 0, c_keyNamesByType[0], {}, true, {}, false, true},
        {"ViewKeys", 3, 0, c_keyNamesByType[1], {}, true, {}, false, false},
        {"SendPluginKeys", 13, 0, c_keyNamesByType[4], c_sendPluginIndexToKeyNameFn, true,
         "SendPluginSoftKeysSelected", false, false},
        {"AutomationSoftKeys", 6, 0, c_keyNamesByType[5], c_automationIndexToKeyNameFn, true,
         "AutomationSoftKeysSelected", false, false},
        {"RightTileSoftKeys", 2, 0, c_keyNamesByType[6], c_panShiftIndexToKeyNameFn, true,
         "RightTileSoftKeysSelected", false, false},
        {"RightTileSoftKeys", 2, 2, c_keyNamesByType[7], c_nudgeIndexToKeyNameFn, false, {}, true, false},
        {"FootSwitchKeys",
         2,
         0,
         c_keyNamesByType[2],
         LayerConfigConstants::c_footSwitchesIndexToKeyNameFn,
         false,
         {},
         false,
         false}};
    return spec;
}
} // namespace

TalonDawBasedSettingsContent::TalonDawBasedSettingsContent(const VantorOrvoVmPath& path,
                                                           const juce::String& deviceCountPath,
                                                           const VantorOrvo::PageContext& context)
    : DawBasedSettingsContent(path, deviceCountPath, TalonSpec(), context)
{
}
