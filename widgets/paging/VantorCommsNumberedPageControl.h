#pragma once

#include "NumberedPageControl.h"
#include "VantorOrvoBaseWidget.h"

/** The numbered page selector bound to the core: the selected page ("IntValue"),
    the lowest ("MinVal") and the highest page ("MaxVal"). A click selects the
    page at once and sends it. */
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

    juce::String m_valuePath;
};
