/*
 * Describes the machine through the framework's system statistics, except for the device
 * description, which is read from a system file.
 */
#include "SystemInformation.h"

namespace Vantor
{
namespace
{
// Where the firmware's product name of the machine is published.
const char* const kProductNameFile = "/sys/class/dmi/id/product_name";
} // namespace

juce::String SystemInformation::GetComputerName() const
{
    return juce::SystemStats::getComputerName();
}

juce::String SystemInformation::GetDeviceDescription() const
{
    return ReadProductName(juce::File(kProductNameFile));
}

juce::String SystemInformation::GetOperatingSystemName() const
{
    return juce::SystemStats::getOperatingSystemName();
}

int SystemInformation::GetOperatingSystemType() const
{
    // The number is the framework's own enum value, so it has to be interpreted against that enum.
    return static_cast<int>(juce::SystemStats::getOperatingSystemType());
}

juce::String SystemInformation::GetCpuModel() const
{
    return juce::SystemStats::getCpuModel();
}

juce::String SystemInformation::GetCpuVendor() const
{
    return juce::SystemStats::getCpuVendor();
}

int SystemInformation::GetMemoryMegabytes() const
{
    return juce::SystemStats::getMemorySizeInMegabytes();
}

juce::String SystemInformation::ReadProductName(const juce::File& file)
{
    juce::FileInputStream stream(file);
    // A file that is absent or unreadable gives "Unknown", so the caller needs no error handling
    // of its own.
    if (!stream.openedOk())
        return "Unknown";
    // Only the first line counts, without its surrounding whitespace: " X100 " becomes "X100", and
    // a blank line falls back to "Unknown" as well.
    const auto name = stream.readNextLine().trim();
    return name.isEmpty() ? juce::String("Unknown") : name;
}

SystemInformation& SystemInformation::System()
{
    static SystemInformation information;
    return information;
}
} // namespace Vantor
