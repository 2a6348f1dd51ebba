#pragma once

#include <juce_core/juce_core.h>

#include <utility>

/** A view-model path held as one dotted string ("DataRoot.HomePage.Value").

    Paths are built by extending a base path one name at a time; the empty
    path is the root above "DataRoot".
*/
class VantorOrvoVmPath
{
public:
    VantorOrvoVmPath() = default;
    VantorOrvoVmPath(juce::String path) : m_path(std::move(path)) {}
    VantorOrvoVmPath(const char* path) : m_path(path) {}

    /** The path followed by "." and `name`, or `name` alone when this path is
        empty. The name is not inspected. */
    VantorOrvoVmPath Extend(const juce::String& name) const
    {
        if (m_path.isEmpty())
            return VantorOrvoVmPath(name);

        // Built in storage of its final size: a page builds thousands of these.
        const auto base = m_path.getCharPointer();
        const auto leaf = name.getCharPointer();
        juce::String path;
        path.preallocateBytes(base.sizeInBytes() + leaf.sizeInBytes() - 1); // the base's null becomes the dot
        path.appendCharPointer(base);
        path.appendCharPointer(juce::CharPointer_UTF8("."));
        path.appendCharPointer(leaf);
        return VantorOrvoVmPath(std::move(path));
    }

    const juce::String& GetPath() const noexcept { return m_path; }
    bool IsEmpty() const noexcept { return m_path.isEmpty(); }
    operator const juce::String&() const noexcept { return m_path; }

    bool operator==(const VantorOrvoVmPath& other) const noexcept { return m_path == other.m_path; }
    bool operator!=(const VantorOrvoVmPath& other) const noexcept { return m_path != other.m_path; }

    juce::String m_path;
};
