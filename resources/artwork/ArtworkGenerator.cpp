// Draws the images named on the command line into the given folder as PNG files.
// Fails when a name has no drawing, so a missing image stops the build rather
// than leaving a hole in the interface.
#include "Artwork.h"
#include "StripArtwork.h"

#include <iostream>

namespace Artwork
{
std::map<juce::String, Entry>& Registry()
{
    static std::map<juce::String, Entry> registry;
    return registry;
}

void DrawVerticalStrip(juce::Graphics& g, int frameWidth, int frameHeight, int frameCount,
                       const std::function<void(juce::Graphics&, int frame)>& drawFrame)
{
    for (int frame = 0; frame < frameCount; ++frame)
    {
        juce::Graphics::ScopedSaveState state(g);
        g.reduceClipRegion(0, frame * frameHeight, frameWidth, frameHeight);
        g.setOrigin(0, frame * frameHeight);
        drawFrame(g, frame);
    }
}
} // namespace Artwork

int main(int argc, char* argv[])
{
    if (argc > 1 && juce::String(argv[1]) == "--strips")
        return RunStripArtwork(argc, argv);

    if (argc < 2)
    {
        std::cerr << "usage: VantorArtwork <output folder> <image file name>...\n";
        return 2;
    }

    const juce::File folder(juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]));
    if (!folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    for (int i = 2; i < argc; ++i)
    {
        const juce::String name(argv[i]);
        const auto found = Artwork::Registry().find(name);
        if (found == Artwork::Registry().end())
        {
            std::cerr << "no drawing is registered for " << name << "\n";
            return 1;
        }

        const auto& entry = found->second;
        // An opaque picture is written without an alpha channel.
        juce::Image image(entry.format == Artwork::Format::RGB ? juce::Image::RGB : juce::Image::ARGB,
                          entry.width, entry.height, true);
        {
            juce::Graphics g(image);
            entry.draw(g, entry.width, entry.height);
        }

        const auto file = folder.getChildFile(name);
        file.deleteFile();
        juce::FileOutputStream stream(file);
        juce::PNGImageFormat png;
        if (!stream.openedOk() || !png.writeImageToStream(image, stream))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
    }
    return 0;
}
