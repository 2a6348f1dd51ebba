#include "FileDialogs.h"

namespace Vantor
{
namespace
{
/** Owns the framework's chooser: deleting the chooser closes its dialog and
    drops its callback, which is what makes the session safe to delete. */
class ChooserSession : public FileDialogs::Session
{
public:
    ChooserSession(const FileDialogs::Request& request, FileDialogs::Completion completion)
        : m_chooser(request.title, request.startingPoint, request.patterns),
          m_completion(std::move(completion))
    {
        int flags = juce::FileBrowserComponent::canSelectFiles;
        if (request.mode == FileDialogs::Mode::save)
            flags |= juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::warnAboutOverwriting;
        else
            flags |= juce::FileBrowserComponent::openMode;

        m_chooser.launchAsync(flags,
                              [this](const juce::FileChooser& chooser)
                              {
                                  // The completion may delete this session: take what it
                                  // needs first and touch no member afterwards.
                                  auto done = std::move(m_completion);
                                  const auto chosen = chooser.getResult();
                                  if (done)
                                      done(chosen);
                              });
    }

private:
    juce::FileChooser m_chooser;
    FileDialogs::Completion m_completion;
};
} // namespace

void FileDialogs::Show(std::unique_ptr<Session>& slot, const Request& request, Completion completion)
{
    // The old dialog closes before the new one opens: one at a time per caller.
    slot.reset();
    slot = Launch(request, std::move(completion));
}

std::unique_ptr<FileDialogs::Session> FileDialogs::Launch(const Request& request, Completion completion)
{
    return std::make_unique<ChooserSession>(request, std::move(completion));
}

FileDialogs& FileDialogs::System()
{
    static FileDialogs dialogs;
    return dialogs;
}
} // namespace Vantor
