// The larger model's mixer page against the real stand-in core, over loopback, with the client's
// own connection code: what a user does on the page goes to the core, and what the page shows
// afterwards is the core's answer.
#include "AIMFaderSection.h"
#include "AIMMirrorRoutingSection.h"
#include "AIMOptionsPanel.h"
#include "AIMSettingsPanel.h"
#include "AIMSettingsPopup.h"
#include "AIMStrip.h"
#include "AIMStripContainer.h"
#include "AudioInterfaceMixerContent.h"
#include "BinaryData.h"
#include "DesktopMouse.h"
#include "FontNames.h"
#include "GlyphRecorder.h"
#include "InterfaceMixerPages.h"
#include "LoopbackCoreTest.h"
#include "MeterDataChangeListener.h"
#include "MeterDataDistributor.h"
#include "MixerBlockers.h"
#include "PaintRecordCheck.h"
#include "PaintRecorder.h"
#include "TestMouse.h"
#include "TestPageContext.h"
#include "VantorOrvoStyleManager.h"
#include "VantorPopupZone.h"

namespace
{
using namespace LoopbackCore;

class MixerZone : public juce::Component, public VantorPopupZone
{
};

/** The faces the mixer pages draw their texts with, registered as the program does at start, so
    that pictures measure what a user sees. */
void LoadPageFonts()
{
    auto& styles = VantorOrvoStyleManager::GetInstance();
    styles.LoadFont(BinaryData::LatoBold_ttf, BinaryData::LatoBold_ttfSize, VantorOrvo::FontNames::LatoBold);
    styles.LoadFont(BinaryData::LatoSemibold_ttf, BinaryData::LatoSemibold_ttfSize,
                    VantorOrvo::FontNames::LatoSemibold);
    styles.LoadFont(BinaryData::LatoRegular_ttf, BinaryData::LatoRegular_ttfSize,
                    VantorOrvo::FontNames::LatoRegular);
    styles.LoadFont(BinaryData::LatoItalic_ttf, BinaryData::LatoItalic_ttfSize,
                    VantorOrvo::FontNames::LatoItalic);
}

/** The component as the window shows it, at twice its size, on the page's dark ground. */
juce::Image Picture(juce::Component& component)
{
    juce::Image image(juce::Image::RGB, component.getWidth() * 2, component.getHeight() * 2, true);
    juce::Graphics g(image);
    g.fillAll(juce::Colour(0xff222426));
    g.addTransform(juce::AffineTransform::scale(2.0f));
    component.paintEntireComponent(g, true);
    return image;
}

/** Keeps a picture of what a test judged, for a person to look at beside the page tour's. */
/** The one check of every text and control (see PaintRecordCheck) over what the component paints. */
void ExpectTextsWholeAndControlsClear(juce::Component& component, const juce::String& what)
{
    const auto findings = PaintRecordCheck::Judge(Vantor::PaintRecorder::Paint(component));
    EXPECT_TRUE(findings.isEmpty()) << what << ":\n" << findings.joinIntoString("\n");
}

void KeepPicture(const juce::Image& image, const juce::String& name)
{
    const auto file = juce::File(VANTOR_SCREENSHOT_FOLDER).getChildFile(name + ".png");
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream stream(file);
    EXPECT_TRUE(stream.openedOk() && juce::PNGImageFormat().writeImageToStream(image, stream)) << name;
}

/** The glyphs a component paints, with the font they were painted in. */
struct Painted
{
    std::vector<int> glyphs;
    juce::Font font;
    bool allInside = true;
    /** The left edge of the leftmost letter and the right edge of the rightmost. */
    float left = 0.0f, right = 0.0f;
};
Painted Paint(juce::Component& component)
{
    Painted painted;
    for (const auto& glyph : GlyphRecorder::Paint(component))
    {
        painted.glyphs.push_back(glyph.number);
        painted.font = glyph.font;
        painted.allInside =
            painted.allInside && component.getLocalBounds().toFloat().expanded(0.5f).contains(glyph.bounds);
        painted.left =
            painted.glyphs.size() == 1 ? glyph.bounds.getX() : std::min(painted.left, glyph.bounds.getX());
        painted.right = std::max(painted.right, glyph.bounds.getRight());
    }
    return painted;
}

/** True when nothing is printed in `area` of the picture: every pixel has the colour of its first. */
bool IsBlank(const juce::Image& picture, juce::Rectangle<int> area)
{
    area = area.getIntersection(picture.getBounds());
    const auto ground = picture.getPixelAt(area.getX(), area.getY());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto pixel = picture.getPixelAt(x, y);
            if (std::abs(pixel.getRed() - ground.getRed()) + std::abs(pixel.getGreen() - ground.getGreen()) +
                    std::abs(pixel.getBlue() - ground.getBlue()) >
                6)
                return false;
        }
    return true;
}

