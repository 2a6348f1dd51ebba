#pragma once

#include "ClientValueResponder.h"
#include "CoreLog.h"
#include "StudioModel.h"

#include <vector>

namespace VantorOrvoCore
{

/** Writes the open-source licence archive where a client asks: the about popup sends a full
    path to its "SaveLicenceZipTo" leaf. Only an absolute path whose folder exists and that is not
    a folder itself is written; the archive goes to a temporary file first and replaces the target
    only when complete, so a failure leaves an earlier file as it was. On success the popup's
    "DefaultLicenceZipSaveLocation" moves to the chosen folder; failures are logged. The default
    location starts at the user's home folder.

    Configured by a list of the studio data naming each popup node:

        "licenceArchives": [ "DataRoot.HomePage.AboutPopup" ] */
class LicenceArchiveWriter : public ClientValueResponder
{
public:
    LicenceArchiveWriter(StudioModel& studio, CoreLog& log);

    bool TakeClientValue(const juce::String& path, const juce::var& value,
                         juce::StringArray& changedPaths) override;

    /** Writes the archive to `target`; fails with a reason. */
    static juce::Result WriteArchive(const juce::File& target);

private:
    StudioModel& m_studio;
    CoreLog& m_log;
    juce::StringArray m_nodes;
};

} // namespace VantorOrvoCore
