/*
 * Turns away empty addresses in `Open` and passes the others to the virtual `Launch`, whose result
 * it returns.
 */
#include "LinkOpener.h"

namespace Vantor
{
bool LinkOpener::Open(const juce::URL& url)
{
    if (url.toString(true).isEmpty())
        return false;
    return Launch(url);
}

bool LinkOpener::Launch(const juce::URL& url)
{
    return url.launchInDefaultBrowser();
}

LinkOpener& LinkOpener::System()
{
    static LinkOpener opener;
    return opener;
}
} // namespace Vantor