/** A left press and release on the control, as a click sends its commands. */
void Click(juce::Component& control)
{
    TestMouse::Press(control);
    TestMouse::Release(control);
}

/** The level and peak of one Mistral level meter slot, datagram by datagram. */
class SlotWatcher : public MeterDataChangeListener
{
public:
    explicit SlotWatcher(int slot)
        : MeterDataChangeListener(Vantor::ZelProperties::GMG_UsbAudioDevice, 1, slot)
    {
    }

    void OnDataChange() override
    {
        const auto& values = GetFrontValues();
        if (!values.m_currentValues.empty() && !values.m_peakValues.empty())
            m_frames.push_back({values.m_currentValues[0], values.m_peakValues[0]});
    }

    /** From the next `count` frames: whether every peak stood at its value, and whether a peak
        ever fell. */
    struct Seen
    {
        bool peaksAreValues = true, peakFell = false;
        size_t frames = 0;
    };
    Seen Watch(size_t count)
    {
        m_frames.clear();
        PumpUntil([&] { return m_frames.size() >= count; });
        Seen seen;
        seen.frames = m_frames.size();
        for (size_t i = 0; i < m_frames.size(); ++i)
        {
            seen.peaksAreValues = seen.peaksAreValues && m_frames[i].second == m_frames[i].first;
            seen.peakFell = seen.peakFell || (i > 0 && m_frames[i].second < m_frames[i - 1].second);
        }
        return seen;
    }

private:
    std::vector<std::pair<float, float>> m_frames;
};

class MistralPageEndToEnd : public LoopbackCoreTest
{
protected:
    MistralPageEndToEnd()
    {
        // The page's meters read the process-wide distributor: this test's connection feeds it.
        MeterDataDistributor::deleteInstance();
        MeterDataDistributor::CreateInstance(m_comms);
    }

    ~MistralPageEndToEnd() override
    {
        if (m_content != nullptr)
        {
            m_panel->DeregisterChildren();
            m_content->DeregisterChildren();
        }
        m_panel.reset();
        m_content.reset();
        MeterDataDistributor::deleteInstance();
    }

    AIMSettingsPopup& Popup() const
    {
        return *dynamic_cast<AIMSettingsPopup*>(m_content->GetPopupFrame().GetContent());
    }

    /** Connects, then builds the page and its options panel as the page view does, in a zone of
        the window's size, and waits until its strips are built and the core's answers have filled
        them in. */
    void Start(bool brisa = false)
    {
        Connect();
        if (HasFatalFailure())
            return;
        // The zone stands in for the window's root, the parent of the page's popovers.
        auto context = TestPageContext::Make(m_comms, juce::Value(juce::var(VantorOrvo::Authorised)));
        context.popoverParent = &m_zone;
        auto built = brisa ? InterfaceMixerPages::BuildBrisa("DataRoot", context)
                           : InterfaceMixerPages::BuildMistral("DataRoot", context);
        m_content.reset(static_cast<AudioInterfaceMixerContent*>(built.content.release()));
        m_panel.reset(static_cast<AIMOptionsPanel*>(built.optionsPanel.release()));
        m_zone.setSize(1328, 810);
        m_zone.addAndMakeVisible(*m_content);
        m_content->setBounds(136, 0, 1192, 810);
        m_zone.addAndMakeVisible(*m_panel);
        m_panel->setBounds(0, 0, 136, 810);
        m_content->RegisterChildren();
        m_panel->RegisterChildren();
        ASSERT_TRUE(PumpUntil([this] { return !m_content->IsFillingIn(); })) << "the input strips are built";
        ASSERT_TRUE(PumpUntil([this] { return Strip(0).isVisible() && Strip(1).isVisible(); }))
            << m_core.ReadLog();
    }

