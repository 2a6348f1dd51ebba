// Entry point of the stand-in core: a headless program that runs JUCE's message loop and serves
// the simulated studio until it is stopped.
#include "CoreLog.h"
#include "CoreOptions.h"
#include "CoreService.h"

#include <google/protobuf/stubs/common.h>
#include <juce_events/juce_events.h>

#include <csignal>
#include <iostream>

namespace
{
VantorOrvoCore::CoreService* s_service = nullptr;

extern "C" void StopOnSignal(int)
{
    if (s_service != nullptr)
        s_service->RequestQuit();
}
} // namespace

int main(int argc, char* argv[])
{
    GOOGLE_PROTOBUF_VERIFY_VERSION;

    // A client that closes while the core writes to it must cost that client's session only: the
    // failed write is seen and the session dropped, instead of the broken-pipe signal ending the
    // whole core.
    std::signal(SIGPIPE, SIG_IGN);

    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add(juce::String::fromUTF8(argv[i]));

    if (arguments.contains("--help") || arguments.contains("-h"))
    {
        std::cout << VantorOrvoCore::CoreOptions::Usage();
        return 0;
    }

    VantorOrvoCore::CoreOptions options;
    if (auto result = VantorOrvoCore::CoreOptions::Parse(arguments, options); result.failed())
    {
        std::cerr << "VantorOrvoCore: " << result.getErrorMessage() << "\n"
                  << VantorOrvoCore::CoreOptions::Usage();
        return 2;
    }

    int exitCode = 0;
    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        VantorOrvoCore::CoreLog log(options.logFile == juce::File()
                                        ? VantorOrvoCore::CoreOptions::DefaultLogFile()
                                        : options.logFile);
        log.Information("Core", "VantorOrvoCore stand-in starting with arguments \"" +
                                    arguments.joinIntoString(" ") + "\"" +
                                    (options.clientLogName.isNotEmpty()
                                         ? ", launched by the client logging to " + options.clientLogName
                                         : juce::String()));

        VantorOrvoCore::CoreService service(options, log);
        if (auto result = service.Start(); result.failed())
        {
            log.Error("Core", result.getErrorMessage());
            std::cerr << "VantorOrvoCore: " << result.getErrorMessage() << std::endl;
            exitCode = 1;
        }
        else
        {
            s_service = &service;
            std::signal(SIGTERM, StopOnSignal);
            std::signal(SIGINT, StopOnSignal);
            juce::MessageManager::getInstance()->runDispatchLoop();
            s_service = nullptr;
            log.Information("Core", "Stopped");
        }
    }
    google::protobuf::ShutdownProtobufLibrary();
    return exitCode;
}
