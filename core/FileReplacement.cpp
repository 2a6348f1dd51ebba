/*
 * Replaces a target file through a juce::TemporaryFile, with an ownership check before the write
 * and again in Commit, since the target may have changed while the caller was writing.
 */
#include "FileReplacement.h"

#include <sys/stat.h>
#include <unistd.h>

namespace VantorOrvoCore
{

FileReplacement::FileReplacement(const juce::File& target) : m_target(target), m_temporary(target) {}

juce::Result FileReplacement::Check() const
{
    struct stat existing
    {
    };
    // lstat looks at a final link itself, so the owner compared is the link's and not that of the
    // file it points to.
    if (lstat(m_target.getFullPathName().toRawUTF8(), &existing) != 0)
        return juce::Result::ok();
    if (existing.st_uid != geteuid())
        return juce::Result::fail(m_target.getFullPathName() + " belongs to another user");
    return juce::Result::ok();
}

juce::Result FileReplacement::Commit()
{
    if (auto result = Check(); result.failed())
        return result;

    struct stat existing
    {
    };
    // The mode is set before the move, so that the new file does not appear at the target with a
    // different one. Only a regular file's mode is taken over.
    if (lstat(m_target.getFullPathName().toRawUTF8(), &existing) == 0 && S_ISREG(existing.st_mode) &&
        chmod(GetTemporaryFile().getFullPathName().toRawUTF8(), existing.st_mode & 07777) != 0)
        return juce::Result::fail("cannot give the new file the mode of " + m_target.getFullPathName());

    if (!m_temporary.overwriteTargetFileWithTemporary())
        return juce::Result::fail("cannot replace " + m_target.getFullPathName());
    return juce::Result::ok();
}

} // namespace VantorOrvoCore
