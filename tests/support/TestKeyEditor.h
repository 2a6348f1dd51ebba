#pragma once

// The key editor that the shell lends to surface pages, built on the test's comms manager. A test
// that builds pages holds one, declared right after its comms manager so that the editor goes
// before the manager it listens to, and lends it through the page context it builds them with.

#include "CommandSelectionViewContainer.h"
#include "TestPageContext.h"

#include <memory>

struct TestKeyEditor
{
    explicit TestKeyEditor(VantorOrvoCommsManager& comms)
        : editor(std::make_unique<CommandSelectionViewContainer>(comms, TestPageContext::Styles()))
    {
    }

    /** `context` with this editor lent to it. */
    VantorOrvo::PageContext Lend(VantorOrvo::PageContext context) const
    {
        context.keyEditor = editor.get();
        return context;
    }

    CommandSelectionViewContainer& operator*() const { return *editor; }
    CommandSelectionViewContainer* operator->() const { return editor.get(); }

    /** The editor outlives pages, as the shell's does; a test that counts what is left deletes it
        after the pages. */
    std::unique_ptr<CommandSelectionViewContainer> editor;
};
