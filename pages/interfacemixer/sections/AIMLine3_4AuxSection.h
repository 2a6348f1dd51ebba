#pragma once

#include "AIMAuxSection.h"

/** The send of an input strip to the LINE 3-4 pair. */
class AIMLine3_4AuxSection : public AIMAuxSection
{
public:
    using AIMAuxSection::AIMAuxSection;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMLine3_4AuxSection)
};
