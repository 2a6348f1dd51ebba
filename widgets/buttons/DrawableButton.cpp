/*
 * Sizes, places and paints a button's icon and caption from the placement flags. resized()
 * measures the caption and the current drawable, lets a flex box place them and stores the results
 * in m_textArea and m_imageArea. The icon is a child component that only gets a transform here, so
 * the framework paints it, while paintButton() draws the background and puts the caption into
 * m_textArea. A layout must therefore have run before a caption can appear. With flags 0 both
 * methods hand over to the framework and leave the two areas untouched.
 */
#include "DrawableButton.h"

#include "VarnixLookAndFeel.h"

namespace VantorOrvo
{
namespace
{
using Flags = DrawableButton::IconPlacement::Flags;

bool Has(int flags, int bit)
{
    return (flags & bit) != 0;
}

juce::FlexItem::Margin ToFlexMargin(const DrawableButton::IconPlacement::Margin& m)
{
    // The framework's order is top, right, bottom, left, while the struct declares left, right,
    // top, bottom, so the sides are passed by name.
    return {m.top, m.right, m.bottom, m.left};
}

std::unique_ptr<juce::Drawable> Recoloured(const juce::Drawable& drawable, juce::Colour from, juce::Colour to)
{
    auto copy = drawable.createCopy();
    copy->replaceColour(from, to);
    return copy;
}

} // namespace

DrawableButton::DrawableButton(const IconPlacement& iconPlacement, const juce::String& buttonText,
                               const juce::Font& font)
    : juce::DrawableButton(buttonText, juce::DrawableButton::ImageOnButtonBackgroundOriginalSize),
      Vantor::WithClickBehaviour(this), m_iconPlacement(iconPlacement), m_font(font)
{
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
    setTriggeredOnMouseDown(true);
}

DrawableButton::~DrawableButton() = default;

juce::Colour DrawableButton::Brighter(juce::Colour colour) const
{
    // Alpha 100 becomes 130, while 200 would give 260 and stops at 255. Alpha 0 stays 0, so
    // paintButton() needs its own case for a fully transparent background.
    if (colour.getAlpha() < 255)
        return colour.withAlpha((juce::uint8)juce::jmin(255, juce::roundToInt(colour.getAlpha() * 1.3f)));

    return colour.withLightness(colour.getLightness() + m_highlightLightnessStep);
}

void DrawableButton::SetImagesFromDrawable(const juce::Drawable& drawable, juce::Colour colourToReplace)
{
    const auto textColour = findColour(juce::DrawableButton::textColourId);
    const auto textOn = findColour(juce::DrawableButton::textColourOnId);

    // The colours are baked in: after a change of text colour this method has to be called again.
    // setImages() keeps its own copies, so these locals may go on return.
    const auto normal = Recoloured(drawable, colourToReplace, textColour);
    const auto over = Recoloured(drawable, colourToReplace, Brighter(textColour));
    // withAlpha() replaces the alpha rather than scaling it, so the disabled icon gets 64 of 255
    // even if the text colour was translucent.
    const auto disabled = Recoloured(drawable, colourToReplace, textColour.withAlpha((juce::uint8)0x40));
    const auto normalOn = Recoloured(drawable, colourToReplace, textOn);
    const auto overOn = Recoloured(drawable, colourToReplace, Brighter(textOn));
    const auto disabledOn = Recoloured(drawable, colourToReplace, textOn.withAlpha((juce::uint8)0x40));

    // No down images: the framework shows the over images while pressed.
    setImages(normal.get(), over.get(), nullptr, disabled.get(), normalOn.get(), overOn.get(), nullptr,
              disabledOn.get());
}

void DrawableButton::enablementChanged()
{
    setMouseCursor(isEnabled() ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    juce::DrawableButton::enablementChanged();
    repaint();
    // Switches to (or from) the disabled images.
    juce::DrawableButton::buttonStateChanged();
}

juce::Drawable* DrawableButton::FindCurrentImageChild() const
{
    // The framework keeps the image it is showing as a child component, so the first drawable
    // child is taken as the current one; null means there is none.
    for (auto* child : getChildren())
        if (auto* drawable = dynamic_cast<juce::Drawable*>(child))
            return drawable;
    return nullptr;
}

void DrawableButton::resized()
{
    const auto drawFlags = m_iconPlacement.flags;
    if (drawFlags == 0)
    {
        juce::DrawableButton::resized();
        return;
    }

    const auto area = getLocalBounds().toFloat().reduced((float)getEdgeIndent());
    if (area.getWidth() < 1.0f || area.getHeight() < 1.0f)
        return;

    const auto isRow = Has(drawFlags, Flags::IconRightOfText) || Has(drawFlags, Flags::IconLeftOfText);
    // Follows the same precedence as the direction chosen below; the two must agree or PackAtEnd
    // would pack to the wrong side.
    const auto isReversed = !Has(drawFlags, Flags::IconRightOfText) &&
                            (Has(drawFlags, Flags::IconLeftOfText) || Has(drawFlags, Flags::IconAboveText));
    const auto stretch = Has(drawFlags, Flags::StretchAndScaleIcon);

    juce::FlexBox box;
    box.flexWrap = juce::FlexBox::Wrap::noWrap;
    box.alignContent = juce::FlexBox::AlignContent::stretch;
    box.alignItems = stretch ? juce::FlexBox::AlignItems::stretch : juce::FlexBox::AlignItems::center;

    // The caption is added to the box before the icon, so a plain row puts the icon on the right
    // and a reversed row on the left; columns work alike with below and above.
    if (Has(drawFlags, Flags::IconRightOfText))
        box.flexDirection = juce::FlexBox::Direction::row;
    else if (Has(drawFlags, Flags::IconLeftOfText))
        box.flexDirection = juce::FlexBox::Direction::rowReverse;
    else if (Has(drawFlags, Flags::IconAboveText))
        box.flexDirection = juce::FlexBox::Direction::columnReverse;
    else
        box.flexDirection = juce::FlexBox::Direction::column;

    if (Has(drawFlags, Flags::SpaceBetween))
        box.justifyContent = juce::FlexBox::JustifyContent::spaceBetween;
    else if (Has(drawFlags, Flags::SpaceAround))
        box.justifyContent = juce::FlexBox::JustifyContent::spaceAround;
    else if (Has(drawFlags, Flags::Centred))
        box.justifyContent = juce::FlexBox::JustifyContent::center;
    else
    {
        // PackAtEnd always means right or bottom on screen, also for reversed directions.
        const auto atEnd = Has(drawFlags, Flags::PackAtEnd) != isReversed;
        // In a reversed direction flexStart is the right or bottom edge. IconLeftOfText with
        // PackAtEnd gives atEnd = (true != true) = false, so flexStart packs to the right.
        box.justifyContent =
            atEnd ? juce::FlexBox::JustifyContent::flexEnd : juce::FlexBox::JustifyContent::flexStart;
    }

    const auto& tm = m_iconPlacement.textMargin;
    const auto& im = m_iconPlacement.iconMargin;
    const auto buttonText = getButtonText();
    const auto hasText = buttonText.isNotEmpty();

    float textWidth = 0.0f;
    if (hasText)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText(m_font, buttonText, 0.0f, 0.0f);
        textWidth = glyphs.getBoundingBox(0, -1, true).getWidth() + 1.0f;
    }

    // The drawable on screen is the framework's current image child.
    auto* image = FindCurrentImageChild();
    if (image == nullptr)
        image = getCurrentImage();
    float imageWidth = 0.0f, imageHeight = 0.0f;
    if (image != nullptr)
    {
        const auto bounds = image->getDrawableBounds();
        // The drawable's offset from its origin counts on the far side as well.
        imageWidth = juce::jmax(0.0f, 2.0f * bounds.getX() + bounds.getWidth());
        // Bounds at y 2 with height 20 count as 24; an offset so negative that the sum falls below
        // zero counts as 0.
        imageHeight = juce::jmax(0.0f, 2.0f * bounds.getY() + bounds.getHeight());

        if (stretch && imageWidth > 0.0f && imageHeight > 0.0f)
        {
            // Each factor is the space left after the margins and, along the main axis, the
            // caption, divided by the image size; taking the smaller one keeps the proportions.
            // With an area of 100 x 30, no margins and a 40 wide caption beside a 20 x 20 icon, sx
            // is 3 and sy 1.5, so the icon becomes 30 x 30.
            const auto sx = (area.getWidth() - (isRow && hasText ? textWidth : 0.0f) - tm.left - tm.right -
                             im.left - im.right) /
                            imageWidth;
            const auto sy = (area.getHeight() - (!isRow && hasText ? m_font.getHeight() : 0.0f) - tm.top -
                             tm.bottom - im.top - im.bottom) /
                            imageHeight;
            const auto scale = juce::jmin(sx, sy);
            imageWidth *= scale;
            imageHeight *= scale;
        }
    }

    if (hasText)
    {
        // A caption wider than what the icon leaves of the button gets only that width: the
        // painting fits it in whole rather than letting the button's edge cut it.
        const auto iconTakes = isRow && image != nullptr ? imageWidth + im.left + im.right : 0.0f;
        // Width 100, an icon taking 40 with its margins and no text margins leave 60, so an 80
        // wide caption gets 60. An icon above or below the text takes no width away.
        const auto room = juce::jmax(0.0f, area.getWidth() - tm.left - tm.right - iconTakes);
        const auto itemWidth = juce::jmin(textWidth, room);

        juce::FlexItem item(itemWidth, m_font.getHeight());
        item.minWidth = itemWidth;
        item.minHeight = m_font.getHeight();
        item.flexShrink = 1.0f;
        item.flexGrow = 0.0f;
        item.alignSelf = juce::FlexItem::AlignSelf::center;
        item.margin = ToFlexMargin(tm);
        item.associatedComponent = nullptr;
        box.items.add(item);
    }

    if (image != nullptr)
    {
        juce::FlexItem item(imageWidth, imageHeight);
        // Flex items may shrink by default; a minimum equal to the size keeps the icon as
        // measured.
        item.minWidth = imageWidth;
        item.minHeight = imageHeight;
        item.margin = ToFlexMargin(im);
        box.items.add(item);
    }

    box.performLayout(area);

    // These indices mirror the order of the add() calls above and must change with it.
    const auto textIndex = hasText ? 0 : -1;
    const auto imageIndex = image != nullptr ? (hasText ? 1 : 0) : -1;
    m_textArea = textIndex >= 0 ? box.items.getReference(textIndex).currentBounds : juce::Rectangle<float>();
    m_imageArea =
        imageIndex >= 0 ? box.items.getReference(imageIndex).currentBounds : juce::Rectangle<float>();

    if (auto* child = FindCurrentImageChild(); child != nullptr && !m_imageArea.isEmpty())
    {
        // Without stretching, the drawable is only centred in its area at its own size; with it,
        // it is scaled in proportion to fit.
        const auto placement = stretch ? juce::RectanglePlacement(juce::RectanglePlacement::centred)
                                       : juce::RectanglePlacement(juce::RectanglePlacement::centred |
                                                                  juce::RectanglePlacement::doNotResize);
        child->setTransformToFit(m_imageArea, placement);
    }
}

void DrawableButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    const auto drawFlags = m_iconPlacement.flags;
    if (drawFlags == 0)
    {
        juce::DrawableButton::paintButton(g, highlighted, down);
        return;
    }

