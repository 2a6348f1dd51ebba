// The library's exports, its version texts and its load and unload hooks.
//
// Start-up runs in this order: initializer (a constructor with a priority, so
// it comes before this file's ordinary static objects), the two version texts,
// then the finalizer object; unload runs them backwards, so the unload line is
// printed while the texts still exist.

#include "Rondel.h"

#include "Utf8Validity.h"

#include <dlfcn.h>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>

namespace
{
const char* const moduleName = "Rondel";

std::string to_string_with_precision(double value, int n)
{
    std::ostringstream out;
    out << std::fixed << std::setprecision(n) << value;
    return out.str();
}

void LogMessage(const std::string& text)
{
    // The initializer may run before this file's own stream set-up.
    const std::ios_base::Init streams;
    std::cout << text << std::endl;
}

/** Debug lines are discarded: in use, the library prints only its unload line. */
void LogDebugMessage(const std::string&) {}

// Empty text when the build did not give the setting, which the initializer reports.
std::string CurrentVersionText()
{
#ifdef CURRENT_VERSION
    return to_string_with_precision(CURRENT_VERSION, 1);
#else
    return {};
#endif
}

std::string CompatibilityVersionText()
{
#ifdef COMPATIBILITY_VERSION
    return to_string_with_precision(COMPATIBILITY_VERSION, 1);
#else
    return {};
#endif
}

__attribute__((constructor(101))) void initializer()
{
    LogDebugMessage(std::string(moduleName) + ": initializer() - DEBUG defined.");

    const auto current = CurrentVersionText();
    const auto compatibility = CompatibilityVersionText();

    if (current.empty())
        LogMessage("Error, environment variable CURRENT_VERSION not set, please build again!");
    else
        LogDebugMessage("CURRENT_VERSION: " + current);

    if (compatibility.empty())
        LogMessage("Error, environment variable COMPATIBILITY_VERSION not set, please build again!");
    else
        LogDebugMessage("COMPATIBILITY_VERSION: " + compatibility);
}

const std::string m_currentVersion = CurrentVersionText();
const std::string m_compatibilityVersion = CompatibilityVersionText();

/** Prints the unload line when the library is unloaded or the process ends. */
struct Finalizer
{
    ~Finalizer() { std::cout << moduleName << " finalizer()" << std::endl; }
};

const Finalizer finalizer;

/** A destination's receive closure is code of this library, which the platform calls with
    every arriving list and runs once more when it lets the closure go. Unmapping the library
    under a destination would send the next delivery into nothing, and nothing in this library
    can unload it after the last closure is gone without returning into unmapped code. So once
    a destination exists the library stays loaded until the process ends: a caller's dlclose
    then leaves it in place, and the unload line is printed at exit. */
void StayLoaded()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       Dl_info self;

                       if (dladdr(reinterpret_cast<void*>(&StayLoaded), &self) != 0 &&
                           self.dli_fname != nullptr)
                           dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                   });
}

/** paramErr for what the platform must never see: a missing or non-UTF-8
    name, a missing out-pointer. */
bool ArgumentsValid(const char* name, const MIDIEndpointRef* outEndpoint)
{
    return name != nullptr && outEndpoint != nullptr && IsValidUtf8(name);
}
} // namespace

extern "C" OSStatus MIDISourceCreateWithProtocolWrapper(MIDIClientRef client, const char* name,
                                                        MIDIProtocolID protocol, MIDIEndpointRef* outSource)
{
    if (!ArgumentsValid(name, outSource))
        return paramErr;

    const auto string = MIDIStringCreateWithUTF8(name);
    const auto status = MIDISourceCreateWithProtocol(client, string, protocol, outSource);
    LogDebugMessage("MIDISourceCreateWithProtocol returned with status: " + std::to_string(status));
    MIDIStringRelease(string);
    return status;
}

extern "C" OSStatus MIDIDestinationCreateWithProtocolWrapper(MIDIClientRef client, const char* name,
                                                             MIDIProtocolID protocol,
                                                             MIDIEndpointRef* outDest,
                                                             MIDIDestinationCallback callback)
{
    if (!ArgumentsValid(name, outDest) || callback == nullptr)
        return paramErr;

    // The platform copies this closure and keeps the copy for the life of the
    // destination; it holds nothing but the caller's function pointer.
    const MIDIReceiveBlock receive = [callback](const MIDIEventList* eventList, void* srcConnRefCon)
    { callback(eventList, srcConnRefCon); };

    const auto string = MIDIStringCreateWithUTF8(name);
    const auto status = MIDIDestinationCreateWithProtocol(client, string, protocol, outDest, receive);

    if (status == noErr)
        StayLoaded();

    LogDebugMessage(std::string("MIDIDestinationCreateWithProtocol") +
                    " returned with status: " + std::to_string(status));
    MIDIStringRelease(string);
    return status;
}

extern "C" const char* GetCurrentVersion()
{
    return m_currentVersion.c_str();
}

extern "C" const char* GetCompatibilityVersion()
{
    return m_compatibilityVersion.c_str();
}
