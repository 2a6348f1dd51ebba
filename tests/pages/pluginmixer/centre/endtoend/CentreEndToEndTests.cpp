// The centre column against the real stand-in core over loopback, with the client's own
// connection and meter code: a click on a thumbnail's picture selects that compressor through
// the core, page 2 holds the last four, the needle follows the core's gain-reduction meter, and
// bypassing dims the VU while the core holds the meter at zero.
#include "BusComp.h"
#include "BusCompPanel.h"
#include "BusCompThumbnail.h"
#include "CentreSectionPanel.h"
#include "DesktopMouse.h"
#include "LoopbackCoreTest.h"
#include "MeterDataDistributor.h"
#include "VantorOrvoStyleManager.h"

#include <gtest/gtest.h>

namespace
{
using LoopbackCore::kMixer;
using LoopbackCore::PumpUntil;

class CentreEndToEnd : public LoopbackCore::LoopbackCoreTest
{
protected:
    CentreEndToEnd()
    {
        MeterDataDistributor::deleteInstance();
        MeterDataDistributor::CreateInstance(m_comms);
    }

    ~CentreEndToEnd() override
    {
        if (m_centre != nullptr)
            m_centre->DeregisterChildren();
        m_mouse.reset();
        m_centre.reset();
        MeterDataDistributor::deleteInstance();
    }

    void Build()
    {
        const auto context = VantorOrvo::PageContext{m_comms, VantorOrvoStyleManager::GetInstance(),
                                                     juce::Value(juce::var(VantorOrvo::Authorised))};
        m_centre = std::make_unique<CentreSectionPanel>(VantorOrvoVmPath(kMixer), context);
        m_centre->setSize(508, 1024);
        m_centre->RegisterChildren();
        m_mouse = std::make_unique<DesktopMouse>(*m_centre);
    }

    BusCompPanel& Panel() { return m_centre->GetBusCompPanel(); }
    BusComp& Full() { return Panel().GetBusComp(); }

    juce::String ShownTracks()
    {
        juce::StringArray tracks;
        for (auto* thumbnail : Panel().GetThumbnails())
            if (thumbnail->isVisible())
                tracks.add(thumbnail->GetTrackText());
        return tracks.joinIntoString(", ");
    }

    std::unique_ptr<CentreSectionPanel> m_centre;
    std::unique_ptr<DesktopMouse> m_mouse;
};

TEST_F(CentreEndToEnd, ThumbnailsPagesNeedleAndBypassGoThroughTheCore)
{
    Connect();
    Build();
    ASSERT_TRUE(PumpUntil(
        [&] { return m_centre->GetThumbnailCount() == 8 && Full().GetTrackLabel().getText() == "Drum Bus"; }))
        << ShownTracks() << "\n"
        << m_core.ReadLog();

    // The needle moves with the core's meter of the selected compressor.
    std::set<float> angles;
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            angles.insert(Full().GetMeter().GetLastAngle());
            return angles.size() >= 3;
        }))
        << "the needle stays at " << Full().GetMeter().GetLastAngle();

    // A click on the second thumbnail's picture: the core selects "Vox Bus", of the other kind.
    auto* vox = Panel().GetThumbnails()[1];
    ASSERT_EQ(vox->GetTrackText(), "Vox Bus");
    m_mouse->Click(vox->GetBackground(), juce::ModifierKeys::leftButtonModifier);
    EXPECT_FALSE(vox->IsSelected()) << "only the core's answer selects";
    // The selection, the track's name and its kind come as values of their own.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            return vox->IsSelected() && !Panel().GetThumbnails()[0]->IsSelected() &&
                   Full().GetTrackLabel().getText() == "Vox Bus" && Full().GetKind() == 121;
        }))
        << "kind " << Full().GetKind() << "\n"
        << m_core.ReadLog();

    // Bypass from the full view: the core answers for both, the VU's light fades out and the
    // core holds the meter at zero, so the needle rests.
    m_mouse->Click(Full().GetBypassButton(), juce::ModifierKeys::leftButtonModifier);
    ASSERT_TRUE(PumpUntil([&] { return Full().IsBypassed() && vox->IsBypassed(); })) << m_core.ReadLog();
    EXPECT_TRUE(PumpUntil([&] { return Full().GetLitFace().getAlpha() == 0.0f; }))
        << "the lit face stays at " << Full().GetLitFace().getAlpha();
    EXPECT_EQ(Full().GetMeter().GetOutputValidity(), 1);
    const auto rest = Full().GetMeter().AngleForValue(0.0f);
    EXPECT_TRUE(PumpUntil([&] { return std::abs(Full().GetMeter().GetLastAngle() - rest) < 1.0e-4f; }))
        << "the needle stays at " << Full().GetMeter().GetLastAngle() << ", rest " << rest;

    // Page 2 holds the last four compressors.
    Panel().GetPageSelector().OnValueSelection(2);
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            return m_centre->GetThumbnailCount() == 4 &&
                   ShownTracks() == "Brass Bus, Backing Vox, Room Mics, Stem Print";
        }))
        << m_centre->GetThumbnailCount() << " thumbnails: " << ShownTracks();
}
} // namespace
