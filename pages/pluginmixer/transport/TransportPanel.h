#pragma once

#include "CommsImageButton.h"
#include "ContentContainer.h"
#include "DrawnSizeImages.h"
#include "PacketListener.h"
#include "PageContext.h"
#include "VantorOrvoVmPath.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class DawCommandButtons;

namespace Vantor
{
class KeyState;
} // namespace Vantor

/** The strip across the plug-in mixer page that drives the DAW's transport: an
    LCD time display with rewind, forward, stop, play, record and loop keys
    (shown while the core's "ShowTransportBar" is on), the eight DAW-command
    keys, and a small key at the right end that shows or hides the
    bus-compressor panel. It also turns five computer keys into transport
    commands (space, r, l, z, x), following their held state itself. */
class TransportPanel : public VantorOrvo::ContentContainer,
                       public PacketListener,
                       public juce::FocusChangeListener
{
public:
    /** Builds everything below `pagePath` (the plug-in mixer page's path) and
        subscribes the time display and the transport bar switch. `keyState`
        tells which computer keys are down. */
    TransportPanel(const VantorOrvoVmPath& pagePath, const VantorOrvo::PageContext& context,
                   Vantor::KeyState& keyState);
    /** As above, with the keyboard as the windowing system reports it. */
    TransportPanel(const VantorOrvoVmPath& pagePath, const VantorOrvo::PageContext& context);
    ~TransportPanel() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    /** Compares the watched keys with their last seen state and sends the
        transport command of each that changed; the argument is not used. True
        when a command was sent. */
    bool keyStateChanged(bool isKeyDown) override;
    void resized() override;
    void ProcessPayload(const TargetedPayload& payload) override;

    /** Lets go of every watched key this panel saw held: the release of a held
        rewind or forward goes to the core, and every key counts as up again.
        Called when the keyboard focus leaves the page or the window. */
    void ReleaseHeldKeys();
    /** Lets go of the held keys when the focus leaves the page (the panel's
        parent) or the window is deactivated (no component has the focus). */
    void globalFocusChanged(juce::Component* focusedComponent) override;

    /** The computer keys watched, in the order they are checked. */
    static constexpr std::array<int, 5> kWatchedKeys{' ', 'r', 'l', 'z', 'x'};

    bool IsTransportBarShown() const noexcept { return m_transportBarShown; }
    juce::Label& GetTimeDisplay() noexcept { return m_timeDisplay; }
    juce::ImageComponent& GetTimeDisplayOverlay() noexcept { return m_timeOverlay; }
    VantorOrvo::ContentContainer& GetTransportContainer() noexcept { return m_transportContainer; }
    VantorOrvo::CommsImageButton& GetBusCompKey() noexcept { return *m_busCompKey; }
    DawCommandButtons& GetDawCommandButtons() noexcept { return *m_dawCommandButtons; }
    /** The transport keys in creation order: rewind, forward, stop, play, record, loop. */
    const juce::Array<VantorOrvo::CommsImageButton*>& GetTransportKeys() const noexcept { return m_keys; }

private:
    struct WatchedKey
    {
        int keyCode = 0;
        bool down = false;
    };

    void CreateButtons(const VantorOrvo::PageContext& context);
    VantorOrvo::CommsImageButton* CreateButton(std::unique_ptr<VantorOrvo::CommsImageButton>& slot,
                                               const juce::Image& image, int x, const juce::String& name,
                                               bool momentary);
    void Invoke(const juce::String& commandPath);

    CommsManager& m_comms;
    Vantor::KeyState& m_keyState;
    juce::Font m_displayFont;
    VantorOrvoVmPath m_pagePath;
    VantorOrvoVmPath m_transportPath;
    juce::String m_toggleSmpteBeatsCommand;
    juce::String m_toggleStopPlayCommand;
    juce::String m_recordCommand;
    juce::String m_loopCommand;
    juce::String m_rewindPressCommand;
    juce::String m_rewindReleaseCommand;
    juce::String m_forwardPressCommand;
    juce::String m_forwardReleaseCommand;

    /** The time display's digits. They change ten times a second while the DAW
        plays, so the display is opaque and paints its whole area itself: the glass
        behind the digits and the gloss over them are patches cut once from the
        LCD's pictures, and nothing behind the display is painted again. */
    class TimeDisplay : public juce::Label
    {
    public:
        /** `glass` covers the whole display; `gloss` is drawn over the digits at
            `glossOrigin` (it holds only the rows and columns the gloss reaches). */
        void SetPatches(juce::Image glass, juce::Image gloss, juce::Point<int> glossOrigin);
        void paint(juce::Graphics& g) override;

    private:
        juce::Image m_glass, m_gloss;
        juce::Point<int> m_glossOrigin;
    };

    /** The LCD's rim and gloss, leaving the area the time display paints itself. */
    class TimeDisplayOverlay : public juce::ImageComponent
    {
    public:
        void SetAreaPaintedBelow(juce::Rectangle<int> area) { m_areaPaintedBelow = area; }
        void paint(juce::Graphics& g) override;

    private:
        juce::Rectangle<int> m_areaPaintedBelow;
    };

    void CutTimeDisplayPatches();

    TimeDisplay m_timeDisplay;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_play;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_stop;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_record;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_forward;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_rewind;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_loop;
    juce::Array<VantorOrvo::CommsImageButton*> m_keys;
    std::unique_ptr<DawCommandButtons> m_dawCommandButtons;

    juce::Image m_playImage;
    juce::Image m_stopImage;
    juce::Image m_recordImage;
    juce::Image m_forwardImage;
    juce::Image m_rewindImage;
    juce::Image m_loopImage;
    juce::Image m_timeBackgroundImage;
    juce::Image m_timeOverlayImage;
    juce::Image m_busCompKeyImage;

    Vantor::DrawnSizeImageComponent m_timeBackground;
    TimeDisplayOverlay m_timeOverlay;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_busCompKey;
    juce::Rectangle<int> m_busCompKeySize;
    int m_imageScale = 1;
    juce::int64 m_timeDisplayId = 0;
    juce::int64 m_transportBarId = 0;
    VantorOrvo::ContentContainer m_transportContainer;
    bool m_transportBarShown = false;
    std::array<WatchedKey, kWatchedKeys.size()> m_watchList{};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TransportPanel)
};