    /** Input strip `index` of the analogue group. */
    AIMStrip& Strip(int index) const { return *m_content->GetStripContainer().GetGroup(0)[index]; }

    VantorDropDownStringList& MirrorOf(int strip) const
    {
        return Strip(strip).GetFaderSection().GetMirrorRouting()->GetDropDown();
    }

    MixerZone m_zone;
    std::unique_ptr<AudioInterfaceMixerContent> m_content;
    std::unique_ptr<AIMOptionsPanel> m_panel;
};
} // namespace

TEST_F(MistralPageEndToEnd, AMirrorRouteChosenOnASecondStripMovesThereFromTheFirst)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    auto &first = MirrorOf(0), &second = MirrorOf(1);
    // The first entry after "Off": an output, badged with the source mirrored there.
    constexpr int kOutput = 2;
    const auto badge = [](juce::ComboBox& list)
    { return list.getItemText(list.indexOfItemId(kOutput)).fromFirstOccurrenceOf("<--", false, false); };
    ASSERT_TRUE(PumpUntil([&] { return badge(first) == "None#None" && badge(second) == "None#None"; }))
        << badge(first) << ", " << badge(second);
    EXPECT_EQ(first.getSelectedId(), 0) << "nothing mirrored at start";

    first.setSelectedId(kOutput, juce::sendNotificationSync);
    ASSERT_TRUE(PumpUntil([&] { return badge(second) == "Analogue 1#Analogue 1"; })) << badge(second);
    EXPECT_EQ(first.getSelectedId(), kOutput);

    second.setSelectedId(kOutput, juce::sendNotificationSync);
    ASSERT_TRUE(PumpUntil([&] { return badge(first) == "Analogue 2#Analogue 2"; })) << badge(first);
    EXPECT_EQ(first.getSelectedId(), 0) << "the output left the first strip";
    EXPECT_EQ(second.getSelectedId(), kOutput);
}

TEST_F(MistralPageEndToEnd, L25TypedForAPanComesBackAsTheCoresL25)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    auto* pan = Strip(0).GetFaderSection().GetMonoPan();
    ASSERT_NE(pan, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return pan->m_displayString.toString() == "C"; })) << m_core.ReadLog();

    PopoverOf(m_content->GetTooltipManager(), pan).GetValueLabel().setText("L25", juce::sendNotificationSync);
    // The core answers with the text first and the knob's value after it, in payloads of their own.
    const auto quarterLeft = pan->getMinimum() + (pan->getMaximum() - pan->getMinimum()) * 0.375;
    EXPECT_TRUE(PumpUntil([&] { return pan->m_displayString.toString() == "L25"; }))
        << pan->m_displayString.toString();
    EXPECT_TRUE(PumpUntil([&] { return std::abs(pan->getValue() - quarterLeft) < 1e-6; }))
        << pan->getValue() << ": not a quarter of the way to the left";
}

