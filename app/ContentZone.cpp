/*
 * Lays out a page's content beside its options panel and animates the panel when the show-options
 * value changes. A change reaches `valueChanged`, which starts the animator; its callbacks show
 * the panel, move it frame by frame and settle it, while `resized` gives the content the width the
 * panel leaves. The panel's visibility is shared state: `resized` makes room only for a visible
 * panel, and `valueChanged` compares it with the value to see whether a slide is due. A page can
 * also be added as hidden children first and taken over later by the two setters.
 */
#include "ContentZone.h"

#include "OutOfSightHold.h"
#include "VarnixCommon.h"

#include <cmath>

ContentZone::ContentZone(const VantorOrvoVmPath& basePath) : m_basePath(basePath)
{
    setOpaque(true);
    m_showOptions.addListener(this);
    addAndMakeVisible(m_inputBlocker);

    m_slideAnimator.onStart = [this] { OnSlideStart(); };
    m_slideAnimator.onStep = [this](double progress) { OnSlideStep(progress); };
    m_slideAnimator.onComplete = [this] { OnSlideComplete(); };
}

ContentZone::~ContentZone()
{
    // The callbacks capture `this` and work on the panel, so the slide is stopped before panel and
    // content go.
    m_slideAnimator.Stop();
    m_showOptions.removeListener(this);
    DeleteOptionsPanel();
    DeleteContent();
}

void ContentZone::paint(juce::Graphics& g)
{
    g.fillAll(VarnixCommon::ContentBackgroundColour);
}

void ContentZone::paintOverChildren(juce::Graphics&)
{
    if (onPainted)
        onPainted();
}

void ContentZone::resized()
{
    m_inputBlocker.setBounds(getLocalBounds());
    if (m_content == nullptr)
        return;

    const auto width = getWidth();
    const auto height = getHeight();
    auto contentX = 0;

    if (m_optionsPanel != nullptr && m_optionsPanel->isVisible())
    {
        // Only the height is forced here; x belongs to the slide. With the panel halfway, at x =
        // -68, its right edge is 68, so in a zone 1000 wide the content gets x = 68 and width 932.
        auto panelBounds = m_optionsPanel->getBounds().withHeight(height);
        m_optionsPanel->setBounds(panelBounds);
        contentX = juce::jmin(width, panelBounds.getRight());
    }

    m_content->setBounds(contentX, 0, width - contentX, height);
}

void ContentZone::valueChanged(juce::Value& value)
{
    if (!value.refersToSameSourceAs(m_showOptions))
        return;

    // A show asked for during a hide finds the panel still visible, so no new slide is started;
    // the running one picks up the new value in `OnSlideStep`.
    if (m_optionsPanel != nullptr &&
        static_cast<bool>(m_showOptions.getValue()) != m_optionsPanel->isVisible())
    {
        m_slideAnimator.Start();
        return;
    }

    resized();
}

bool ContentZone::keyPressed(const juce::KeyPress& key, juce::Component* originatingComponent)
{
    if (m_content != nullptr && originatingComponent != nullptr &&
        originatingComponent == m_optionsPanel.get())
        return m_content->keyPressed(key);
    return false;
}

bool ContentZone::keyStateChanged(bool isKeyDown, juce::Component* originatingComponent)
{
    if (m_content != nullptr && originatingComponent != nullptr &&
        originatingComponent == m_optionsPanel.get())
        return m_content->keyStateChanged(isKeyDown);
    return false;
}

void ContentZone::SetContent(std::unique_ptr<PageContentContainer> content)
{
    DeleteContent();
    m_content = std::move(content);
    if (m_content != nullptr)
    {
        Vantor::OutOfSightHold::Set(*m_content, false);
        m_content->setVisible(true);
        if (m_content->getParentComponent() != this)
            addChildComponent(*m_content);
    }
}

void ContentZone::SetOptionsPanel(std::unique_ptr<PageOptionsPanel> panel)
{
    DeleteOptionsPanel();
    m_optionsPanel = std::move(panel);
    if (m_optionsPanel != nullptr)
    {
        Vantor::OutOfSightHold::Set(*m_optionsPanel, false);
        m_optionsPanel->addKeyListener(this);
        // The panel's visibility is left as it is: unlike the content, it may belong to a page
        // whose options are switched off.
        if (m_optionsPanel->getParentComponent() != this)
            addChildComponent(*m_optionsPanel);
    }
}

