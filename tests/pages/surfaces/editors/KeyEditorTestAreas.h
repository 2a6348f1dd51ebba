#pragma once

#include "DeckUserKeyArea.h"
#include "RecordingCommsManager.h"
#include "TestPageContext.h"
#include "TooltipManager.h"

/** Two key areas for the key editor's tests: unit 1 of the soft keys and unit 2
    of the secondary transport keys, three keys each. */
class KeyEditorTestAreas
{
public:
    explicit KeyEditorTestAreas(RecordingCommsManager& comms)
        : m_softKeys("DataRoot.TalonPage.UserKeys[0]", m_tooltips, 1, 3, "SOFT KEYS", {}, false, 0,
                     TestPageContext::Make(comms)),
          m_transport("DataRoot.TalonPage.SecondaryTransportKeys[1]", m_tooltips, 2, 3,
                      "SECONDARY\nTRANSPORT", {}, false, 0, TestPageContext::Make(comms))
    {
    }

    /** Key `index` of area 0 (soft keys) or 1 (secondary transport). */
    DeckCustomisableKey* Key(int area, int index) const
    {
        return (area == 0 ? m_softKeys : m_transport).GetKeys()[index];
    }

private:
    Vantor::TooltipManager m_tooltips;
    DeckUserKeyArea m_softKeys;
    DeckUserKeyArea m_transport;
};
