#pragma once

#include <juce_core/juce_core.h>

/** Starts the core executable from beside the client's own executable.

    The arguments are passed as a vector, never through a shell. Tests
    substitute a recorder.
*/
class CoreLauncher
{
public:
    virtual ~CoreLauncher() = default;

    /** Where the core executable is looked for: the sibling "VantorOrvoCore"
        of the running executable. */
    virtual juce::File GetCoreExecutable() const;

    /** Starts `executable` with `arguments` and does not wait for it; true when
        the process was started. */
    virtual bool Start(const juce::File& executable, const juce::StringArray& arguments);

    /** The shared launcher that starts real processes. */
    static CoreLauncher& System();
};
