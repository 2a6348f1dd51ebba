#pragma once

#include "ContentIdHelpers.h"

#include <juce_core/juce_core.h>

#include <functional>

/** The "-p" option of the command line, which chooses the first page by a short
    code ("hom", "con", "talon", "spire", "mix", "brisa", "mistral"). */
namespace CommandLinePageOption
{
/** The page of a code, compared exactly; `None` when no page has that code. */
ContentIdHelpers::PageId PageForCode(const juce::String& code);

/** Splits the command line at spaces, newlines, carriage returns and tabs
    (quotes mean nothing) and, for every token that begins with "-p", reads the
    code from the token's fourth character on. A known code is handed to
    `selectPage`; an unknown one logs "Unexpected command line arguments - "
    and the whole command line. Every token is processed, so the last valid
    option wins. */
void Apply(const juce::String& commandLine, const std::function<void(ContentIdHelpers::PageId)>& selectPage);
} // namespace CommandLinePageOption