TEST_F(MistralPageEndToEnd, MonoSumOnAUserKeyChangesItsLegendAndAPressLightsMono)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    auto& settings = m_content->GetSettingsPanel();
    auto& key = settings.GetUserButton(0);
    auto& menu = settings.GetUserMenu(0).m_dropDown;
    auto& mono = settings.GetMonitorButton(AIMSettingsPanel::Mono);
    ASSERT_TRUE(
        PumpUntil([&] { return menu.indexOfItemId(Vantor::ZelProperties::MonitorMonoSum + 1) >= 0; }));
    ASSERT_TRUE(PumpUntil([&] { return key.isEnabled() && key.getButtonText() == "DIM"; }))
        << "the first key starts as DIM: " << key.getButtonText();
    EXPECT_FALSE(mono.getToggleState());

    menu.setSelectedId(Vantor::ZelProperties::MonitorMonoSum + 1, juce::sendNotificationSync);
    EXPECT_TRUE(PumpUntil([&] { return key.getButtonText() == "MONO"; })) << key.getButtonText();

    Click(key);
    EXPECT_TRUE(PumpUntil([&] { return mono.getToggleState() && key.getToggleState(); }))
        << "MONO lit, and the key with it";
}

TEST_F(MistralPageEndToEnd, TheIOModeButtonShowsTheOverlayAndANewRateSwapsItsPicture)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    auto* overlay = dynamic_cast<MistralMixerBlocker*>(m_content->GetOverlay());
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return m_panel->GetIOModeButton().isEnabled(); }));
    EXPECT_FALSE(overlay->isVisible());

    Click(m_panel->GetIOModeButton());
    ASSERT_TRUE(PumpUntil([&] { return overlay->isVisible(); })) << "no overlay in I/O mode";
    EXPECT_EQ(overlay->GetPictureShown(), MistralMixerBlocker::Picture48k);

    // "96 kHz", the fourth rate of the list.
    auto& rates = m_content->GetSettingsPanel().GetSampleRateDropDown();
    ASSERT_TRUE(PumpUntil([&] { return rates.getNumItems() >= 6; }));
    rates.setSelectedId(4, juce::sendNotificationSync);
    EXPECT_TRUE(PumpUntil([&] { return overlay->GetPictureShown() == MistralMixerBlocker::Picture96k; }))
        << "the overlay shows the picture of " << rates.getText();
    EXPECT_TRUE(overlay->GetSpdifSource().isVisible()) << "S/PDIF carries a source at 96 kHz";

    Click(m_panel->GetIOModeButton());
    EXPECT_TRUE(PumpUntil([&] { return !overlay->isVisible(); }));
}

TEST_F(MistralPageEndToEnd, ThePeakHoldChoiceChangesHowTheMetersPeaksFollowTheirValues)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    SlotWatcher watcher(1); // analogue 1
    auto& none = Popup().GetPeakHoldButton(0);
    auto& untilCleared = Popup().GetPeakHoldButton(2);
    ASSERT_TRUE(PumpUntil([&] { return Popup().GetPeakHoldButton(1).getToggleState(); })) << "3 s at start";
    // 25 datagrams a second: two seconds of them.
    auto seen = watcher.Watch(50);
    ASSERT_GE(seen.frames, 50u) << m_core.ReadLog();
    EXPECT_FALSE(seen.peaksAreValues) << "peaks hold above the values";

    Click(none);
    ASSERT_TRUE(PumpUntil([&] { return none.getToggleState(); }));
    watcher.Watch(3); // what was on its way
    seen = watcher.Watch(50);
    EXPECT_TRUE(seen.peaksAreValues) << "without a hold the peaks are the values";

    Click(untilCleared);
    ASSERT_TRUE(PumpUntil([&] { return untilCleared.getToggleState(); }));
    watcher.Watch(3);
    seen = watcher.Watch(100);
    EXPECT_FALSE(seen.peaksAreValues);
    EXPECT_FALSE(seen.peakFell) << "held until cleared, over four seconds";
}

