// The warning banner's icon: 64 x 64 pixels, drawn at half size, a white
// triangle with an exclamation mark cut out, for the banner's red ground.
#include "Artwork.h"

namespace
{
const Artwork::Registration warning("BannerWarning.png", 64, 64,
                                    [](juce::Graphics& g, int width, int height)
                                    {
                                        const auto w = (float)width, h = (float)height;
                                        juce::Path triangle;
                                        // On the 64 px square the corners are (32, 6), (60, 56)
                                        // and (4, 56); rounding then pulls the ink in from each of
                                        // them.
                                        triangle.startNewSubPath(w / 2.0f, 6.0f);
                                        triangle.lineTo(w - 4.0f, h - 8.0f);
                                        triangle.lineTo(4.0f, h - 8.0f);
                                        triangle.closeSubPath();
                                        const auto rounded = triangle.createPathWithRoundedCorners(6.0f);

                                        juce::Path mark;
                                        // Bar and dot share the centre line: the bar runs from y
                                        // 22 to 43, the dot from 46 to 54, leaving 3 px between
                                        // them and 2 px to the base at 56.
                                        mark.addRoundedRectangle(w / 2.0f - 3.5f, 22.0f, 7.0f, 21.0f, 3.0f);
                                        mark.addEllipse(w / 2.0f - 4.0f, 46.0f, 8.0f, 8.0f);

                                        g.setColour(juce::Colours::white);
                                        g.fillPath(rounded);
                                        // Opaque red goes over the white, so the order of the
                                        // fills matters: reversed, the triangle would hide the
                                        // mark.
                                        g.setColour(juce::Colour(0xffbf404a));
                                        g.fillPath(mark);
                                    });
} // namespace
