#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace Vantor
{
/** Pictures are stored at twice (or more) the size they are drawn at, and a
    film strip's frame scaled down again on every paint is what costs most when
    a large page repaints. This keeps one copy of each strip scaled once to its
    drawn size, shared by everything that draws that strip, so that a paint at
    the page's own scale copies pixels instead of resampling them.

    A copy lives as long as its source picture (whoever holds that, the image cache included)
    and never keeps it alive; a picture keeps copies at no more than a few sizes (the least
    recently drawn goes first); sources are taken as unchanging once drawn. Message thread only. */
namespace DrawnSizeImages
{
/** Pixel data whose pixels can be made again when read (a picture decoded from its file, say):
    once every frame of a copy drawn from it is made, it is told it may let go of them. A copy
    of such a picture is made whole at once rather than frame by frame as they are drawn. */
class ReleasablePixels
{
public:
    virtual ~ReleasablePixels() = default;
    virtual void ReleasePixels() = 0;
    /** Whether the pixels are made now. */
    virtual bool HoldsPixels() const = 0;
};

/** `source` scaled down by `divisor`, or an invalid image when there is
    nothing to gain or the sizes do not divide exactly (the caller then draws
    the source scaled as before). */
juce::Image Get(const juce::Image& source, int divisor);

/** What to draw for `source` stretched into a `width` x `height` area of `g`: the shared copy
    at that size when the source is an exact multiple of it and `g` draws at no more than one
    physical pixel per unit (a larger scale still gets the full picture), else `source`. */
juce::Image ForArea(const juce::Image& source, int width, int height, const juce::Graphics& g);

/** Draws frame `frame` of the film strip `strip` (`frameCount` frames of one size, stacked
    vertically or side by side) fitted into `area` by `placement`, as drawing that frame cut out
    of the strip would. Where the frame reaches the device smaller than it is stored (a picture
    stored at twice its size, or a page drawn at 75 %), it is drawn from the shared copy of the
    strip scaled once to that device size, frame by frame: pixels are copied at the whole device
    pixel nearest the frame's place (at most half a pixel from it), not resampled on every paint.
    This assumes the device scale is the same along both axes, as a window's and a zoomed page's
    are. A frame out of range draws nothing. */
void DrawFrame(juce::Graphics& g, const juce::Image& strip, int frameCount, bool vertical, int frame,
               juce::Rectangle<float> area, juce::RectanglePlacement placement);

/** An image button's picture stretched into `area` as the look-and-feel draws it (faded to
    `opacity`, to 0.3 of it while disabled, under `overlay`), the picture itself through DrawFrame. */
void DrawButtonImage(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area,
                     juce::Colour overlay, float opacity, bool enabled);

/** As DrawButtonImage, for `image` being frame `frame` of the film strip `strip`: the picture is
    drawn through DrawFrame of the whole strip, so that the copy of the strip made for its drawn
    size (by Prepare, say) serves every frame of it; the overlay still fills `image`'s shape. */
void DrawButtonFrame(juce::Graphics& g, const juce::Image& strip, int frameCount, bool vertical, int frame,
                     const juce::Image& image, juce::Rectangle<int> area, juce::Colour overlay, float opacity,
                     bool enabled);

/** Draws `source` scaled by the larger of the two ratios between `area` and the picture, centred,
    so that it covers the whole area (what falls outside is clipped), faded to `opacity`. Where the
    area lies on whole device pixels, the covering part is resampled once into a copy of the area's
    device size, kept with the source as the strips' copies are (a kept picture keeps it too), and
    later paints copy its pixels: a page's full-size background is not resampled on every paint. */
void DrawCover(juce::Graphics& g, const juce::Image& source, juce::Rectangle<float> area, float opacity);

/** A film strip as something will draw it: `frameCount` frames stacked vertically or side by
    side, reaching the device at `scaleX` x `scaleY` device pixels per stored pixel. */
struct Wanted
{
    juce::Image strip;
    int frameCount = 1;
    bool vertical = true;
    double scaleX = 1.0, scaleY = 1.0;
};

/** `strip` as a component sized to one frame's size divided by `divisor` (whole units, as the
    strip parts size their controls) draws it at `deviceScale` device pixels per unit. */
Wanted AtDividedSize(const juce::Image& strip, int frameCount, bool vertical, int divisor,
                     double deviceScale);

/** Frame of `strip` fitted into `area` by `placement`, as DrawFrame draws it on a device of
    `deviceScale` pixels per unit (nothing is wanted for an empty area). */
Wanted InArea(const juce::Image& strip, int frameCount, bool vertical, juce::Rectangle<float> area,
              juce::RectanglePlacement placement, double deviceScale);

/** A component that draws film strips through DrawFrame and says which, at which size: a page
    built off screen has their copies made before its first paint. */
class DrawsStrips
{
public:
    virtual ~DrawsStrips() = default;
    /** The strips the component's next paint draws, as they reach a device of `deviceScale`
        pixels per unit of the component. */
    virtual void AddDrawnStrips(std::vector<Wanted>& wanted, double deviceScale) const = 0;
};

/** What every component in `root` (itself included, hidden ones too, as they may be shown
    before the next paint) that DrawsStrips draws, each at its own scale on its window. */
void GatherDrawnStrips(const juce::Component& root, std::vector<Wanted>& wanted);

/** Whether drawing `wanted` makes nothing: its copy is made, or it is drawn from the strip itself. */
bool IsReady(const Wanted& wanted);

/** Has the copies of `wanted` decoded and made on the picture pool, off the message thread, every
    frame at once. `ready` runs on the message thread once all of them are made; when they are
    made already, Prepare returns true and `ready` is dropped unrun. A copy asked for again while
    it is being made is made once, for everyone who asked. A copy made and no longer drawn goes
    with its picture, as any other. */
bool Prepare(std::vector<Wanted> wanted, std::function<void()> ready);

/** Copies being made now. */
size_t CountBeingMade();

/** How many copies a paint has had to make itself, on the message thread, so far. */
size_t CountMadeWhileDrawing();

/** The copies held: one per picture, frame layout and drawn size still in use. */
size_t CountHeld();

/** The bytes of pixels the copies of `source` take. */
size_t BytesHeldFor(const juce::Image& source);

/** The bytes of pixels the copies held take. */
size_t BytesHeld();
} // namespace DrawnSizeImages

/** An image component whose picture, stored at a multiple of the size it is shown at, is
    drawn from the shared copy at the size it reaches the device (a page zoomed out included):
    a copy, not a resampling, on every paint. */
class DrawnSizeImageComponent : public juce::ImageComponent, public DrawnSizeImages::DrawsStrips
{
public:
    using juce::ImageComponent::ImageComponent;
    void paint(juce::Graphics& g) override;

    /** Paints the picture as `paint` does, faded to `opacity` in the same single draw. */
    void PaintPicture(juce::Graphics& g, float opacity);

    /** The picture, when its paint draws it from a copy of its drawn size. */
    void AddDrawnStrips(std::vector<DrawnSizeImages::Wanted>& wanted, double deviceScale) const override;

private:
    /** The picture fills the bounds at an exact fraction of its size: it is drawn as a one-frame strip. */
    bool DrawsAsStrip() const;
};
} // namespace Vantor