TEST_F(MistralPageEndToEnd, TheOpenMirrorListShowsEveryOutputsNameWhole)
{
    LoadPageFonts();
    Start();
    ASSERT_FALSE(HasFatalFailure());
    DesktopMouse window(m_zone);
    auto& list = MirrorOf(0);
    ASSERT_TRUE(PumpUntil([&] { return list.indexOfItemId(7) >= 0 && list.isEnabled(); }))
        << list.getNumItems();
    // An output held by the first strip wears its badge in the list.
    list.setSelectedId(2, juce::sendNotificationSync);
    ASSERT_TRUE(
        PumpUntil([&] { return list.getItemText(list.indexOfItemId(2)).endsWith("Analogue 1#Analogue 1"); }));
    // The list's entries, in order (the custom rows have no id of their own).
    juce::StringArray entries;
    for (int i = 0; i < list.getNumItems(); ++i)
        if (list.getItemId(i) > 0)
            entries.add(list.getItemText(i));

    list.showPopup();
    juce::Component* menu = nullptr;
    // The list opens inside the page's window, as the menu that has the modal state.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            if (auto* c = juce::Component::getCurrentlyModalComponent();
                c != nullptr && c->getName() == "menu" && c->isVisible())
                menu = c;
            return menu != nullptr;
        }));
    KeepPicture(Picture(*menu), "mistral-mirror-list");
    ExpectTextsWholeAndControlsClear(*menu, "the mirror list");

    AIMMirrorDropDownLookAndFeel& look = Strip(0).GetFaderSection().GetMirrorRouting()->GetLook();
    int item = 0;
    juce::StringArray names;
    for (auto* row : menu->getChildren())
    {
        // The item rows, in list order; the PRE / POST row and the separators hold or draw no text.
        if (row->getNumChildComponents() > 0 || row->getHeight() <= look.m_separatorHeight + 1)
            continue;
        ASSERT_LT(item, entries.size());
        const auto text = look.SplitItemText(entries[item++]);
        SCOPED_TRACE(text.name);
        names.add(text.name);
        const auto painted = Paint(*row);
        auto expected = GlyphRecorder::GlyphsOf(text.name, look.getPopupMenuFont());
        for (const auto& badge : text.badges)
            if (badge.isNotEmpty())
            {
                const auto glyphs =
                    GlyphRecorder::GlyphsOf(badge, look.getPopupMenuFont().withPointHeight(11.0f));
                expected.insert(expected.end(), glyphs.begin(), glyphs.end());
                break; // a one-row item shows its first badge only
            }
        EXPECT_EQ(painted.glyphs, expected) << "the name or its badge is not painted whole";
        EXPECT_TRUE(painted.allInside) << "a letter beyond its row";
    }
    EXPECT_EQ(item, entries.size()) << "every output has its row";
    juce::StringArray distinct(names);
    distinct.removeDuplicates(false);
    EXPECT_EQ(distinct.size(), names.size()) << names.joinIntoString(", ");
    list.hidePopup();
    juce::PopupMenu::dismissAllActiveMenus();
    TestMessagePump::RunFor(100);
}

