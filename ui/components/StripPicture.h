#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

/** Pages' pictures, decoded when first drawn or read (or ahead of that, on the
    picture pool) rather than when a table or a component names them: a mixer of
    one plug-in kind never decodes the others' artwork, a form never shown never
    decodes its own, and a page decodes its pictures off the message thread.

    A picture's size and pixel format come from its PNG header, so components
    lay themselves out from it without decoding. Every table naming the same
    data shares one picture. Once its drawn-size copies are made a picture lets
    go of its pixels, and decodes them again when another size (or anything else)
    reads them. */
namespace StripPicture
{
/** The picture of the PNG data, undecoded. Data whose header does not read as a
    PNG is decoded at once, as the image cache would (invalid if it fails). */
juce::Image FromPng(const char* data, int dataSize);

/** A picture of `width` x `height` in `format` whose pixels `make` makes (from other pictures,
    say) when they are first read, on whichever thread reads them: `make` touches pictures only.
    It is gathered, decoded and let go of as a picture FromPng hands out, so that a component can
    lay itself out from a picture composed off the message thread. Pixels `make` returns in another
    size are replaced by clear ones. */
juce::Image Made(int width, int height, juce::Image::PixelFormat format, std::function<juce::Image()> make);

/** Whether the picture's pixels are decoded now (always, for an image that
    did not come from FromPng). */
bool IsDecoded(const juce::Image& picture);

/** How many times the picture's pixels have been decoded (1 for an image that
    did not come from FromPng). */
int Decodes(const juce::Image& picture);

/** How many pictures have been decoded on the message thread so far (drawn or read before the
    pool decoded them). */
int CountDecodedOnMessageThread();

/** Keeps every picture made (and so its pixels, once decoded) until the matching
    Release: one per living image store, so the pictures go when the last store
    does and its holders let go. */
void Retain();
void Release();

/** Decodes those of `pictures` made by FromPng and not decoded yet on the picture pool, off
    the message thread; `ready` runs on the message thread once all are decoded. A picture asked
    for again while it is decoded is decoded once, for everyone who asked. True, and `ready`
    dropped unrun, when there is nothing to decode. Message thread. */
bool Decode(const std::vector<juce::Image>& pictures, std::function<void()> ready);

/** Gathers every picture FromPng hands out on the message thread while it lives (those around
    it gather them too), so that what a page makes can be decoded before it is first painted. */
class Gathering
{
public:
    Gathering();
    ~Gathering();

    /** The pictures handed out so far, each once. */
    const std::vector<juce::Image>& GetPictures() const noexcept { return m_pictures; }

    /** Called by FromPng: gathers `picture` here and in the gatherings around this one. */
    static void Add(const juce::Image& picture);

private:
    Gathering* const m_outer;
    std::vector<juce::Image> m_pictures;

    JUCE_DECLARE_NON_COPYABLE(Gathering)
};

/** While it lives, the pictures FromPng hands out on the message thread go to no gathering: a
    store that names the pictures of every plug-in kind, of which each part draws those of its own
    kind only and has them made ready itself once it knows the kind. */
class NotGathered
{
public:
    NotGathered();
    ~NotGathered();

private:
    Gathering* const m_innermost;

    JUCE_DECLARE_NON_COPYABLE(NotGathered)
};
} // namespace StripPicture
