#pragma once

#include "ContentContainer.h"
#include "PartsBuiltLater.h"

#include <memory>
#include <vector>

class CommsManager;

/** The base of every page's content: a content container that draws a soft
    shadow along its left edge over its children, so the page seems to lie under
    the page menu or the options panel to its left.

    A page builds in its constructor what a message can build in little time and may
    leave the rest to `BuildLater`, whose parts follow on later messages, off screen,
    and register as the page's own controls are registered. */
class PageContentContainer : public VantorOrvo::ContentContainer
{
public:
    PageContentContainer() = default;
    ~PageContentContainer() override = default;

    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;

    /** The walk of every content container; the parts still to be built follow the page. */
    void RegisterChildren() const override;
    void DeregisterChildren() const override;

    /** The page view has put another page in this one's place, and deregisters and deletes this
        one a few frames later: the page stops building and lets go at once of anything it
        shares with the page that follows it. */
    virtual void OnPageLeft();

    /** Deregisters and deletes one piece the page can do without (a strip, say), as the page view
        takes a large page it has left apart over several messages; false once nothing is left to
        take apart but the page as a whole. None by default. */
    virtual bool TakeApartPiece();

    /** The page view builds this page off screen: the parts asked for with `BuildLater` follow
        from the next message on, one a message, and the page is shown once they are all there. */
    void FillIn();

    /** Whether parts asked for with `BuildLater` are still to come, or pictures the page waits
        for (`WaitForPictures`) are still being decoded; a page that builds more of what it shows
        first by itself says so too. The page view waits for this without a time limit: it is the
        client's own work, not the core's. */
    virtual bool IsFillingIn() const noexcept
    {
        return m_picturesPending > 0 || (m_later != nullptr && m_later->IsFillingIn());
    }

    /** Whether the page, built off screen, still waits for the core's first answers before it can
        be shown whole. Any path subscribed and not answered yet counts, unless the page knows
        better. */
    virtual bool IsAwaitingAnswers(const CommsManager& comms) const;

    /** Whether the page has yet to ask for part of what it shows, which it does once one of the
        core's answers is in (a surface page asks for its layer's settings once the layer's option
        is answered): the page view's wait for the answers runs from when it has asked. None by
        default. */
    virtual bool HasMoreToAsk() const { return false; }

    /** Builds the next part asked for with `BuildLater` now; false when none was left. */
    bool BuildNextPart() { return m_later != nullptr && m_later->BuildNext(); }

    /** The band the shadow covers: the leftmost 16 px (less when narrower), full height. */
    juce::Rectangle<int> GetShadowBand() const noexcept { return m_shadowBand; }

protected:
    /** Moves the shadow band, for a page whose left edge starts lower down. */
    void SetShadowBand(juce::Rectangle<int> band) noexcept { m_shadowBand = band; }

    /** Builds `part` on a later message, after the parts asked for before it (see
        PartsBuiltLater), before the page is shown; its subscriptions go out through `comms`. */
    void BuildLater(CommsManager& comms, PartsBuiltLater::Part part);

    /** Has those of `pictures` not decoded yet decoded on the picture pool; the page fills in
        until they are, so that the page view shows it with its first paint decoding nothing. */
    void WaitForPictures(const std::vector<juce::Image>& pictures);

    /** Has the drawn-size copies of the film strips the page's components draw (as they are laid
        out now) made on the picture pool; the page fills in until they are, so that its first
        paint scales none of them itself. */
    void WaitForDrawnStrips();

private:
    static constexpr int kShadowWidth = 16;

    juce::Rectangle<int> m_shadowBand;
    std::unique_ptr<PartsBuiltLater> m_later;
    int m_picturesPending = 0;
    // Whether the page's controls are registered now: the parts built later follow.
    mutable bool m_registered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PageContentContainer)
};
