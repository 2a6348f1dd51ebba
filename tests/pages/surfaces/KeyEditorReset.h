#pragma once

// A surface page creates the process-wide key editor on the test's comms manager; a test that
// builds pages holds one of these, declared right after its comms manager, so the editor goes
// before the manager it listens to.

#include "CommandSelectionViewContainer.h"

struct KeyEditorReset
{
    KeyEditorReset() = default;
    ~KeyEditorReset() { CommandSelectionViewContainer::deleteInstance(); }
    KeyEditorReset(const KeyEditorReset&) = delete;
    KeyEditorReset& operator=(const KeyEditorReset&) = delete;
};
