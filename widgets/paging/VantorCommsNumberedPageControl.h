#pragma once

#include "NumberedPageControl.h"
#include "VantorOrvoBaseWidget.h"

/** The numbered page selector bound to the core: the selected page ("IntValue"),
    the lowest ("MinVal") and the highest page ("MaxVal"). A click selects the
    page at once and sends it.

    The row has a place for every page, so it shows at most `kMaxPages` of them:
    of a longer range, the pages around the selected one. */
class VantorCommsNumberedPageControl : public Vantor::NumberedPageControl, public VantorOrvoBaseWidget
{
public:
    /** `commsManager` null means the process-wide one. */
    explicit VantorCommsNumberedPageControl(const VantorOrvoVmPath& basePath,
                                            CommsManager* commsManager = nullptr);
    ~VantorCommsNumberedPageControl() override;

    void OnValueSelection(int page) override;
    void InputValidityChangedInternal() override;
    void OutputValidityChangedInternal() override;
    virtual void OnValueChanged(const TargetedPayload& payload);
    virtual void OnMinimumChanged(const TargetedPayload& payload);
    virtual void OnMaximumChanged(const TargetedPayload& payload);

    /** More pages than a row can give a pixel each. */
    static constexpr int kMaxPages = 1000;

    juce::String m_valuePath;

private:
    /** Shows the pages of the core's range, or those of them around the selected page when
        the range is longer than `kMaxPages`; a payload that brought such a range is reported. */
    void ApplyPageRange(const TargetedPayload* arrived);

    // The range as the core reported it; the page control's first and last page are the part shown.
    int m_coreFirstPage = 1;
    int m_coreLastPage = 1;
};