void ContentZone::HoldOffScreen(PageContentContainer& content, PageOptionsPanel* panel, bool panelShown)
{
    // Hidden only until it is whole: its meters take their values meanwhile.
    content.setVisible(false);
    Vantor::OutOfSightHold::Set(content, true);
    addChildComponent(content);
    if (panel != nullptr)
    {
        panel->setVisible(false);
        Vantor::OutOfSightHold::Set(*panel, true);
        addChildComponent(*panel);
    }
    LayOutOffScreen(content, panel, panelShown);
}

// Goes by `panelShown`, not by visibility as `resized` does, because a held panel is hidden either
// way. In a zone 1000 wide a shown panel puts the content at x = 136 with width 864; otherwise it
// gets all 1000.
void ContentZone::LayOutOffScreen(PageContentContainer& content, PageOptionsPanel* panel, bool panelShown)
{
    auto contentX = 0;
    if (panel != nullptr)
    {
        panel->setBounds(panelShown ? kPanelShownX : kPanelHiddenX, 0, kPanelWidth, getHeight());
        if (panelShown)
            contentX = juce::jmin(getWidth(), panel->getRight());
    }
    content.setBounds(contentX, 0, getWidth() - contentX, getHeight());
}

void ContentZone::DeleteOptionsPanel()
{
    TakeOptionsPanel().reset();
}

std::unique_ptr<PageOptionsPanel> ContentZone::TakeOptionsPanel()
{
    if (m_optionsPanel != nullptr)
    {
        // The new owner may outlive the zone, so the panel must not keep a pointer to it as key
        // listener.
        m_optionsPanel->removeKeyListener(this);
        removeChildComponent(m_optionsPanel.get());
    }
    return std::move(m_optionsPanel);
}

void ContentZone::DeleteContent()
{
    TakeContent().reset();
}

std::unique_ptr<PageContentContainer> ContentZone::TakeContent()
{
    if (m_content != nullptr)
        removeChildComponent(m_content.get());
    return std::move(m_content);
}

void ContentZone::PlaceOptionsPanel(bool shown)
{
    if (m_optionsPanel != nullptr)
        m_optionsPanel->setBounds(shown ? kPanelShownX : kPanelHiddenX, 0, kPanelWidth, getHeight());
}

float ContentZone::SlideEasing(float t)
{
    t = juce::jlimit(0.0f, 1.0f, t);
    constexpr double x1 = 0.65, y1 = 0.0, x2 = 0.35, y2 = 1.0;
    const auto bezier = [](double s, double p1, double p2)
    {
        const auto u = 1.0 - s;
        return 3.0 * u * u * s * p1 + 3.0 * u * s * s * p2 + s * s * s;
    };

    // x(s) is monotonic for these control points: bisect for the curve
    // parameter of the time, then read the eased value off y(s).
    double lo = 0.0, hi = 1.0;
    // Fifty halvings narrow s to 2^-50, finer than the float result can show. For t = 0.25 the
    // search ends near s = 0.163 and returns about 0.07: a slow start.
    for (int i = 0; i < 50; ++i)
    {
        const auto s = (lo + hi) * 0.5;
        if (bezier(s, x1, x2) < t)
            lo = s;
        else
            hi = s;
    }
    return static_cast<float>(bezier((lo + hi) * 0.5, y1, y2));
}

void ContentZone::OnSlideStart()
{
    // Needed before the first step of a show, since `resized` ignores a hidden panel and the
    // content would not move along with it.
    if (m_optionsPanel != nullptr)
        m_optionsPanel->setVisible(true);
}

void ContentZone::OnSlideStep(double linearProgress)
{
    if (m_optionsPanel == nullptr)
        return;

    constexpr auto startX = static_cast<float>(kPanelHiddenX);
    constexpr auto endX = static_cast<float>(kPanelShownX);

    // The value is read on every frame: a show asked for while a hide runs
    // turns the slide round at once, towards where the latest value points.
    const auto eased = SlideEasing(static_cast<float>(linearProgress));
    const auto shown = static_cast<bool>(m_showOptions.getValue());
    // A hide mirrors the curve. At progress 0.25 a show has p of about 0.07 and x = -126, a hide p
    // of about 0.93 and x = -9.
    const auto p = juce::jlimit(0.0f, 1.0f, shown ? eased : 1.0f - eased);
    const auto x = static_cast<int>(std::round(startX + (endX - startX) * p));
    m_optionsPanel->setBounds(x, 0, kPanelWidth, getHeight());
    resized();
}

void ContentZone::OnSlideComplete()
{
    if (m_optionsPanel == nullptr)
        return;
    const auto shown = static_cast<bool>(m_showOptions.getValue());
    PlaceOptionsPanel(shown);
    // Hiding waits until the slide has ended; the layout after it then gives the content the full
    // width.
    m_optionsPanel->setVisible(shown);
    resized();
}
