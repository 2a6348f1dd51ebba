#include "StripPlaceholder.h"

#include "DrawnSizeImages.h"
#include "StripPicture.h"

juce::Image StripPlaceholder::Picture(const char* data, int size)
{
    // Keyed by the embedded data: every placeholder triple shares one picture, decoded once.
    return StripPicture::FromPng(data, size);
}

std::unique_ptr<juce::Component> StripPlaceholder::CreateImageComponent(const juce::Image& image)
{
    auto component = std::make_unique<Vantor::DrawnSizeImageComponent>(juce::String());
    component->setImage(image);
    component->setSize(image.getWidth() / 2, image.getHeight() / 2);
    return component;
}
