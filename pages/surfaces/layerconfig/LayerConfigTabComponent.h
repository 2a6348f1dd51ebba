#pragma once

#include <functional>

#include "ContentContainer.h"
#include "DrawableButton.h"
#include "PacketListener.h"
#include "PageContext.h"
#include "PropertyTypes.pb.h"
#include "VantorEnumDropDown.h"
#include "VantorOrvoVmPath.h"
#include "VarnixDropDownLookAndFeel.h"

#include <memory>

class CommsManager;

/** One layer's tab on a layer configuration page: "LAYER" and its number, the
    drop-down of what the layer drives, the transport-master badge, PORT (the
    port setup of the layer's DAW) and REVERT (the layer's profile back to its
    defaults, after a confirmation).

    Selection is the core's: a left press on an unselected tab asks the core to
    select the layer, and the tab shows itself selected only when the core says
    so. Every device count that arrives closes the page's popups, so a unit
    that connects or disconnects dismisses them. */
class LayerConfigTabComponent : public VantorOrvo::ContentContainer, public PacketListener
{
public:
    using LayeringTargetDropDown =
        VantorEnumDropDown<Vantor::ZelProperties::LayeringTarget,
                           Vantor::ZelProperties::ZelProperty_LayeringTarget,
                           Vantor::ZelProperties::ZelPropertyEnumArray_LayeringTarget>;

    /** The last item of the drop-down's menu: a link that leaves for the
        control setup page, where the DAWs are configured. */
    class LinkToControlSetupPopupComponent : public juce::PopupMenu::CustomComponent
    {
    public:
        /** `pageValue` refers to the page view's page value. */
        explicit LinkToControlSetupPopupComponent(juce::Value pageValue);
        ~LinkToControlSetupPopupComponent() override = default;

        void mouseDown(const juce::MouseEvent& e) override;
        void paint(juce::Graphics& g) override;
        void getIdealSize(int& idealWidth, int& idealHeight) override;

        const juce::String m_text{"More DAWs..."};

    private:
        juce::Value m_pageValue;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LinkToControlSetupPopupComponent)
    };

    /** The tab of layer `layerNumber` (1 to 3) on `tabPath`; it follows the
        surface's device count at `deviceCountPath` (a full path). */
    LayerConfigTabComponent(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& tabPath,
                            int layerNumber, juce::String deviceCountPath);
    ~LayerConfigTabComponent() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void ProcessPayload(const TargetedPayload& payload) override;

    bool IsSelected() const noexcept { return m_selected; }

    /** Called when a click asks the core to select this tab's layer, before the request goes. */
    std::function<void()> onSelectionAsked;
    /** Called when the core selects or deselects this tab's layer (after its first word on it),
        before the tab shows the change; whoever started it, this window or not. */
    std::function<void()> onSelectionChanging;
    int GetLayerNumber() const noexcept { return m_layerNumber; }
    int GetLayerOption() const noexcept { return m_layerOption; }
    int GetNumberOfUnits() const noexcept { return m_numberOfUnits; }
    juce::Rectangle<int> GetHeaderArea() const noexcept { return m_headerArea; }
    const juce::AttributedString& GetHeader() const noexcept { return m_header; }

    juce::Label& GetTransportMasterBadge() noexcept { return m_transportMasterLabel; }
    LayeringTargetDropDown& GetDropDown() noexcept { return *m_dropDown; }
    juce::TextButton& GetRevertButton() noexcept { return *m_revertButton; }
    VantorOrvo::DrawableButton& GetPortButton() noexcept { return *m_portButton; }

    /** The message the revert confirmation asks for the present target name. */
    juce::String MakeRevertMessage() const;

private:
    void OpenPortPopup();
    void OpenRevertConfirmation();

    CommsManager& m_comms;
    VarnixDropDownLookAndFeel m_dropDownLook;
    juce::AttributedString m_header;
    juce::Label m_transportMasterLabel;
    juce::Rectangle<int> m_headerArea;
    std::unique_ptr<LayeringTargetDropDown> m_dropDown;
    std::unique_ptr<juce::TextButton> m_revertButton;
    std::unique_ptr<VantorOrvo::DrawableButton> m_portButton;
    bool m_selected = false;
    bool m_selectionKnown = false;
    VantorOrvoVmPath m_selectionPath;
    VantorOrvoVmPath m_revertPath;
    juce::int64 m_selectedId = 0;
    juce::int64 m_layerOptionId = 0;
    juce::int64 m_transportMasterId = 0;
    juce::int64 m_deviceCountId = 0;
    int m_numberOfUnits = 0;
    int m_layerNumber = 1;
    int m_layerOption = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LayerConfigTabComponent)
};
