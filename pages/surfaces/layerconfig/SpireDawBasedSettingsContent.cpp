/*
 * Describes the four key groups of a single unit in a Spec and hands it to the base class, which
 * gets nothing else particular to this surface. SpireSpec() runs anew for each object, before the
 * base is constructed.
 */
#include "SpireDawBasedSettingsContent.h"

#include "LayerConfigConstants.h"
#include "SpireGUIConstants.h"

namespace
{
DawBasedSettingsContent::Spec SpireSpec()
{
    using namespace SpireGUIConstants;
    DawBasedSettingsContent::Spec spec;
    spec.maxUnits = 1;
    spec.widthFromParent = true;
    // The fields go by position: node, keys per unit, first key, title, names, colour,
    // Factory/User switch, encoder validity, user banks. Titles are picked by type, so index 3
    // gives SECONDARY TRANSPORT and 7 gives SCRUB.
    spec.groups = {{"UserKeys", 4, 0, c_keyNamesByType[0], {}, true, {}, false, true},
                   {"SecondaryTransportKeys",
                    6,
                    0,
                    c_keyNamesByType[3],
                    c_secTransportIndexToKeyNameFn,
                    true,
                    {},
                    false,
                    false},
                   {"ScrubShuttleSoftKeys", 2, 0, c_keyNamesByType[7], c_scrubIndexToKeyNameFn, false,
                    "ScrubShuttleSoftKeysSelected", false, false},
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

SpireDawBasedSettingsContent::SpireDawBasedSettingsContent(const VantorOrvoVmPath& path,
                                                           const juce::String& deviceCountPath,
                                                           const VantorOrvo::PageContext& context)
    : DawBasedSettingsContent(path, deviceCountPath, SpireSpec(), context)
{
}
