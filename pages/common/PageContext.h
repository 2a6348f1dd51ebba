#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "FileDialogs.h"
#include "LinkOpener.h"
#include "MessageBoxes.h"

class CommandSelectionViewContainer;
class VantorOrvoCommsManager;
class VantorOrvoStyleManager;

namespace VantorOrvo
{
/** The link state the shell shows: the root component keeps it in a value that
    the home page follows. */
enum ConnectionStatus : int
{
    NotYetConnected = 0,
    Authorised = 1,
    ConnectionLost = 2
};

/** What the shell lends every page it builds. Pages reach the comms manager,
    the fonts, the connection status, the page value, the parent of their popovers, the
    application's settings, the file dialogs, the message boxes, the browser and
    the key editor through this, never through a process-wide accessor, and hand
    them on to what they build (the comms manager to every widget); nothing here
    is owned by the page. */
struct PageContext
{
    VantorOrvoCommsManager& commsManager;
    VantorOrvoStyleManager& styleManager;

    /** Refers to the root component's connection status (a `ConnectionStatus`). */
    juce::Value connectionStatus;

    /** The root component: the parent of popovers that must float above the
        page and its options panel. Null where a page is built without a window. */
    juce::Component* popoverParent = nullptr;

    /** The application's settings file; null when it could not be opened. */
    juce::PropertiesFile* settings = nullptr;

    /** The save and open dialogs; tests lend a recorder. Never null. */
    Vantor::FileDialogs* fileDialogs = &Vantor::FileDialogs::System();

    /** The default browser; tests lend a recorder. */
    Vantor::LinkOpener* linkOpener = &Vantor::LinkOpener::System();

    /** The message boxes; tests lend a recorder. Never null. */
    Vantor::MessageBoxes* messageBoxes = &Vantor::MessageBoxes::Framework();

    /** The one key editor of the process, which the surface pages point at
        their keys and lay over the whole window; the shell owns it and it
        outlives every page. Null where no editor is lent: keys then open none. */
    CommandSelectionViewContainer* keyEditor = nullptr;

    /** Zooms the root component's zoom layer (the plug-in mixer's zoom) by a
        factor above 0. Empty where a page is built without the root component. */
    std::function<void(float)> setRootZoom{};

    /** Refers to the page view's page value (a `ContentIdHelpers::PageId`):
        setting it switches pages on a later message. A page built without a
        page view gets a value of its own. */
    juce::Value pageValue{juce::var()};
};
} // namespace VantorOrvo
