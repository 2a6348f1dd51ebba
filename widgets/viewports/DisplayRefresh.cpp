/*
 * Supplies frame callbacks from the framework's vertical blank: each Attach wraps a
 * juce::VBlankAttachment in an object whose destruction stops the callback.
 */
#include "DisplayRefresh.h"

namespace Vantor
{
namespace
{
class VBlankRefresh final : public DisplayRefresh
{
public:
    std::unique_ptr<Attachment> Attach(juce::Component& component, std::function<void()> onRefresh) override
    {
        return std::make_unique<VBlank>(component, std::move(onRefresh));
    }

private:
    class VBlank final : public Attachment
    {
    public:
        VBlank(juce::Component& component, std::function<void()> onRefresh)
            : m_attachment(&component, std::move(onRefresh))
        {
        }

    private:
        juce::VBlankAttachment m_attachment;
    };
};
} // namespace

DisplayRefresh& DisplayRefresh::Framework()
{
    // Built on the first call and shared by all callers; it holds no state, so attachments do not
    // affect each other.
    static VBlankRefresh refresh;
    return refresh;
}
} // namespace Vantor
