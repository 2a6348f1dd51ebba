#pragma once

#include <juce_core/juce_core.h>

/** Finds the processing instructions ("<?...?>") that the framework's XML reader cannot be
    trusted with, so that text from outside (a profile, the settings file) can be refused before
    the reader sees it. Inside an element, an instruction followed by anything but a tag makes the
    reader go back to the instruction and start again, for ever: a file of a few bytes stops the
    program that reads it.

    Nothing the programs write holds an instruction but the XML declaration at the start, and
    every '<' in a value they write is escaped, so refusing any other "<?" costs no file of
    theirs. */
namespace XmlInstructions
{
/** Whether the text holds "<?" anywhere past its start, where (after white space) the XML
    declaration may stand. Comments, CDATA sections and attribute values are not told apart:
    the pass is one linear search for two ASCII characters, which the UTF-8 bytes of no other
    character contain. */
bool AnyPastTheDeclaration(const juce::String& text);
} // namespace XmlInstructions
