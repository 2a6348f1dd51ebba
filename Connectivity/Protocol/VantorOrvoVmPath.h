#pragma once

#include <juce_core/juce_core.h>

/** A view-model path held as one dotted string ("DataRoot.HomePage.Value").

    Paths are built by extending a base path one name at a time; the empty
    path is the root above "DataRoot".
*/
class VantorOrvoVmPath
{
public:
    VantorOrvoVmPath() = default;
    VantorOrvoVmPath(const juce::String& path) : m_path(path) {}
    VantorOrvoVmPath(const char* path) : m_path(path) {}

    /** The path followed by "." and `name`, or `name` alone when this path is
        empty. The name is not inspected. */
    VantorOrvoVmPath Extend(const juce::String& name) const
    {
        return m_path.isEmpty() ? VantorOrvoVmPath(name) : VantorOrvoVmPath(m_path + "." + name);
    }

    const juce::String& GetPath() const noexcept { return m_path; }
    bool IsEmpty() const noexcept { return m_path.isEmpty(); }
    operator const juce::String&() const noexcept { return m_path; }

    bool operator==(const VantorOrvoVmPath& other) const noexcept { return m_path == other.m_path; }
    bool operator!=(const VantorOrvoVmPath& other) const noexcept { return m_path != other.m_path; }

    juce::String m_path;
};