TEST_F(MistralPageEndToEnd, TheIOModeOverlaysSelectorsSitOnFreeSpotsOfTheRoutingPictureAtBothRates)
{
    LoadPageFonts();
    Start();
    ASSERT_FALSE(HasFatalFailure());
    auto* overlay = dynamic_cast<MistralMixerBlocker*>(m_content->GetOverlay());
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return m_panel->GetIOModeButton().isEnabled(); }));
    Click(m_panel->GetIOModeButton());
    ASSERT_TRUE(PumpUntil([&] { return overlay->isVisible(); }));
    auto& rates = m_content->GetSettingsPanel().GetSampleRateDropDown();
    ASSERT_TRUE(PumpUntil([&] { return rates.getNumItems() >= 6; }));

    struct Rate
    {
        int id;
        MistralMixerBlocker::Picture picture;
        const char* name;
    };
    for (const auto& rate : {Rate{0, MistralMixerBlocker::Picture48k, "mistral-io-mode-48k"},
                             Rate{4, MistralMixerBlocker::Picture96k, "mistral-io-mode-96k"}})
    {
        SCOPED_TRACE(rate.name);
        if (rate.id != 0)
            rates.setSelectedId(rate.id, juce::sendNotificationSync);
        ASSERT_TRUE(PumpUntil([&] { return overlay->GetPictureShown() == rate.picture; }));
        auto& usbSend = overlay->GetUsbSendDropDown();
        std::vector<juce::Component*> selectors{&usbSend};
        for (auto* source : {&overlay->GetHpASource(), &overlay->GetHpBSource(),
                             static_cast<MistralMixerBlocker::SourceButtons*>(&overlay->GetSpdifSource())})
        {
            ASSERT_TRUE(PumpUntil([&] { return source->GetNumButtons() > 0; }));
            if (source->isVisible())
                for (int i = 0; i < source->GetNumButtons(); ++i)
                    selectors.push_back(source->GetButton(i));
        }
        EXPECT_EQ(overlay->GetSpdifSource().isVisible(), rate.picture != MistralMixerBlocker::Picture48k);
        ASSERT_TRUE(PumpUntil([&] { return usbSend.getText().isNotEmpty(); }));
        KeepPicture(Picture(*overlay), rate.name);
        ExpectTextsWholeAndControlsClear(*overlay, rate.name);

        // Under every selector the picture is bare: no label, box or line beneath it.
        const auto& picture = overlay->GetPicture();
        const auto image = picture.getImage();
        const auto scale = (float)image.getWidth() / (float)picture.getWidth();
        for (auto* selector : selectors)
        {
            const auto shown = picture.getLocalArea(selector, selector->getLocalBounds()).expanded(1);
            const auto area = shown.toFloat()
                                  .transformedBy(juce::AffineTransform::scale(scale))
                                  .getSmallestIntegerContainer();
            EXPECT_TRUE(picture.getLocalBounds().contains(shown))
                << "a selector off the picture at " << shown.toString();
            EXPECT_TRUE(IsBlank(image, area))
                << "a selector over the picture's print at " << shown.toString();
        }

        const auto painted = Paint(usbSend);
        EXPECT_EQ(painted.glyphs, GlyphRecorder::GlyphsOf(usbSend.getText(), painted.font))
            << usbSend.getText();
        EXPECT_TRUE(painted.allInside);
    }
}

namespace
{
/** Whether the component shows inside `top`: it and every parent up to `top` visible and not empty. */
bool ShownWithin(const juce::Component& component, const juce::Component& top)
{
    for (auto* c = &component; c != nullptr && c != &top; c = c->getParentComponent())
        if (!c->isVisible() || c->getWidth() <= 0 || c->getHeight() <= 0)
            return false;
    return true;
}

/** Where the arrow of a closed drop-down starts: the first column, from the left, in which a
    picture of the box without its text shows anything on the box's fill; the box's width when it
    draws no arrow. */
int ArrowLeft(juce::ComboBox& box, juce::Label& text)
{
    juce::Image image(juce::Image::RGB, box.getWidth(), box.getHeight(), true);
    text.setVisible(false);
    {
        juce::Graphics g(image);
        box.paintEntireComponent(g, false);
    }
    text.setVisible(true);
    // Inside the box's one-pixel outline.
    for (int x = 2; x < box.getWidth() - 2; ++x)
        if (!IsBlank(image, {1, 1, x, box.getHeight() - 2}))
            return x;
    return box.getWidth();
}

/** Every text of the panel's labels and buttons that shows: painted whole, inside its component,
    clear of a drop-down's arrow, at its font's full height and at most a little narrowed. */
void ExpectEveryTextWholeAndFullSize(juce::Component& top, int atLeast)
{
    std::vector<juce::Component*> texts;
    std::function<void(juce::Component&)> collect = [&](juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (ShownWithin(*child, top) && (dynamic_cast<juce::Label*>(child) != nullptr ||
                                             dynamic_cast<juce::TextButton*>(child) != nullptr))
                texts.push_back(child);
            collect(*child);
        }
    };
    collect(top);
    int checked = 0;
    for (auto* component : texts)
    {
        auto* label = dynamic_cast<juce::Label*>(component);
        auto* button = dynamic_cast<juce::TextButton*>(component);
        const auto text = label != nullptr ? label->getText() : button->getButtonText();
        if (text.trim().isEmpty() || (label != nullptr && label->isBeingEdited()))
            continue;
        SCOPED_TRACE(text);
        ++checked;
        const auto font = label != nullptr
                              ? label->getFont()
                              : button->getLookAndFeel().getTextButtonFont(*button, button->getHeight());
        const auto painted = Paint(*component);
        EXPECT_EQ(painted.glyphs, GlyphRecorder::GlyphsOf(text, painted.font)) << "not painted whole";
        EXPECT_TRUE(painted.allInside) << "a letter beyond " << component->getBounds().toString();
        if (auto* box =
                label != nullptr ? dynamic_cast<juce::ComboBox*>(label->getParentComponent()) : nullptr;
            box != nullptr && !painted.glyphs.empty())
        {
            // As far from the arrow as from the box's left edge, or the text reads as run into it.
            const auto leftGap = (float)label->getX() + painted.left;
            const auto rightGap = (float)ArrowLeft(*box, *label) - ((float)label->getX() + painted.right);
            EXPECT_GE(rightGap, leftGap - 1.0f)
                << "against the arrow of its " << box->getWidth() << " px box";
        }
        if (painted.glyphs.empty())
            continue;
        EXPECT_GE(painted.font.getHeight(), font.getHeight() * 0.95f) << "painted smaller than its font";
        EXPECT_GE(painted.font.getHorizontalScale(), 0.85f) << "squeezed";
    }
    EXPECT_GE(checked, atLeast) << "fewer texts than the panel shows";

