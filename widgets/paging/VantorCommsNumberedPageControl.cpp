/*
 * Keeps a row of page buttons in step with the selected page and page range held by the core. The
 * core's range is stored apart from the range shown, and ApplyPageRange() derives the second from
 * the first and the selected page. Selection and range messages, as well as clicks, all pass
 * through it, so the selected page must be set before it is called.
 */
#include "VantorCommsNumberedPageControl.h"

#include "VantorOrvoCommsManager.h"
#include "VmLeafNames.h"

VantorCommsNumberedPageControl::VantorCommsNumberedPageControl(const VantorOrvoVmPath& basePath,
                                                               CommsManager* commsManager)
    : VantorOrvoBaseWidget(VantorOrvoCommsManagerInstance::Resolve(commsManager), basePath, true),
      m_valuePath(basePath.Extend(VantorOrvo::LeafNames::IntValue).GetPath())
{
    AddBinding(VantorOrvo::LeafNames::IntValue, [this](const TargetedPayload& p) { OnValueChanged(p); });
    AddBinding("MinVal", [this](const TargetedPayload& p) { OnMinimumChanged(p); });
    AddBinding("MaxVal", [this](const TargetedPayload& p) { OnMaximumChanged(p); });
}

VantorCommsNumberedPageControl::~VantorCommsNumberedPageControl()
{
    m_commsManager->UnregisterForNotifications(this);
}

void VantorCommsNumberedPageControl::OnValueSelection(int page)
{
    SetSelectedPageNumber(page);
    // No payload brought a range here, so there is nothing to report; the call just moves the
    // visible part along with the selection.
    ApplyPageRange(nullptr);
    auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_Int32>();
    message->set_m_value(page);
    m_commsManager->SendValueChangedMsg(m_valuePath, std::move(message));
}

void VantorCommsNumberedPageControl::OnValueChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Int32 message;
    if (!ParsePayloadBody(payload, message))
        return;
    SetSelectedPageNumber(message.m_value());
    ApplyPageRange(nullptr);
}

void VantorCommsNumberedPageControl::OnMinimumChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Int32 message;
    if (!ParsePayloadBody(payload, message))
        return;
    m_coreFirstPage = message.m_value();
    ApplyPageRange(&payload);
    // The enabled state depends on the first and last page shown, so it is worked out again after
    // they are updated. A new selection needs no such call: it can shift the visible part but not
    // change its length.
    InputValidityChangedInternal();
}

void VantorCommsNumberedPageControl::OnMaximumChanged(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Int32 message;
    if (!ParsePayloadBody(payload, message))
        return;
    m_coreLastPage = message.m_value();
    ApplyPageRange(&payload);
    InputValidityChangedInternal();
}

void VantorCommsNumberedPageControl::ApplyPageRange(const TargetedPayload* arrived)
{
    // Worked out wide: the core's range may span every integer there is.
    const juce::int64 first = m_coreFirstPage, last = m_coreLastPage;
    auto shownFirst = first, shownLast = last;
    // The range holds one page more than this difference: 1 to 1000 gives 999 and is shown whole,
    // 1 to 1001 gives 1000 and is cut.
    const auto tooLong = last - first >= kMaxPages;
    if (tooLong)
    {
        const juce::int64 selected = (int)m_selectedPage.getValue();
        // For a core range of 1 to 5000, page 2500 shows 2000 to 2999. Near the ends the window
        // stops at the edge: page 3 shows 1 to 1000, page 4900 shows 4001 to 5000.
        shownFirst = juce::jlimit(first, last - (kMaxPages - 1), selected - kMaxPages / 2);
        shownLast = shownFirst + (kMaxPages - 1);
    }

    if (arrived != nullptr)
    {
        if (tooLong)
            m_commsManager->ReportValueOutOfBounds(
                arrived->m_targetId, "pages " + juce::String(first) + " to " + juce::String(last),
                "the page selector shows pages " + juce::String(shownFirst) + " to " +
                    juce::String(shownLast));
        else
            m_commsManager->NoteValueWithinBounds(arrived->m_targetId);
    }

    // Skips rebuilding the buttons when the same pages stay on show.
    if (shownFirst == m_firstPage && shownLast == m_lastPage)
        return;
    m_firstPage = (int)shownFirst;
    m_lastPage = (int)shownLast;
    RedrawButtons();
}

void VantorCommsNumberedPageControl::InputValidityChangedInternal()
{
    // A single page leaves nothing to choose. The two ends arrive separately, so the range can
    // also be reversed for a while, as when 1 to 5 becomes 10 to 20 and the minimum comes first;
    // the control is disabled until the maximum follows.
    setEnabled(m_firstPage < m_lastPage && IsInputValid());
}

void VantorCommsNumberedPageControl::OutputValidityChangedInternal()
{
    setVisible(IsOutputValid());
}
