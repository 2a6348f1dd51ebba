#pragma once

// What the strip galleries feed their forms and how they judge the pictures: the values the
// stand-in core's studio holds for a strip of each kind (validity and legends included), the
// legends each kind's forms must show readably, the words baked into the strip pictures, each
// readable and clear of every control, picture and other legend, and keys that stay apart and
// inside their form.

#include "ComponentImage.h"
#include "DefaultStudioData.h"
#include "LedColourIndicator.h"
#include "RecordingCommsManager.h"
#include "StripPicture.h"
#include "StripTestHelpers.h"
#include "StudioModel.h"
#include "TextOnGround.h"
#include "VantorImageComp.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace StripTest
{
/** The stand-in core's studio, as it starts. */
inline const VantorOrvoCore::StudioModel& Studio()
{
    static const auto studio = []
    {
        auto model = std::make_unique<VantorOrvoCore::StudioModel>();
        const auto loaded = model->LoadFromJson(VantorOrvoCore::GetDefaultStudioData(),
                                                &VantorOrvoCore::ReadDefaultStudioFile);
        jassert(loaded.wasOk());
        juce::ignoreUnused(loaded);
        return model;
    }();
    return *studio;
}

/** The path of the studio's first strip slot that holds the kind; empty when none does. */
inline juce::String StudioSlotOf(int kind)
{
    for (int slot = 1; slot <= 64; ++slot)
    {
        const auto path = kMixer + ".ChannelStripSlot." + juce::String(slot);
        const auto* leaf = Studio().FindLeaf(path + ".PluginType.EnumValue");
        if (leaf == nullptr)
            break;
        if ((int)leaf->value == kind)
            return path;
    }
    return {};
}

/** The core naming the kind for the strip, then answering every path the strip's controls
    subscribed (below its slot, and the mixer's own leaves) with what the studio holds for its
    first strip of the kind, as the core answers subscriptions: validity, legends, values. Paths
    that the answers make the controls subscribe are answered in turn. A kind the studio has no
    strip of gets its name only. */
inline void AnswerFromStudio(RecordingCommsManager& comms, int index, int kind)
{
    InjectKind(comms, index, kind);
    const auto studioSlot = StudioSlotOf(kind);
    if (studioSlot.isEmpty())
        return;
    const auto slot = Slot(index) + ".";
    // A path is answered again when another control subscribes it, as that control's first value.
    size_t answered = 0;
    for (auto subscribed = comms.Subscribed(); answered < (size_t)subscribed.size();
         subscribed = comms.Subscribed())
    {
        const auto fresh =
            juce::StringArray(subscribed.begin() + answered, subscribed.size() - (int)answered);
        answered = (size_t)subscribed.size();
        for (const auto& path : fresh)
        {
            const auto mine = path.startsWith(slot);
            if (!mine && path.startsWith(kMixer + ".ChannelStripSlot."))
                continue;
            const auto studioPath = mine ? studioSlot + "." + path.substring(slot.length()) : path;
            juce::MemoryBlock body;
            if (Studio().FindLeaf(studioPath) == nullptr || !Studio().EncodeLeaf(studioPath, body).wasOk())
                continue;
            comms.InjectBody(path, std::string((const char*)body.getData(), body.getSize()));
        }
    }
}

//==============================================================================
/** What a kind's form names in words and must show readably: the controls whose legends come
    from the core (by leaf), and fixed captions (by component name). */
struct FormLegends
{
    int kind;
    const char* form;
    std::vector<const char*> legendLeaves;
    std::vector<const char*> captions;
};

/** Every form of every kind that names something in words; forms and kinds not listed name
    nothing, and whatever legend or caption they show anyway is judged all the same. */
inline const std::vector<FormLegends>& LegendTable()
{
    static const std::vector<FormLegends> table{
        {120, "ChannelInputExpanded", {"PhaseInvert", "SaturationIn", "InputTrim", "SaturationAmount"}, {}},
        {120,
         "ChannelDynamicsExpanded",
         {"CompFastAttack", "CompPeak", "GateExpander", "GateFastAttack", "CompRatio", "CompThreshold",
          "CompRelease", "GateRange", "GateThreshold", "GateRelease", "GateHold"},
         {}},
        {120, "ChannelFiltersExpanded", {"LowPassFreq", "HighPassFreq"}, {}},
        {120,
         "ChannelEQExpanded",
         {"HighEqGain", "HighEqFreq", "HighMidEqGain", "HighMidEqFreq", "HighMidEqQ", "LowMidEqGain",
          "LowMidEqFreq", "LowMidEqQ", "LowEqGain", "LowEqFreq"},
         {}},
        {120, "ChannelFaderAssembly", {"Width", "Pan", "SidechainListen", "OutputTrim"}, {}},
        {151, "ChannelDynamicsExpanded", {}, {"MIX LABEL"}},
    };
    return table;
}

/** Whether the component and every parent up to `root` is visible. */
inline bool ShownIn(const juce::Component& component, const juce::Component& root)
{
    for (auto* c = &component; c != nullptr && c != &root; c = c->getParentComponent())
        if (!c->isVisible())
            return false;
    return component.isVisible();
}

template <typename Type> void CollectIn(juce::Component& root, std::vector<Type*>& found)
{
    for (auto* child : root.getChildren())
    {
        if (auto* typed = dynamic_cast<Type*>(child))
            found.push_back(typed);
        CollectIn(*child, found);
    }
}

/** The label's text as the form shows it: judged letter by letter against what lies under it. */
inline TextOnGround::Verdict JudgeLabel(juce::Component& form, const juce::Image& picture, juce::Label& label)
{
    const auto alone = ComponentImage::Render(label);
    return TextOnGround::Judge(picture, alone, form.getLocalPoint(&label, juce::Point<int>()));
}

/** Judges the form's picture: every legend and caption the table names for the kind is shown with
    its text and can be read; every other legend or caption shown can be read too; and the "MIX"
    caption never shows without its field. */
inline void ExpectLegendsReadable(juce::Component& form, const juce::Image& picture, int kind,
                                  const juce::String& formName)
{
    SCOPED_TRACE(formName + " of kind " + juce::String(kind));
    std::vector<juce::Label*> labels;
    CollectIn(form, labels);
    std::set<juce::Label*> judged;
    const auto judge = [&](juce::Label& label, const juce::String& what)
    {
        judged.insert(&label);
        const auto verdict = JudgeLabel(form, picture, label);
        EXPECT_TRUE(verdict.readable)
            << what << " \"" << label.getText() << "\" cannot be read: " << verdict.why;
    };

    for (const auto& row : LegendTable())
    {
        if (row.kind != kind || formName != row.form)
            continue;
        for (const auto* leaf : row.legendLeaves)
        {
            const auto studioLegend =
                Studio().FindLeaf(StudioSlotOf(kind) + "." + leaf + ".FunctionLegends")->value[0].toString();
            std::vector<VantorCommsFunctionLegendLabel*> legends;
            for (auto* label : labels)
                if (auto* legend = dynamic_cast<VantorCommsFunctionLegendLabel*>(label);
                    legend != nullptr && legend->GetBasePath().GetPath().endsWith(juce::String(".") + leaf) &&
                    legend->getParentComponent() != nullptr)
                    legends.push_back(legend);
            ASSERT_EQ(legends.size(), 1u) << "legends of " << leaf;
            auto& legend = *legends.front();
            EXPECT_TRUE(ShownIn(legend, form)) << "the legend of " << leaf << " is not shown";
            // The label shows the core's legend, compacted to its width when it is longer.
            EXPECT_EQ(legend.m_legends[0], studioLegend) << "the legend of " << leaf;
            EXPECT_TRUE(legend.getText().isNotEmpty()) << "the legend of " << leaf;
            if (ShownIn(legend, form))
                judge(legend, juce::String("the legend of ") + leaf);
        }
        for (const auto* caption : row.captions)
        {
            const auto label = std::find_if(labels.begin(), labels.end(),
                                            [&](juce::Label* l) { return l->getName() == caption; });
            ASSERT_NE(label, labels.end()) << caption;
            EXPECT_TRUE(ShownIn(**label, form)) << caption << " is not shown";
            if (ShownIn(**label, form))
                judge(**label, caption);
        }
    }

    for (auto* label : labels)
    {
        const auto legend = dynamic_cast<VantorCommsFunctionLegendLabel*>(label) != nullptr;
        if ((!legend && label->getName() != "MIX LABEL") || judged.count(label) > 0 ||
            !ShownIn(*label, form) || label->getText().trim().isEmpty())
            continue;
        judge(*label, "a shown legend");
    }

    std::vector<VantorTextSlider*> fields;
    CollectIn(form, fields);
    for (auto* label : labels)
    {
        if (label->getName() != "MIX LABEL" || !ShownIn(*label, form))
            continue;
        for (auto* field : fields)
        {
            if (field->getName() == "CompMix")
            {
                EXPECT_TRUE(ShownIn(*field, form)) << "the \"MIX\" caption shows without its field";
            }
        }
    }
}

//==============================================================================
/** A word the artwork generator baked into a strip picture: the picture's data and the box around
    the word's letters, in drawn pixels from the corner of the picture's frame. */
struct BakedLegend
{
    const char* data;
    int size;
    juce::String text;
    juce::Rectangle<int> box;
};

/** Every baked word, as the generator lists them beside the pictures. */
inline const std::vector<BakedLegend>& BakedLegends()
{
    static const auto legends = []
    {
        std::vector<BakedLegend> list;
        juce::StringArray lines;
        juce::File(VANTOR_STRIP_LEGENDS).readLines(lines);
        for (const auto& line : lines)
        {
            if (line.isEmpty() || line.startsWithChar('#'))
                continue;
            juce::StringArray cells;
            cells.addTokens(line, " ", "");
            BakedLegend legend{nullptr, 0, {}, {}};
            legend.data = BinaryData::getNamedResource(cells[0].toRawUTF8(), legend.size);
            legend.box = {cells[1].getIntValue(), cells[2].getIntValue(), cells[3].getIntValue(),
                          cells[4].getIntValue()};
            cells.removeRange(0, 5);
            legend.text = cells.joinIntoString(" ");
            jassert(legend.data != nullptr);
            list.push_back(legend);
        }
        jassert(!list.empty());
        return list;
    }();
    return legends;
}

/** Judges the words baked into the pictures the form shows: each lies inside the form and can be
    read there; no two take the same pixels; and no other control, picture or legend the form shows
    draws over one, so one word stands in each place. Returns how many words the form shows. */
inline int ExpectBakedLegendsClear(juce::Component& form, const juce::Image& picture,
                                   const juce::String& formName)
{
    SCOPED_TRACE(formName);
    struct Shown
    {
        const BakedLegend* legend;
        juce::Rectangle<int> area;
        juce::Component* picture;
    };
    std::vector<Shown> shown;
    std::vector<VantorImageComp*> images;
    CollectIn(form, images);
    for (auto* image : images)
        if (ShownIn(*image, form))
            for (const auto& legend : BakedLegends())
                // While a store holds the artwork, the picture of the same data is the one it shows.
                if (image->getImage() == StripPicture::FromPng(legend.data, legend.size))
                    shown.push_back(
                        {&legend, legend.box + form.getLocalPoint(image, juce::Point<int>()), image});

    // Everything the form paints over the word's picture, drawn alone, by component: what comes
    // after the picture (or after the part that holds it) among its parents' children.
    std::map<juce::Component*, juce::Image> alone;
    const std::function<int(juce::Component&, const Shown&)> covering =
        [&](juce::Component& parent, const Shown& word)
    {
        int pixels = 0;
        bool over = false;
        for (auto* child : parent.getChildren())
        {
            if (child == word.picture || child->isParentOf(word.picture))
            {
                if (child != word.picture)
                    pixels += covering(*child, word);
                over = true;
                continue;
            }
            if (!over || !child->isVisible())
                continue;
            auto& image = alone[child];
            if (image.isNull())
                image = ComponentImage::Render(*child);
            const auto area = word.area - form.getLocalPoint(child, juce::Point<int>());
            int under = 0;
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    under +=
                        image.getBounds().contains(x, y) && image.getPixelAt(x, y).getAlpha() >= 48 ? 1 : 0;
            if (under > 0)
                ADD_FAILURE() << "\"" << word.legend->text << "\" at " << word.area.toString()
                              << " lies under " << child->getName() << " at "
                              << form.getLocalArea(&parent, child->getBounds()).toString() << " (" << under
                              << " pixels)";
            pixels += under;
        }
        return pixels;
    };

    for (size_t i = 0; i < shown.size(); ++i)
    {
        const auto& word = shown[i];
        const auto what = "\"" + word.legend->text + "\" at " + word.area.toString();
        EXPECT_TRUE(form.getLocalBounds().contains(word.area)) << what << " leaves the form";
        const auto verdict =
            TextOnGround::JudgeArea(picture, word.area.expanded(1).getIntersection(picture.getBounds()),
                                    word.legend->text.removeCharacters(" ").length());
        EXPECT_TRUE(verdict.readable) << what << " cannot be read: " << verdict.why;
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(word.area.intersects(shown[j].area))
                << what << " runs into \"" << shown[j].legend->text << "\" at " << shown[j].area.toString();
        covering(form, word);
    }
    return (int)shown.size();
}

/** Judges the form's keys (its buttons), as drawn: each key's pixels lie inside the form, and no
    two shown keys cover the same pixel, so each can be seen and clicked whole. */
inline void ExpectKeysFitAndApart(juce::Component& form, const juce::String& formName)
{
    SCOPED_TRACE(formName);
    std::vector<juce::Button*> buttons;
    CollectIn(form, buttons);
    std::vector<std::pair<juce::Button*, std::vector<juce::Point<int>>>> keys;
    for (auto* button : buttons)
    {
        if (!ShownIn(*button, form))
            continue;
        const auto alone = ComponentImage::Render(*button);
        const auto origin = form.getLocalPoint(button, juce::Point<int>());
        std::vector<juce::Point<int>> pixels;
        int outside = 0;
        for (int y = 0; y < alone.getHeight(); ++y)
            for (int x = 0; x < alone.getWidth(); ++x)
                if (alone.getPixelAt(x, y).getAlpha() >= 192)
                {
                    const auto at = origin + juce::Point<int>(x, y);
                    pixels.push_back(at);
                    outside += form.getLocalBounds().contains(at) ? 0 : 1;
                }
        EXPECT_EQ(outside, 0) << button->getName() << " at " << button->getBounds().toString()
                              << " reaches out of the form by " << outside << " pixels";
        keys.push_back({button, std::move(pixels)});
    }
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j)
        {
            std::set<std::pair<int, int>> first;
            for (const auto p : keys[i].second)
                first.insert({p.x, p.y});
            int shared = 0;
            for (const auto p : keys[j].second)
                shared += first.count({p.x, p.y}) > 0 ? 1 : 0;
            EXPECT_EQ(shared, 0) << keys[i].first->getName() << " and " << keys[j].first->getName()
                                 << " overlap";
        }
}

/** Judges the form's picture every way above: its legends, the words baked into its artwork and its
    keys. Returns how many baked words it shows. */
inline int JudgeForm(juce::Component& form, const juce::Image& picture, int kind,
                     const juce::String& formName)
{
    ExpectLegendsReadable(form, picture, kind, formName);
    ExpectKeysFitAndApart(form, formName);
    return ExpectBakedLegendsClear(form, picture, formName);
}
} // namespace StripTest
