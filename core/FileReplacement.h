#pragma once

#include <juce_core/juce_core.h>

namespace VantorOrvoCore
{

/** Writes a file at a path a client named: into a temporary file beside the target first, which
    then replaces the target in one step, so that a failed write leaves an earlier file as it
    was. The core writes with its own rights, so it never replaces a file (or a link) that another
    user owns, and a replaced file keeps its mode; a final symbolic link is replaced, never
    followed.

        FileReplacement replacement(target);
        if (auto result = replacement.Check(); result.failed()) ...
        write to replacement.GetTemporaryFile() ...
        if (auto result = replacement.Commit(); result.failed()) ...
*/
class FileReplacement
{
public:
    explicit FileReplacement(const juce::File& target);

    /** Fails when the target may not be replaced. */
    juce::Result Check() const;
    juce::File GetTemporaryFile() const { return m_temporary.getFile(); }
    /** Checks again, gives the written file the target's mode and moves it over the target. */
    juce::Result Commit();

private:
    juce::File m_target;
    juce::TemporaryFile m_temporary;
};

} // namespace VantorOrvoCore