    // No text's place overlaps another's.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
        {
            const auto a = top.getLocalArea(texts[i], texts[i]->getLocalBounds());
            const auto b = top.getLocalArea(texts[j], texts[j]->getLocalBounds());
            EXPECT_FALSE(a.intersects(b)) << texts[i]->getName() << " " << a.toString() << " over "
                                          << texts[j]->getName() << " " << b.toString();
        }
}
} // namespace

/** The device settings popup and the options panel of either model, against the core. */
class SettingsTexts : public MistralPageEndToEnd
{
protected:
    void ExpectWhole(bool brisa)
    {
        LoadPageFonts();
        Start(brisa);
        ASSERT_FALSE(HasFatalFailure());
        auto& frame = m_content->GetPopupFrame();
        frame.m_shown = true;
        auto& popup = Popup();
        // Once the core has told every control it is valid and given the drop-downs their entries.
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                auto& dialog = frame.GetDialog();
                return ShownWithin(popup, m_zone) && dialog.getAlpha() == 1.0f &&
                       dialog.getTransform().isIdentity() && popup.GetMonitorButtons()[0]->isEnabled() &&
                       popup.GetGainModeDropDown(0).getText().isNotEmpty();
            }));
        const juce::String model = brisa ? "brisa" : "mistral";
        KeepPicture(Picture(frame), model + "-settings-popup");
        KeepPicture(Picture(*m_panel), model + "-options-panel");
        ExpectTextsWholeAndControlsClear(frame.GetDialog(), model + " settings popup");
        ExpectTextsWholeAndControlsClear(*m_panel, model + " options panel");
        ExpectEveryTextWholeAndFullSize(popup, brisa ? 15 : 35);
        // The monitor outputs' rows keep their full height inside the popup's margin.
        for (auto* button : popup.GetMonitorButtons())
        {
            SCOPED_TRACE(button->getButtonText());
            EXPECT_EQ(button->getHeight(), 30) << "a row cut short";
            EXPECT_TRUE(popup.getLocalBounds().reduced(14).contains(button->getBounds()))
                << button->getBounds().toString();
        }
        ExpectEveryTextWholeAndFullSize(*m_panel, 8);
        frame.m_shown = false;
    }
};

TEST_F(SettingsTexts, TheBrisaDeviceSettingsPopupAndOptionsPanelShowEveryTextWholeAtFullSize)
{
    ExpectWhole(true);
}

TEST_F(SettingsTexts, TheMistralDeviceSettingsPopupAndOptionsPanelShowEveryTextWholeAtFullSize)
{
    ExpectWhole(false);
}
