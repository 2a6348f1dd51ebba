#pragma once

#include <juce_core/juce_core.h>

namespace Vantor
{
/** What the machine says about itself, for the system report a user sends to
    support. Tests substitute fixed answers. */
class SystemInformation
{
public:
    virtual ~SystemInformation() = default;

    virtual juce::String GetComputerName() const;
    /** The machine's model, as the firmware names it; "Unknown" when it does not. */
    virtual juce::String GetDeviceDescription() const;
    /** The operating system's name and version, as the system gives it. */
    virtual juce::String GetOperatingSystemName() const;
    /** The framework's code of the operating system type. */
    virtual int GetOperatingSystemType() const;
    virtual juce::String GetCpuModel() const;
    virtual juce::String GetCpuVendor() const;
    /** Installed memory in whole megabytes (rounded down). */
    virtual int GetMemoryMegabytes() const;

    /** The first line of a product-name file, trimmed; "Unknown" when the file
        cannot be read or holds no name. */
    static juce::String ReadProductName(const juce::File& file);

    /** This machine. */
    static SystemInformation& System();
};
} // namespace Vantor
