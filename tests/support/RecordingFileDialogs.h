#pragma once

// A stand-in for the platform's file dialogs: it opens nothing, records every
// request, and lets a test answer each dialog as the user would. A dialog whose
// session was deleted (its owner went away, or replaced it) no longer answers.
// Header-only: only tests that link the interface library include it.

#include "FileDialogs.h"

#include <memory>
#include <vector>

class RecordingFileDialogs : public Vantor::FileDialogs
{
public:
    struct Dialog
    {
        Request request;
        Completion completion;
        bool open = true;
    };

    std::unique_ptr<Session> Launch(const Request& request, Completion completion) override
    {
        auto dialog = std::make_shared<Dialog>(Dialog{request, std::move(completion), true});
        m_dialogs.push_back(dialog);
        return std::make_unique<RecordedSession>(dialog);
    }

    int Count() const { return (int)m_dialogs.size(); }
    const Dialog& Last() const { return *m_dialogs.back(); }
    bool IsLastOpen() const { return !m_dialogs.empty() && m_dialogs.back()->open; }

    /** Answers the latest dialog with `chosen` (a `juce::File()` cancels). False
        when there is none or it was closed: then nothing is called. */
    bool Choose(const juce::File& chosen)
    {
        if (m_dialogs.empty() || !m_dialogs.back()->open)
            return false;
        auto dialog = m_dialogs.back();
        dialog->open = false;
        auto completion = std::move(dialog->completion);
        if (completion)
            completion(chosen);
        return true;
    }

    bool Cancel() { return Choose(juce::File()); }

private:
    class RecordedSession : public Session
    {
    public:
        explicit RecordedSession(std::shared_ptr<Dialog> dialog) : m_dialog(std::move(dialog)) {}
        ~RecordedSession() override { m_dialog->open = false; }

    private:
        std::shared_ptr<Dialog> m_dialog;
    };

    std::vector<std::shared_ptr<Dialog>> m_dialogs;
};
