/*
 * Gives a page its edge shadow and looks after the work that outlasts its construction: parts
 * built later and pictures still being prepared. The PartsBuiltLater object is made when the first
 * part is added, and from then on registration, leaving the page and filling in are passed on to
 * it. Pictures are tracked by a counter that goes up when a request has to wait and down when its
 * callback arrives.
 */
#include "PageContentContainer.h"

#include "CommsManager.h"
#include "DrawnSizeImages.h"
#include "StripPicture.h"
#include "VarnixGUICommon.h"

bool PageContentContainer::IsAwaitingAnswers(const CommsManager& comms) const
{
    return comms.IsAwaitingFirstValues();
}

void PageContentContainer::resized()
{
    // A page narrower than the shadow gets a band of its own width, so the fade still ends inside
    // it.
    m_shadowBand = {0, 0, juce::jmin(kShadowWidth, getWidth()), getHeight()};
}

void PageContentContainer::paintOverChildren(juce::Graphics& g)
{
    const auto band = m_shadowBand.toFloat();
    g.setGradientFill(juce::ColourGradient(VarnixGUICommon::BorderShadowColour, band.getX(), 0.0f,
                                           VarnixGUICommon::BorderShadowColourTransparent, band.getRight(),
                                           0.0f, false));
    g.fillRect(m_shadowBand);
}

void PageContentContainer::RegisterChildren() const
{
    // The state is remembered even when there are no later parts yet, because BuildLater hands it
    // to the object it creates.
    m_registered = true;
    if (m_later != nullptr)
        m_later->SetRegistered(true);
    VantorOrvo::ContentContainer::RegisterChildren();
}

void PageContentContainer::DeregisterChildren() const
{
    m_registered = false;
    if (m_later != nullptr)
        m_later->SetRegistered(false);
    VantorOrvo::ContentContainer::DeregisterChildren();
}

void PageContentContainer::OnPageLeft()
{
    if (m_later != nullptr)
        m_later->Stop();
}

void PageContentContainer::FillIn()
{
    if (m_later != nullptr)
        m_later->FillIn();
}

bool PageContentContainer::TakeApartPiece()
{
    return false;
}

void PageContentContainer::BuildLater(CommsManager& comms, PartsBuiltLater::Part part)
{
    if (m_later == nullptr)
    {
        m_later = std::make_unique<PartsBuiltLater>(comms);
        // Parts can be added after the page was registered, so the new object has to start in the
        // page's current state, not wait for the next change.
        m_later->SetRegistered(m_registered);
    }
    m_later->Add(std::move(part));
}

void PageContentContainer::WaitForDrawnStrips()
{
    std::vector<Vantor::DrawnSizeImages::Wanted> wanted;
    Vantor::DrawnSizeImages::GatherDrawnStrips(*this, wanted);
    // A false result means the pictures are still being made. The callback holds a SafePointer
    // because the page may be deleted before they are ready.
    const auto making =
        !Vantor::DrawnSizeImages::Prepare(std::move(wanted),
                                          [page = juce::Component::SafePointer<PageContentContainer>(this)]
                                          {
                                              if (page != nullptr)
                                                  --page->m_picturesPending;
                                          });
    // The count balances only if the callback runs once for each call that returned false, and not
    // at all for one that returned true.
    if (making)
        ++m_picturesPending;
}

void PageContentContainer::WaitForPictures(const std::vector<juce::Image>& pictures)
{
    const auto decoding =
        !StripPicture::Decode(pictures,
                              [page = juce::Component::SafePointer<PageContentContainer>(this)]
                              {
                                  if (page != nullptr)
                                      --page->m_picturesPending;
                              });
    // Shares the counter with WaitForDrawnStrips, so it returns to zero only when both kinds of
    // request are done.
    if (decoding)
        ++m_picturesPending;
}
