#pragma once

#include "VantorDigitDisplay.h"

#include "PropertyTypes.pb.h"

#include <memory>

/** The seven-segment digits of the strips' track numbers: a 15-frame strip of
    22 x 32 pixel digits (0-9, then blanks) per plug-in kind, shared by both meter
    section forms. */
namespace TrackNumberDigits
{
constexpr int kDigitCount = 3;
constexpr int kFrameCount = 15;
constexpr int kGap = 1;

struct Strip
{
    const void* data = nullptr;
    int size = 0;
};

/** The strip of a kind: one each for 104, 113, 120, 142 and 151, the default for any other. */
Strip StripFor(Vantor::ZelProperties::AssignerRegularity kind) noexcept;

/** A three-digit display on the default strip, sized to its digits and ignoring the mouse. */
std::unique_ptr<VantorDigitDisplay> Create();

/** Gives the display the kind's strip, keeping the number it shows. */
void SetKind(VantorDigitDisplay& display, Vantor::ZelProperties::AssignerRegularity kind);
} // namespace TrackNumberDigits