    const auto on = getToggleState();

    if (Has(drawFlags, Flags::LookAndFeelBackground))
    {
        getLookAndFeel().drawButtonBackground(
            g, *this, findColour(on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId),
            highlighted, down);
    }
    else
    {
        const auto offColour = findColour(juce::DrawableButton::backgroundColourId);
        const auto onColour = findColour(juce::DrawableButton::backgroundOnColourId);

        if (!offColour.isTransparent() || !onColour.isTransparent())
        {
            // The on state wins over the highlight. A transparent off colour cannot be brightened,
            // so hovering shows the on colour at 70% of its alpha: 200 becomes 140.
            juce::Colour fill = offColour;
            if (on)
                fill = onColour;
            else if (highlighted)
                fill = offColour.isTransparent() ? onColour.withAlpha((juce::uint8)juce::jmin(
                                                       255, juce::roundToInt(onColour.getAlpha() * 0.7f)))
                                                 : Brighter(offColour);

            g.setColour(fill);
            g.fillRect(getLocalBounds());
        }
    }

    const auto buttonText = getButtonText();
    if (buttonText.isNotEmpty() && m_textArea.getWidth() > 0.0f && m_textArea.getHeight() > 0.0f)
    {
        auto colour =
            findColour(on ? juce::DrawableButton::textColourOnId : juce::DrawableButton::textColourId);
        if (highlighted)
            colour = Brighter(colour);

        g.setColour(colour);
        VarnixLookAndFeel::FitCaption(buttonText, m_font, m_textArea, juce::Justification::centred).draw(g);
    }
}

void DrawableButton::mouseEnter(const juce::MouseEvent& e)
{
    juce::DrawableButton::mouseEnter(e);
    // paintButton() draws the highlight itself, so this and the handlers below each ask for a
    // repaint once the framework has handled the event.
    repaint();
}

void DrawableButton::mouseExit(const juce::MouseEvent& e)
{
    juce::DrawableButton::mouseExit(e);
    repaint();
}

void DrawableButton::mouseDown(const juce::MouseEvent& e)
{
    juce::DrawableButton::mouseDown(e);
    repaint();
}

void DrawableButton::mouseUp(const juce::MouseEvent& e)
{
    juce::DrawableButton::mouseUp(e);
    repaint();
}
} // namespace VantorOrvo
