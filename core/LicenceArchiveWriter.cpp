/*
 * Builds a zip of fixed licence texts and puts it at a path that a client sends. The constructor
 * collects the popup nodes and presets their default location. TakeClientValue matches a path to
 * one of these nodes, stores the value, checks the target and hands it to WriteArchive. Once the
 * node has matched it returns true even if nothing was written, and the reason goes to the log.
 */
#include "LicenceArchiveWriter.h"

#include "FileReplacement.h"

namespace VantorOrvoCore
{

namespace
{
const juce::String kSource = "Licences";
const juce::String kSaveTo = ".SaveLicenceZipTo";
const juce::String kDefaultLocation = ".DefaultLicenceZipSaveLocation";

struct LicenceText
{
    const char* fileName;
    const char* text;
};

// The stand-in's archive: one short text per library of the about popup's list.
const LicenceText kLicences[] = {
    {"README.txt", "Open-source licences of the software used by the Vantor Orvo suite.\r\n"},
    {"Google Protocol Buffers.txt", "Google Protocol Buffers: BSD License.\r\n"},
    {"JUCE.txt", "JUCE: see the licence texts distributed with JUCE and its bundled libraries.\r\n"},
    {"zlib.txt", "zlib: zlib License.\r\n"},
};
} // namespace

LicenceArchiveWriter::LicenceArchiveWriter(StudioModel& studio, CoreLog& log) : m_studio(studio), m_log(log)
{
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getFullPathName();
    for (const auto& node : m_studio.GetSection("licenceArchives"))
    {
        m_nodes.addIfNotAlreadyThere(node.toString());
        juce::StringArray ignored;
        if (m_studio.FindLeaf(node.toString() + kDefaultLocation) != nullptr)
            m_studio.UpdateValue(node.toString() + kDefaultLocation, home, ignored);
    }
}

juce::Result LicenceArchiveWriter::WriteArchive(const juce::File& target)
{
    juce::ZipFile::Builder builder;
    // The streams read the texts in place, without a copy (the false argument), which works
    // because kLicences is static and outlives the builder. The builder owns the streams.
    for (const auto& licence : kLicences)
        builder.addEntry(new juce::MemoryInputStream(licence.text, strlen(licence.text), false), 5,
                         licence.fileName, juce::Time::getCurrentTime());

    FileReplacement replacement(target);
    if (auto result = replacement.Check(); result.failed())
        return result;
    {
        // The inner scope closes the stream before Commit, so the temporary file is complete and
        // no longer open when it replaces the target.
        juce::FileOutputStream stream(replacement.GetTemporaryFile());
        if (!stream.openedOk())
            return juce::Result::fail("cannot write beside " + target.getFullPathName());
        if (!builder.writeToStream(stream, nullptr))
            return juce::Result::fail("writing the archive failed");
        // Buffered bytes can still fail on their way to the disk, so the status is read only after
        // the flush.
        stream.flush();
        if (stream.getStatus().failed())
            return stream.getStatus();
    }
    return replacement.Commit();
}

bool LicenceArchiveWriter::TakeClientValue(const juce::String& path, const juce::var& value,
                                           juce::StringArray& changedPaths)
{
    if (!path.endsWith(kSaveTo))
        return false;
    const auto node = path.dropLastCharacters(kSaveTo.length());
    if (!m_nodes.contains(node))
        return false;

    // The sent value is stored before the checks, so a refused path is still set on the leaf.
    m_studio.SetValue(path, value, changedPaths);

    const auto text = value.toString();
    // The text is tested before a juce::File is made from it, because that constructor expects an
    // absolute path. An empty text ends here too.
    if (!juce::File::isAbsolutePath(text))
    {
        m_log.Warning(kSource, "Licence archive not written: \"" + text + "\" is not an absolute path");
        return true;
    }
    const juce::File target(text);
    if (target.isDirectory() || !target.getParentDirectory().isDirectory())
    {
        m_log.Warning(kSource, "Licence archive not written: " + target.getFullPathName() +
                                   (target.isDirectory() ? " is a folder" : " lies in no existing folder"));
        return true;
    }

    if (auto result = WriteArchive(target); result.failed())
    {
        m_log.Warning(kSource, "Licence archive not written: " + result.getErrorMessage());
        return true;
    }

    m_log.Information(kSource, "Licence archive written to " + target.getFullPathName());
    m_studio.UpdateValue(node + kDefaultLocation, target.getParentDirectory().getFullPathName(),
                         changedPaths);
    return true;
}

} // namespace VantorOrvoCore
