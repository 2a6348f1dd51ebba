#include "XmlInstructions.h"

#include <string_view>

namespace XmlInstructions
{
bool AnyPastTheDeclaration(const juce::String& text)
{
    const std::string_view bytes(text.toRawUTF8(), text.getNumBytesAsUTF8());
    auto from = bytes.find_first_not_of(" \t\r\n");
    if (from == std::string_view::npos)
        return false;
    if (bytes.compare(from, 2, "<?") == 0)
    {
        // The declaration itself: an unclosed one leaves no room for another instruction.
        const auto end = bytes.find("?>", from + 2);
        if (end == std::string_view::npos)
            return false;
        from = end + 2;
    }
    return bytes.find("<?", from) != std::string_view::npos;
}
} // namespace XmlInstructions
