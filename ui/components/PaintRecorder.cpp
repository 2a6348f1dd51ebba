/*
 * Paints a component tree in software and records, beside the picture, the components met and what
 * they drew. Paint() sets the recorder on a fresh image and PaintComponent() walks the tree,
 * setting m_current to the component now painting. The drawing overrides turn glyphs, fills and
 * images into marks through Note(), then let the base renderer draw them. Marks and parents refer
 * to components by index, so the order of that list matters. ToVar() and FromVar() carry a record
 * to and from a plain value.
 */
#include "PaintRecorder.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace Vantor
{
namespace
{
// typeid on the reference gives the class of the actual object. The demangled text is allocated
// with malloc, so it is released with std::free; if demangling fails the raw name is used.
juce::String TypeName(const juce::Component& component)
{
    const auto* mangled = typeid(component).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable != nullptr ? juce::String(readable.get()) : juce::String(mangled);
}

/** The text a component is meant to show whole, where the framework knows it. */
juce::String IntendedText(juce::Component& component)
{
    if (auto* label = dynamic_cast<juce::Label*>(&component))
        return label->isBeingEdited() ? juce::String() : label->getText();
    if (dynamic_cast<juce::TextButton*>(&component) != nullptr ||
        dynamic_cast<juce::ToggleButton*>(&component) != nullptr)
        return static_cast<juce::Button&>(component).getButtonText();
    return {};
}

bool IsControl(juce::Component& component)
{
    return dynamic_cast<juce::Button*>(&component) != nullptr ||
           dynamic_cast<juce::Slider*>(&component) != nullptr ||
           dynamic_cast<juce::ComboBox*>(&component) != nullptr ||
           dynamic_cast<juce::TextEditor*>(&component) != nullptr;
}

/** The part of an image its opaque pixels take, found once per image. */
juce::Rectangle<int> OpaqueBounds(const juce::Image& image)
{
    static std::map<const void*, juce::Rectangle<int>> known;
    if (!image.hasAlphaChannel())
        return image.getBounds();
    const auto key = static_cast<const void*>(image.getPixelData());
    if (const auto found = known.find(key); found != known.end() &&
                                            found->second.getRight() <= image.getWidth() &&
                                            found->second.getBottom() <= image.getHeight())
        return found->second;
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    // Starting inside out lets the first pixel found set all four edges, with right and bottom one
    // past it. Opaque pixels in columns 3 to 6 give left 3, right 7 and a width of 4. With none at
    // alpha 128 or more, right stays 0 and the area is empty.
    int left = image.getWidth(), top = image.getHeight(), right = 0, bottom = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (pixels.getPixelColour(x, y).getAlpha() >= 128)
                left = juce::jmin(left, x), right = juce::jmax(right, x + 1), top = juce::jmin(top, y),
                bottom = juce::jmax(bottom, y + 1);
    const auto bounds =
        right > left ? juce::Rectangle<int>(left, top, right - left, bottom - top) : juce::Rectangle<int>();
    if (known.size() > 4096)
        known.clear();
    known[key] = bounds;
    return bounds;
}

/** How much of its bounds a filled path covers, counted on its edge table (capped in size: a
    path as large as a page is a background, which covers it all). */
float Coverage(const juce::Path& path, const juce::AffineTransform& placed, juce::Rectangle<float> bounds)
{
    const auto area = bounds.getSmallestIntegerContainer();
    // Multiplied in 64 bits so that a huge area cannot overflow. 500 by 400 is exactly the limit
    // and is still counted; a larger or an empty area is taken as fully covered.
    if (area.isEmpty() || (juce::int64)area.getWidth() * area.getHeight() > 200000)
        return 1.0f;
    struct Sum
    {
        // In pixels: a run of 5 at level 51 adds 5 * 51 / 255, which is 1.
        double total = 0;
        void setEdgeTableYPos(int) {}
        void handleEdgeTablePixel(int, int level) { total += level / 255.0; }
        void handleEdgeTablePixelFull(int) { total += 1.0; }
        void handleEdgeTableLine(int, int width, int level) { total += width * level / 255.0; }
        void handleEdgeTableLineFull(int, int width) { total += width; }
    } sum;
    juce::EdgeTable table(area, path, placed);
    table.iterate(sum);
    return (float)juce::jlimit(0.0, 1.0, sum.total / ((double)area.getWidth() * area.getHeight()));
}

juce::var ToVar(juce::Rectangle<float> r)
{
    return juce::Array<juce::var>{r.getX(), r.getY(), r.getWidth(), r.getHeight()};
}

juce::var ToVar(juce::Rectangle<int> r)
{
    return juce::Array<juce::var>{r.getX(), r.getY(), r.getWidth(), r.getHeight()};
}

// The var must be an array of at least four numbers in the order ToVar() writes them: x, y, width,
// height.
juce::Rectangle<float> FloatRectangle(const juce::var& v)
{
    return {(float)v[0], (float)v[1], (float)v[2], (float)v[3]};
}

juce::Rectangle<int> IntRectangle(const juce::var& v)
{
    return {(int)v[0], (int)v[1], (int)v[2], (int)v[3]};
}
} // namespace

PaintRecorder::PaintRecorder(const juce::Image& image) : juce::LowLevelGraphicsSoftwareRenderer(image)
{
    m_record.window = image.getBounds();
}

PaintRecorder::Record PaintRecorder::Paint(juce::Component& component, juce::Image* picture)
{
    // At least 1 by 1, as an image of no size would be invalid. It starts transparent.
    juce::Image image(juce::Image::ARGB, juce::jmax(1, component.getWidth()),
                      juce::jmax(1, component.getHeight()), true);
    PaintRecorder recorder(image);
    {
        juce::Graphics g(recorder);
        recorder.PaintComponent(g, component, -1, false);
    }
    if (picture != nullptr)
        *picture = image;
    return std::move(recorder.m_record);
}

// Expects the origin at the component's top left and the clip already set by the caller.
// Visibility is asked of the children only, so a hidden root is painted too.
void PaintRecorder::PaintComponent(juce::Graphics& g, juce::Component& component, int parent, bool scrolled)
{
    // As the framework paints a component and its children (without effects and cached images,
    // which paint the same): children in order, each clipped to its bounds less the opaque
    // siblings above it, then whatever the component paints over them.
    const auto device = stack->transform.getTransform();
    Painted painted;
    painted.type = TypeName(component);
    painted.name = component.getName();
    const auto offset = LayerOffset();
    painted.bounds =
        component.getLocalBounds().toFloat().transformedBy(device).getSmallestIntegerContainer() + offset;
    painted.shown = painted.bounds.getIntersection(
        stack->clip != nullptr ? stack->clip->getClipBounds() + offset : juce::Rectangle<int>());
    painted.parent = parent;
    painted.text = IntendedText(component);
    painted.control = IsControl(component);
    painted.scrolled = scrolled;
    // Taken before the push, so a parent comes before its children in the list. An index is passed
    // on rather than a reference, which a growing vector would invalidate.
    const auto index = (int)m_record.components.size();
    m_record.components.push_back(painted);

    // Read once, so that a layer begun here is ended below even if painting changes the alpha.
    const auto alpha = component.getAlpha();
    if (alpha < 1.0f)
        g.beginTransparencyLayer(alpha);

    m_current = index;
    {
        // The opaque children are cut out for paint() only; restoring the state gives them back
        // their area before they are painted.
        juce::Graphics::ScopedSaveState state(g);
        for (auto* child : component.getChildren())
            if (child->isVisible() && child->isOpaque() && !child->isTransformed())
                g.excludeClipRegion(child->getBounds());
        if (!g.isClipEmpty())
            component.paint(g);
    }

    const auto inView = scrolled || dynamic_cast<juce::Viewport*>(&component) != nullptr;
    const auto children = component.getChildren();
    for (int i = 0; i < children.size(); ++i)
    {
        auto& child = *children.getUnchecked(i);
        if (!child.isVisible())
            continue;
        juce::Graphics::ScopedSaveState state(g);
        // The transform comes before the clip and the origin, as the child's bounds are given in
        // the space before its transform.
        if (child.isTransformed())
            g.addTransform(child.getTransform());
        if (!child.isPaintingUnclipped())
        {
            // A child wholly outside the clip is left out of the record with all its children. One
            // merely covered by opaque siblings above it is still recorded, but its paint() is
            // skipped.
            if (!g.reduceClipRegion(child.getBounds()))
                continue;
            for (int j = i + 1; j < children.size(); ++j)
                if (auto& sibling = *children.getUnchecked(j);
                    sibling.isOpaque() && sibling.isVisible() && !sibling.isTransformed())
                    g.excludeClipRegion(sibling.getBounds());
        }
        g.setOrigin(child.getPosition());
        PaintComponent(g, child, index, inView);
    }

    // Painting the children has moved m_current on; without this, what is painted over them would
    // be noted as a child's.
    m_current = index;
    {
        juce::Graphics::ScopedSaveState state(g);
        component.paintOverChildren(g);
    }
    if (alpha < 1.0f)
        g.endTransparencyLayer();
}

float PaintRecorder::FillOpacity() const
{
    const auto& fill = stack->fillType;
    float opacity = 1.0f;
    if (fill.isColour())
        opacity = fill.colour.getFloatAlpha();
    else if (fill.isGradient() && fill.gradient != nullptr)
    {
        // A gradient counts as the plain mean of its colours' alpha, wherever they sit along it: 1
        // and 0 give 0.5.
        float sum = 0.0f;
        for (int i = 0; i < fill.gradient->getNumColours(); ++i)
            sum += fill.gradient->getColour(i).getFloatAlpha();
        opacity = fill.gradient->getNumColours() > 0 ? sum / (float)fill.gradient->getNumColours() : 0.0f;
    }
    opacity *= fill.getOpacity();
    // Nested layers multiply: 0.5 inside 0.8 lets 0.4 through.
    for (const auto& layer : m_layers)
        opacity *= layer.first;
    return opacity;
}

void PaintRecorder::Note(Mark::Kind kind, juce::Rectangle<float> deviceBounds, float opacity,
                         juce::juce_wchar character, float coverage)
{
    // A negative index means no component is painting yet. Empty bounds, such as those of a space,
    // leave no mark.
    if (m_current < 0 || deviceBounds.isEmpty())
        return;
    Mark mark;
    mark.kind = kind;
    mark.component = m_current;
    mark.character = character;
    const auto offset = LayerOffset();
    mark.bounds = deviceBounds + offset.toFloat();
    mark.clip = stack->clip != nullptr ? stack->clip->getClipBounds() + offset : juce::Rectangle<int>();
    mark.opacity = opacity;
    mark.coverage = coverage;
    // A glyph is kept even when the clip hides it wholly, so text that is cut off stays in the
    // record; other marks outside the clip are dropped.
    if (kind == Mark::Kind::glyph)
    {
        mark.fontHeight = stack->font.getHeight();
        mark.horizontalScale = stack->font.getHorizontalScale();
    }
    else if (!mark.bounds.intersects(mark.clip.toFloat()))
        return; // painted nowhere
    m_record.marks.push_back(mark);
}

void PaintRecorder::drawGlyph(int glyphNumber, const juce::AffineTransform& transform)
{
    const auto& font = stack->font;
    juce::Path outline;
    if (auto typeface = font.getTypefacePtr())
        typeface->getOutlineForGlyph(glyphNumber, outline);
    // Outlines come at a font height of 1. Height 20 with a horizontal scale of 0.5 stretches them
    // by 10 across and 20 down; the given transform and then the context's place them.
    const auto placed =
        juce::AffineTransform::scale(font.getHeight() * font.getHorizontalScale(), font.getHeight())
            .followedBy(transform)
            .followedBy(stack->transform.getTransform());
    // The mark's character is the typeface's glyph number, not a Unicode value.
    Note(Mark::Kind::glyph, outline.getBoundsTransformed(placed), FillOpacity(),
         (juce::juce_wchar)glyphNumber);
    juce::LowLevelGraphicsSoftwareRenderer::drawGlyph(glyphNumber, transform);
}

void PaintRecorder::fillRect(const juce::Rectangle<int>& area, bool replaceExistingContents)
{
    Note(Mark::Kind::fill, area.toFloat().transformedBy(stack->transform.getTransform()),
         replaceExistingContents ? 1.0f : FillOpacity());
    juce::LowLevelGraphicsSoftwareRenderer::fillRect(area, replaceExistingContents);
}

void PaintRecorder::fillRect(const juce::Rectangle<float>& area)
{
    Note(Mark::Kind::fill, area.transformedBy(stack->transform.getTransform()), FillOpacity());
    juce::LowLevelGraphicsSoftwareRenderer::fillRect(area);
}

void PaintRecorder::fillRectList(const juce::RectangleList<float>& list)
{
    for (const auto& area : list)
        Note(Mark::Kind::fill, area.transformedBy(stack->transform.getTransform()), FillOpacity());
    juce::LowLevelGraphicsSoftwareRenderer::fillRectList(list);
}

void PaintRecorder::fillPath(const juce::Path& path, const juce::AffineTransform& transform)
{
    const auto placed = transform.followedBy(stack->transform.getTransform());
    const auto bounds = path.getBoundsTransformed(placed);
    // Coverage tells a thin shape from a solid one with the same bounds: a frame 1 pixel thick
    // around 100 by 100 covers 396 of 10000, about 0.04.
    Note(Mark::Kind::fill, bounds, FillOpacity(), 0, Coverage(path, placed, bounds));
    juce::LowLevelGraphicsSoftwareRenderer::fillPath(path, transform);
}

void PaintRecorder::drawImage(const juce::Image& image, const juce::AffineTransform& transform)
{
    const auto opaque = OpaqueBounds(image);
    // An image without an opaque part is drawn but leaves no mark. The layers' alpha matters here
    // only when it is zero; otherwise the mark takes the fill's own opacity.
    if (!opaque.isEmpty())
        Note(Mark::Kind::image,
             opaque.toFloat().transformedBy(transform.followedBy(stack->transform.getTransform())),
             FillOpacity() > 0.0f ? stack->fillType.getOpacity() : 0.0f);
    juce::LowLevelGraphicsSoftwareRenderer::drawImage(image, transform);
}

// A layer draws into its own image, whose origin is the corner of the clip at its start. Adding up
// the corners leads back to the window: a layer at (30, 40) holding another at (5, 0) gives (35,
// 40).
juce::Point<int> PaintRecorder::LayerOffset() const
{
    juce::Point<int> offset;
    for (const auto& layer : m_layers)
        offset += layer.second;
    return offset;
}

void PaintRecorder::beginTransparencyLayer(float opacity)
{
    // Must come before the base call, which moves the clip to the new layer's origin and so loses
    // the corner.
    m_layers.emplace_back(opacity, stack->clip != nullptr ? stack->clip->getClipBounds().getPosition()
                                                          : juce::Point<int>());
    juce::LowLevelGraphicsSoftwareRenderer::beginTransparencyLayer(opacity);
}

void PaintRecorder::endTransparencyLayer()
{
    if (!m_layers.empty())
        m_layers.pop_back();
    juce::LowLevelGraphicsSoftwareRenderer::endTransparencyLayer();
}

juce::var PaintRecorder::Record::ToVar() const
{
    juce::Array<juce::var> painted, marked;
    for (const auto& c : components)
    {
        auto* object = new juce::DynamicObject();
        object->setProperty("type", c.type);
        object->setProperty("name", c.name);
        // Qualified, as the member ToVar() hides the free functions.
        object->setProperty("bounds", Vantor::ToVar(c.bounds));
        object->setProperty("shown", Vantor::ToVar(c.shown));
        object->setProperty("parent", c.parent);
        object->setProperty("text", c.text);
        object->setProperty("control", c.control);
        object->setProperty("scrolled", c.scrolled);
        painted.add(juce::var(object));
    }
    for (const auto& m : marks)
    {
        auto* object = new juce::DynamicObject();
        // Written as the enumerator's number, so reordering the kinds would change what a stored
        // record means.
        object->setProperty("kind", (int)m.kind);
        object->setProperty("component", m.component);
        object->setProperty("character", (int)m.character);
        object->setProperty("bounds", Vantor::ToVar(m.bounds));
        object->setProperty("clip", Vantor::ToVar(m.clip));
        object->setProperty("opacity", m.opacity);
        object->setProperty("coverage", m.coverage);
        object->setProperty("fontHeight", m.fontHeight);
        object->setProperty("horizontalScale", m.horizontalScale);
        marked.add(juce::var(object));
    }
    auto* object = new juce::DynamicObject();
    object->setProperty("window", Vantor::ToVar(window));
    object->setProperty("components", painted);
    object->setProperty("marks", marked);
    return juce::var(object);
}

PaintRecorder::Record PaintRecorder::Record::FromVar(const juce::var& value)
{
    Record record;
    record.window = IntRectangle(value["window"]);
    // A missing list leaves that part of the record empty. The values are given by position and
    // must follow the order of the fields.
    if (const auto* painted = value["components"].getArray())
        for (const auto& c : *painted)
            record.components.push_back({c["type"].toString(), c["name"].toString(),
                                         IntRectangle(c["bounds"]), IntRectangle(c["shown"]),
                                         (int)c["parent"], c["text"].toString(), (bool)c["control"],
                                         (bool)c["scrolled"]});
    if (const auto* marked = value["marks"].getArray())
        for (const auto& m : *marked)
        {
            Mark mark;
            mark.kind = (Mark::Kind)(int)m["kind"];
            mark.component = (int)m["component"];
            mark.character = (juce::juce_wchar)(int)m["character"];
            mark.bounds = FloatRectangle(m["bounds"]);
            mark.clip = IntRectangle(m["clip"]);
            mark.opacity = (float)m["opacity"];
            // A record written without coverage reads as fully covered.
            mark.coverage = m["coverage"].isVoid() ? 1.0f : (float)m["coverage"];
            mark.fontHeight = (float)m["fontHeight"];
            mark.horizontalScale = (float)m["horizontalScale"];
            record.marks.push_back(mark);
        }
    return record;
}
} // namespace Vantor
