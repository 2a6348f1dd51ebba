/*
 * Turns "-p" tokens of the command line into page selections: `Apply` cuts the line into tokens,
 * looks each code up through `PageForCode` and calls back at once, in command-line order.
 */
#include "CommandLinePageOption.h"

#include "LogText.h"

namespace CommandLinePageOption
{
ContentIdHelpers::PageId PageForCode(const juce::String& code)
{
    struct Entry
    {
        const char* code;
        ContentIdHelpers::PageId page;
    };
    static constexpr Entry entries[] = {
        {"hom", ContentIdHelpers::Home},
        {"con", ContentIdHelpers::ControlSetup},
        {"talon", ContentIdHelpers::TalonLayerConfig},
        {"spire", ContentIdHelpers::SpireLayerConfig},
        {"mix", ContentIdHelpers::PluginMixer},
        {"brisa", ContentIdHelpers::BrisaMixer},
        {"mistral", ContentIdHelpers::MistralMixer},
    };

    for (const auto& entry : entries)
        if (code == entry.code)
            return entry.page;
    return ContentIdHelpers::None;
}

void Apply(const juce::String& commandLine, const std::function<void(ContentIdHelpers::PageId)>& selectPage)
{
    juce::StringArray tokens;
    tokens.addTokens(commandLine, " \n\r\t", {});

    for (const auto& token : tokens)
    {
        if (!token.startsWith("-p"))
            continue;

        // The third character is skipped whatever it is ("-p=mix", "-p:mix").
        const auto code = token.substring(3);
        // Skipping three characters means "-p=mix" yields "mix", while "-pmix" yields "ix" and a
        // bare "-p" an empty code; neither is in the table, so both are logged.
        const auto page = PageForCode(code);
        if (page != ContentIdHelpers::None)
        {
            // Without a callback a known code is dropped silently; it is not logged as unexpected.
            if (selectPage)
                selectPage(page);
        }
        else
        {
            juce::Logger::writeToLog("Unexpected command line arguments - " + LogText::Escape(commandLine));
        }
    }
}
} // namespace CommandLinePageOption
