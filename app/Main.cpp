// The program entry: the framework's standard application entry runs the
// client's application object until the message loop ends.
#include "VarnixGUIApplication.h"

START_JUCE_APPLICATION(VarnixGUIApplication)
