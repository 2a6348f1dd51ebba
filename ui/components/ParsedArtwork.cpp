#include "ParsedArtwork.h"

#include <map>

namespace
{
/** The drawings parsed so far, by the embedded data they came from; let go when the framework
    ends, on the message thread, rather than at the program's very end. */
class ParsedDrawings : public juce::DeletedAtShutdown
{
public:
    ~ParsedDrawings() override { clearSingletonInstance(); }

    const juce::Drawable* Get(const char* data, int size)
    {
        auto found = m_parsed.find(data);
        if (found == m_parsed.end())
            found =
                m_parsed.emplace(data, juce::Drawable::createFromImageData(data, static_cast<size_t>(size)))
                    .first;
        return found->second.get();
    }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL(ParsedDrawings)

private:
    std::map<const char*, std::unique_ptr<juce::Drawable>> m_parsed;
};

JUCE_IMPLEMENT_SINGLETON(ParsedDrawings)
} // namespace

namespace ParsedArtwork
{
std::unique_ptr<juce::Drawable> CopyOf(const char* data, int size)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto* parsed = ParsedDrawings::getInstance()->Get(data, size);
    return parsed != nullptr ? parsed->createCopy() : nullptr;
}
} // namespace ParsedArtwork
