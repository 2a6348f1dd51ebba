/*
 * Chooses the digit picture for a plug-in kind and builds or re-dresses a digit display with it.
 * Create starts a display on the strip for the unset kind and SetKind swaps in another. Both
 * finish with Size, which fits the display's bounds to its digits.
 */
#include "TrackNumberDigits.h"

#include "StripPicture.h"

#include <BinaryData.h>

namespace TrackNumberDigits
{
Strip StripFor(Vantor::ZelProperties::AssignerRegularity kind) noexcept
{
    switch ((int)kind)
    {
    case 104:
        return {BinaryData::Strip_Digits_104_png, BinaryData::Strip_Digits_104_pngSize};
    case 113:
        return {BinaryData::Strip_Digits_113_png, BinaryData::Strip_Digits_113_pngSize};
    case 120:
        return {BinaryData::Strip_Digits_120_png, BinaryData::Strip_Digits_120_pngSize};
    case 142:
        return {BinaryData::Strip_Digits_142_png, BinaryData::Strip_Digits_142_pngSize};
    case 151:
        return {BinaryData::Strip_Digits_151_png, BinaryData::Strip_Digits_151_pngSize};
    default:
        return {BinaryData::Strip_Digits_89_png, BinaryData::Strip_Digits_89_pngSize};
    }
}

namespace
{
// Sized from the PNG header; the digits are decoded when first drawn.
juce::Image Picture(const Strip& strip)
{
    return StripPicture::FromPng(static_cast<const char*>(strip.data), strip.size);
}

// The width is the digits plus the gaps between them: three digits 22 wide with a gap of 1 give 3
// * 22 + 2 = 68. A display without digits shrinks to nothing.
void Size(VantorDigitDisplay& display)
{
    auto* digit = display.GetDigit(0);
    if (digit == nullptr || display.GetDigitCount() < 1)
    {
        display.setSize(0, 0);
        return;
    }
    const auto count = display.GetDigitCount();
    display.setSize(count * digit->getWidth() + (count - 1) * kGap, digit->getHeight());
}
} // namespace

std::unique_ptr<VantorDigitDisplay> Create()
{
    const auto strip = Picture(StripFor(Vantor::ZelProperties::AssignerRegularity_NotSet));
    auto display = std::make_unique<VantorDigitDisplay>(kDigitCount, strip, kFrameCount, kGap);
    display->setInterceptsMouseClicks(false, false);
    Size(*display);
    return display;
}

void SetKind(VantorDigitDisplay& display, Vantor::ZelProperties::AssignerRegularity kind)
{
    // A new strip shows zeros until the next number: the track's number stays.
    const auto number = display.GetNumber();
    display.SetImage(Picture(StripFor(kind)), kFrameCount);
    // Zero needs no second call, as the new strip already shows zeros.
    if (number > 0)
        display.SetNumber(number);
    // Resizing keeps the top left corner, so the centre is saved first and restored afterwards;
    // digits of another size then stay centred on the same spot.
    const auto centre = display.getBounds().getCentre();
    Size(display);
    display.setCentrePosition(centre);
}
} // namespace TrackNumberDigits
