/*
 * Builds the device settings popup, whose controls are bound by path to the core and spread over
 * three columns. The constructor creates them and registers for the stereo state of both headphone
 * outputs and for the validity of three optional groups. ProcessPayload turns those messages into
 * visibility, and resized gives an optional group room only while it is visible. The model decides
 * whether front-panel keys exist and which column ends with the monitor outputs. HeightFor adds up
 * the same blocks that the layout takes, so the two must change together.
 */
#include "AIMSettingsPopup.h"

#include "AIMImages.h"
#include "BinaryData.h"
#include "FontNames.h"
#include "PageContext.h"
#include "PageOptionsConstants.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"

#include <cmath>

namespace
{
const juce::Colour kTextColour{0xffaec6d4};
const juce::Colour kBackgroundColour{0xff1e1f21};

// The heights the columns are built of.
constexpr int kMargin = 14, kBlockGap = 14;
// Used by both HeightFor and resized, which keeps the height asked for in step with the space
// taken.
constexpr int kHpABlock = 108, kHpBBlock = 97, kInsertsBlock = 108;
constexpr int kHeading = 18, kHeadingGap = 7, kNoteRow = 18, kRow = 30;

/** Takes `size` from the top of `area`, no more than is left. */
juce::Rectangle<int> TakeTop(juce::Rectangle<int>& area, int size)
{
    // The area shrinks through the reference, so successive calls walk down a column. With 12
    // pixels left a request for 30 gives 12, and the next request gives an empty rectangle instead
    // of one outside the column.
    return area.removeFromTop(juce::jmin(size, area.getHeight()));
}

// Cuts from the left in the same way; what remains in `area` is the next column or the rest of the
// row.
juce::Rectangle<int> TakeLeft(juce::Rectangle<int>& area, int size)
{
    return area.removeFromLeft(juce::jmin(size, area.getWidth()));
}
} // namespace

// The context must bring a message box service, because its pointer is dereferenced in the
// initialiser list.
AIMSettingsPopup::AIMSettingsPopup(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& pagePath,
                                   AIMGUIConstants::AudioInterfaceType model)
    : m_model(model), m_commsManager(context.commsManager), m_messageBoxes(*context.messageBoxes),
      m_sliderLook(0, kTextColour, kTextColour.brighter(0.4f), kTextColour.withAlpha((juce::uint8)0x80)),
      m_labelFont(context.styleManager.GetFont(VantorOrvo::FontNames::LatoBold).withPointHeight(12.0f)),
      m_keyFont(context.styleManager.GetFont(VantorOrvo::FontNames::LatoRegular).withPointHeight(10.0f)),
      m_pagePath(pagePath),
      m_settingsPath(pagePath.Extend("Settings")), m_frontPanelKeys{{3, "LINE"}, {4, "HPF"}, {5, "Heritage"}},
      m_monitorOutputs{"Main Output 1-2", "Line Output 3", "Line Output 4", "Line Output 5",
                       "Line Output 6",   "Line Output 7", "Line Output 8", "Line Output 9",
                       "Line Output 10",  "S/PDIF Out L",  "S/PDIF Out R"}
{
    using namespace AIMGUIConstants;
    m_headingLook.m_lineOffset = 0;
    m_headingLook.m_borderSize = 0;
    // A button that is on shows it by its indicator alone.
    m_checkBoxLook.setColour(juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    m_radioLook.setColour(juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    m_dropDownLook.setColour(juce::ComboBox::textColourId, kTextColour);
    m_dropDownLook.m_itemHeight = 22;
    m_dropDownLook.m_itemJustification = juce::Justification::left;
    m_sliderLook.m_mouseOverBackgroundColour = kBackgroundColour.brighter(0.06f);
    const auto arrow = m_dropDownLook.findColour(juce::ComboBox::arrowColourId);
    // At rest the arrow has 80 percent of its alpha, so 255 becomes 204; under the mouse it has
    // the full value.
    m_sliderLook.m_indicatorColour = arrow.withAlpha((juce::uint8)juce::roundToInt(arrow.getAlpha() * 0.8f));
    m_sliderLook.m_indicatorMouseOverColour = arrow;

    // Headphone outputs: a headphone output offers its gain mode, a line output its unbalanced switch.
    const char* hpLeaf[2] = {"Hpa", "Hpb"};
    Heading(m_hpHeadings[0], "HP A OUTPUT", *this);
    Heading(m_hpHeadings[1], "HP B OUTPUT", *this);
    for (int hp = 0; hp < 2; ++hp)
    {
        // Each output has two containers for the same spot, one per mode. ShowHeadphoneMode picks
        // the one to be seen.
        addAndMakeVisible(m_monoContainers[hp]);
        addAndMakeVisible(m_stereoContainers[hp]);
    }
    for (int hp = 0; hp < 2; ++hp)
    {
        const juce::String stereoLeaf = juce::String(hpLeaf[hp]) + "Stereo";
        // Both buttons bind to the same stereo leaf. The line-output one passes true for
        // invertLed, which makes it the opposite side of the same switch.
        m_hpMonoButtons[hp] = CreateTextButton(stereoLeaf, "Line Output Mode", false, false, true);
        m_hpStereoButtons[hp] = CreateTextButton(stereoLeaf, "Headphones Mode", false, false, false);
        if (hp == 0)
        {
            m_hpMonoButtons[hp]->setName("HPA MONO BUTTON");
            m_hpStereoButtons[hp]->setName("HPA STEREO BUTTON");
        }
        for (auto* button : {m_hpMonoButtons[hp].get(), m_hpStereoButtons[hp].get()})
        {
            button->SetClickBehaviour(Vantor::Buttons::TurnOnOnly);
            addAndMakeVisible(*button);
        }
        // The stored id is what ProcessPayload compares with to tell which of the two outputs
        // changed.
        m_hpStereoIds[hp] = m_commsManager.RegisterForNotifications(
            this, m_settingsPath.Extend(stereoLeaf + ".BoolLedState").GetPath());
    }
    for (int hp = 0; hp < 2; ++hp)
    {
        m_unbalancedButtons[hp] = CreateTextButton(juce::String(hpLeaf[hp]) + "UnbalancedWhenMono",
                                                   "Unbalanced", true, true, false);
        // As a child of the mono container the switch appears and disappears with the line-output
        // mode and needs no visibility of its own.
        m_monoContainers[hp].addAndMakeVisible(*m_unbalancedButtons[hp]);
    }
    for (int hp = 0; hp < 2; ++hp)
    {
        m_gainModes[hp] =
            std::make_unique<GainModeDropDown>(m_settingsPath.Extend(juce::String(hpLeaf[hp]) + "GainMode"),
                                               false, juce::String(), &m_commsManager);
        Customise(*m_gainModes[hp], m_stereoContainers[hp]);
        // Applies the initial state, so that one container of the pair is already hidden before
        // the core reports the mode.
        ShowHeadphoneMode(hp, m_hpStereo[hp]);
    }

    // Meter peak hold: three options of which the core keeps one on.
    Heading(m_peakHoldHeading, "METERS PEAK HOLD", *this);
    const char* peakHold[3][2] = {{"NoPeakHold", "No Peak Hold"},
                                  {"HoldThreeSeconds", "Hold For 3 Seconds"},
                                  {"HoldInfinite", "Hold Until Cleared"}};
    for (int i = 0; i < 3; ++i)
    {
        m_peakHoldButtons[i] = CreateTextButton(peakHold[i][0], peakHold[i][1], false, false, false);
        m_peakHoldButtons[i]->SetClickBehaviour(Vantor::Buttons::TurnOnOnly);
        addAndMakeVisible(*m_peakHoldButtons[i]);
    }

    Heading(m_monoSumHeading, "MONO SUM COMPENSATION", *this);
    Plain(m_monoSumLabel, "Applied to mono busses", *this);
    m_monoSum = std::make_unique<VantorTextSlider>(
        m_settingsPath.Extend("MonoSumCompensation"), m_labelFont.withPointHeight(13.2f), "dB",
        juce::String(), VantorTextSlider::ValueOnly, juce::Font(14.0f),
        juce::Slider::RotaryHorizontalVerticalDrag, false, false, false, &m_commsManager);
    auto& valueLabel = m_monoSum->GetValueLabel();
    valueLabel.setJustificationType(juce::Justification::centredLeft);
    // Outline and background are set for the resting and the editing state alike, so the field
    // keeps its look while a value is typed.
    for (auto id : {juce::Label::outlineColourId, juce::Label::outlineWhenEditingColourId})
        valueLabel.setColour(id, juce::Colour(0xff4b4d4f));
    for (auto id : {juce::Label::backgroundColourId, juce::Label::backgroundWhenEditingColourId})
        valueLabel.setColour(id, kBackgroundColour);
    valueLabel.setBorderSize({0, 6, 0, 5});
    m_monoSum->setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
    m_monoSum->setLookAndFeel(&m_sliderLook);
    addAndMakeVisible(*m_monoSum);

    // S/PDIF medium, shown while the core offers it.
    addChildComponent(m_spdifContainer);
    Heading(m_spdifHeading, "S/PDIF INTERFACE", m_spdifContainer);
    m_spdifMedium = std::make_unique<MediumDropDown>(m_settingsPath.Extend("SpdifCoaxOrOptical"), false,
                                                     juce::String(), &m_commsManager);
    Customise(*m_spdifMedium, m_spdifContainer);
    Plain(m_spdifNote, "Power cycle Mistral to apply", m_spdifContainer);
    // The drop-down, its heading and its note are shown or hidden together by this one validity.
    m_spdifValidId = m_commsManager.RegisterForNotifications(
        this, m_settingsPath.Extend("SpdifCoaxOrOptical.OutputValid").GetPath());

    // Operating levels of the first four outputs, shown while the core offers them.
    addChildComponent(m_levelContainer);
    Heading(m_levelHeading, "OUTPUT OPERATING LEVEL", m_levelContainer);
    Plain(m_levelLabels[0], "Main Output 1-2", m_levelContainer);
    Plain(m_levelLabels[1], "Line Output 3-4", m_levelContainer);
    const char* levelLeaf[2] = {"Outputs1_2OperatingLevel", "Outputs3_4OperatingLevel"};
    for (int i = 0; i < 2; ++i)
    {
        m_levels[i] = std::make_unique<LevelDropDown>(m_settingsPath.Extend(levelLeaf[i]), false,
                                                      juce::String(), &m_commsManager);
        Customise(*m_levels[i], m_levelContainer);
    }
    // The validity of outputs 1-2 decides for the whole group, including the row for outputs 3-4.
    m_levelValidId = m_commsManager.RegisterForNotifications(
        this, m_settingsPath.Extend("Outputs1_2OperatingLevel.OutputValid").GetPath());

    // The larger model's front-panel keys: each can take one of a few functions.
    if (model == Mistral)
    {
        Heading(m_frontPanelHeading, "FRONT PANEL BUTTONS", *this);
        // One image serves all the keys; each key component below is given the same picture.
        const auto keyImage =
            AIMImage(BinaryData::AIMFrontPanelKey_png, BinaryData::AIMFrontPanelKey_pngSize);
        for (const auto& [index, name] : m_frontPanelKeys)
        {
            auto* label = m_keyLabels.add(new juce::Label(name, name));
            label->setColour(juce::Label::textColourId, PageOptionsConstants::DefaultTextColour);
            label->setFont(m_keyFont);
            label->setBorderSize({0, 2, 0, 0});
            label->setJustificationType(juce::Justification::centredLeft);
            addAndMakeVisible(*label);
            // The widest name sets the width for all rows, so the drop-downs line up. A text 41.3
            // pixels wide needs 2 for the border, 2 spare and 42 after rounding up, which makes
            // 46.
            m_keyLabelWidth = juce::jmax(
                m_keyLabelWidth, label->getBorderSize().getLeftAndRight() + 2 +
                                     static_cast<int>(std::ceil(m_keyFont.getStringWidthFloat(name))));

            auto* image = m_keyImages.add(new VantorImageComp(9));
            image->SetImage(keyImage);
            image->m_sizeDivisor = 2;
            image->m_stripVertical = true;
            image->m_currentFrame = 0;
            image->setAlpha(0.8f);
            // The picture is decoration; clicks on it go to the popup behind.
            image->setInterceptsMouseClicks(false, false);
            addAndMakeVisible(*image);

            // Keys hang below the page path, not below Settings. The first key, with index 3,
            // binds to UserKeys.UserKeyAssignment[3].
            auto* dropDown = m_keyDropDowns.add(
                new KeyDropDown(m_pagePath.Extend("UserKeys.UserKeyAssignment[" + juce::String(index) + "]"),
                                true, juce::String(), &m_commsManager));
            Customise(*dropDown, *this);
        }
        // All keys share one image, so the last one's frame gives the size for each. It is halved
        // to match m_sizeDivisor: a frame of 40 x 44 is placed as 20 x 22.
        if (auto* last = m_keyImages.getLast())
            m_frontPanelImageBounds = {0, 0, last->m_frameWidth / 2, last->m_frameHeight / 2};
    }

    // Insert sends on line outputs 9 and 10, shown while the core offers them.
    addChildComponent(m_insertsContainer);
    Heading(m_insertsHeading, "INSERTS", m_insertsContainer);
    m_insertButtons[0] = CreateTextButton("LineOutput9UseAsInsertSend", "Use Line Output 9 as Insert Send 1",
                                          true, false, false);
    m_insertButtons[1] = CreateTextButton("LineOutput10UseAsInsertSend",
                                          "Use Line Output 10 as Insert Send 2", true, false, false);
    for (auto& button : m_insertButtons)
        m_insertsContainer.addAndMakeVisible(*button);
    // The validity of line output 9 alone decides for both insert buttons.
    m_insertsValidId = m_commsManager.RegisterForNotifications(
        this, m_pagePath.Extend("Settings.LineOutput9UseAsInsertSend.OutputValid").GetPath());

    // Monitor-control assignment: taking it off the main output asks first.
    Heading(m_monitorHeading, "MONITOR CONTROL ASSIGNMENT", *this);
    Plain(m_monitorNote, "Be careful when disabling monitor control!", *this);
    // These settings replace ones made by Plain and have to come after it. The left border of 6
    // also enters the measurement in MonitorNoteHeight.
    m_monitorNote.setBorderSize({0, 6, 0, 0});
    m_monitorNote.setJustificationType(juce::Justification::topLeft);
    // At a minimum scale of 1 the warning is not squeezed to fit, so a narrow column needs the
    // second line that MonitorNoteHeight reserves.
    m_monitorNote.setMinimumHorizontalScale(1.0f);
    const auto count = model == Mistral ? 11 : 3;
    // The index picks the name and the subscript of UseMonitorLevel at once, so the names must
    // keep the order of the core's list. The smaller model uses the first three: the main output
    // and line outputs 3 and 4.
    for (int i = 0; i < count && i < kMaxMonitorOutputs; ++i)
    {
        // release() hands the button over to the array, which then owns it.
        auto* button = m_monitorButtons.add(CreateTextButton("UseMonitorLevel[" + juce::String(i) + "]",
                                                             m_monitorOutputs[i], true, true, false)
                                                .release());
        addAndMakeVisible(*button);
        // Only the main output, at index 0, asks first; the other outputs switch without a
        // question.
        if (i == 0)
            button->m_pressReleaseConfirmation = [this](std::function<void()> send, bool shownOn)
            { ConfirmMonitorControl(std::move(send), shownOn); };
    }
}

AIMSettingsPopup::~AIMSettingsPopup()
{
    // No message may arrive once the controls start to go, as ProcessPayload and the layout it
    // triggers reach into them.
    m_commsManager.UnregisterForNotifications(this);
    m_monoSum->setLookAndFeel(nullptr);
    // The headings let go of m_headingLook before either is destroyed. On the smaller model the
    // front-panel heading was never given a look, and clearing it there changes nothing.
    for (auto* label :
         {&m_hpHeadings[0], &m_hpHeadings[1], &m_peakHoldHeading, &m_monoSumHeading, &m_spdifHeading,
          &m_levelHeading, &m_frontPanelHeading, &m_insertsHeading, &m_monitorHeading})
        label->setLookAndFeel(nullptr);
}

// The parent is the popup or the container of an optional group; in a container the heading hides
// along with its group. Full horizontal scale keeps the letters of all headings equally wide.
juce::Label& AIMSettingsPopup::Heading(juce::Label& label, const juce::String& text, juce::Component& parent)
{
    label.setText(text, juce::dontSendNotification);
    label.setColour(juce::Label::textColourId, PageOptionsConstants::PrimaryButtonOnTextColour);
    label.setFont(m_labelFont);
    label.setBorderSize({});
    label.setMinimumHorizontalScale(1.0f);
    label.setLookAndFeel(&m_headingLook);
    parent.addAndMakeVisible(label);
    return label;
}

juce::Label& AIMSettingsPopup::Plain(juce::Label& label, const juce::String& text, juce::Component& parent)
{
    label.setText(text, juce::dontSendNotification);
    label.setColour(juce::Label::textColourId, PageOptionsConstants::DefaultTextColour);
    label.setFont(m_labelFont);
    label.setBorderSize({0, 4, 0, 0});
    label.setJustificationType(juce::Justification::centredLeft);
    parent.addAndMakeVisible(label);
    return label;
}

// `look` refers to the member m_dropDownLook, so the stored lambdas reach the member itself and
// stay valid after this function returns. The popup must therefore outlive the drop-downs it
// customises.
void AIMSettingsPopup::Customise(VantorDropDownListBase& dropDown, juce::Component& parent)
{
    dropDown.setLookAndFeel(&m_dropDownLook);
    auto& look = m_dropDownLook;
    dropDown.CustomiseMenu(
        true, [&look] { return look.CreateStartCustomSeparator(); },
        [&look] { return look.CreateEndCustomSeparator(); });
    parent.addAndMakeVisible(dropDown);
}

std::unique_ptr<VantorOrvo::CommsTextButton>
AIMSettingsPopup::CreateTextButton(const juce::String& leaf, const juce::String& text, bool checkBox,
                                   bool greyWhenInvalid, bool invertLed)
{
    auto button = std::make_unique<VantorOrvo::CommsTextButton>(&m_commsManager, m_settingsPath.Extend(leaf),
                                                                juce::StringRef(text), greyWhenInvalid,
                                                                invertLed, true);
    // The cast gives both branches of the choice a common pointer type.
    button->setLookAndFeel(checkBox ? static_cast<juce::LookAndFeel*>(&m_checkBoxLook) : &m_radioLook);
    // The hit area is as wide as the button's content needs at a height of 30, even when the
    // layout later gives the button a wider row. It comes after the look is set, since JUCE text
    // buttons take their best width from it.
    button->m_hitArea = {0, 0, button->getBestWidthForHeight(30), 30};
    return button;
}

void AIMSettingsPopup::ShowHeadphoneMode(int hp, bool stereo)
{
    // The two visibilities are set as opposites, so exactly one container of an output is switched
    // on.
    m_monoContainers[hp].setVisible(!stereo);
    m_stereoContainers[hp].setVisible(stereo);
}

void AIMSettingsPopup::ConfirmMonitorControl(std::function<void()> send, bool shownOn)
{
    // Calling an empty std::function would throw, so there is nothing to do without a sender.
    if (!send)
        return;
    // The output is shown as off, so this press turns monitor control on. That needs no warning
    // and is sent at once.
    if (!shownOn)
    {
        send();
        return;
    }
    // The answer may come after the page went: the seam drops it once the popup is
    // gone, and the send checks its button, which goes with the popup.
    juce::Component::SafePointer<juce::Component> button(m_monitorButtons[0]);
    Vantor::MessageBoxes::Box box;
    box.icon = Vantor::MessageBoxes::Icon::Warning;
    box.title = "Disable Monitor Control";
    box.message = "This can result in a dangerous audio level increase!\n\nAre you sure?";
    box.associatedComponent = this;
    // The callback keeps its own copies of the sender and the button pointer, because this
    // function has returned by the time the answer comes. CANCEL sends nothing, which leaves the
    // core's setting as it is.
    m_messageBoxes.ShowOkCancel(box, "YES", "CANCEL",
                                [button, send](bool yes)
                                {
                                    if (yes && button != nullptr)
                                        send();
                                });
}

void AIMSettingsPopup::ProcessPayload(const TargetedPayload& payload)
{
    const auto id = payload.m_targetId;
    for (int hp = 0; hp < 2; ++hp)
        if (id == m_hpStereoIds[hp])
        {
            Vantor::ZelProperties::ZelProperty_Boolean message;
            // An unreadable body keeps the last known mode on screen.
            if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
                return;
            m_hpStereo[hp] = message.m_value();
            // No new layout is needed: LayOutHeadphone gives both containers their bounds, the
            // hidden one included.
            ShowHeadphoneMode(hp, m_hpStereo[hp]);
            return;
        }

    // Each optional group is recognised by the id of its validity leaf; a message with another id
    // is ignored.
    juce::Component* container = id == m_spdifValidId     ? &m_spdifContainer
                                 : id == m_levelValidId   ? &m_levelContainer
                                 : id == m_insertsValidId ? &m_insertsContainer
                                                          : nullptr;
    if (container == nullptr)
        return;
    Vantor::ZelProperties::ZelProperty_OutputValidity message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;
    // Only the value 2 shows the group; every other value hides it.
    container->setVisible(message.m_value() == 2);
    // A hidden group takes no room, so its neighbours have to move. When the operating levels
    // appear, the mono sum block goes down by 14 + 97 = 111 pixels.
    resized();
}

// Widens the right border of a drop-down's label so that the text ends before the arrow.
juce::BorderSize<int> AIMSettingsPopup::DropDownLook::getLabelBorderSize(juce::Label& label)
{
    auto border = AIMDropDownLookAndFeel::getLabelBorderSize(label);
    auto* box = dynamic_cast<juce::ComboBox*>(label.getParentComponent());
    // Without a combo box as its parent the label has no arrow to avoid, and the inherited border
    // stands.
    if (box == nullptr)
        return border;
    // Where the arrow of drawComboBox lies, in the label's place over the box.
    const auto arrow =
        GetComboBoxTriangle((float)box->getWidth(), (float)box->getHeight(), 0.3f, 1.5f, 0.2f).getBounds();
    // The arrow is computed in the box's coordinates, while the border counts from the label's own
    // edge, so its left end is converted first.
    const auto arrowLeft = label.getLocalPoint(box, juce::Point<float>(arrow.getX(), 0.0f)).x;
    // For a label 70 wide, an arrow starting at 58.6 and a left border of 4, the room is 70 - 58 +
    // 4 = 16. The text then ends at 54, just short of the arrow. A larger inherited border wins.
    const auto room = label.getWidth() - (int)std::floor(arrowLeft) + border.getLeft();
    border.setRight(juce::jmax(border.getRight(), room));
    return border;
}

// Returns the given height, or what the column with the monitor outputs needs if that is more.
// With a one-line note the smaller model needs 14 + 233 + 103 + 14 = 364 and the larger one 14 +
// 122 + 223 + 14 = 373.
int AIMSettingsPopup::HeightFor(int height) const
{
    // The monitor outputs end the headphones' column on the smaller model and the
    // inserts' column on the larger one, whose inserts may come at any time.
    const auto above = m_model == AIMGUIConstants::Mistral ? kInsertsBlock + kBlockGap
                                                           : kHpABlock + kBlockGap + kHpBBlock + kBlockGap;
    // One row for the main output and one for each pair of the others: 3 buttons give 1 + 1 = 2
    // rows and 11 give 1 + 5 = 6. With an even count the last button has a row to itself, so 4
    // give 3.
    const auto rows = m_monitorButtons.isEmpty() ? 0 : 1 + m_monitorButtons.size() / 2;
    const auto monitor = kHeading + kHeadingGap + MonitorNoteHeight(kColumnWidth) + rows * kRow;
    return juce::jmax(height, kMargin + above + monitor + kMargin);
}

// Called by HeightFor and by LayOutMonitorControl, so that the height promised and the height used
// agree for the same width.
int AIMSettingsPopup::MonitorNoteHeight(int width) const
{
    const auto& font = m_monitorNote.getFont();
    const auto border = m_monitorNote.getBorderSize();
    if (font.getStringWidthFloat(m_monitorNote.getText()) <= (float)(width - border.getLeftAndRight()))
        return kNoteRow;
    const auto lineHeight = static_cast<int>(std::ceil(font.getHeight()));
    // Room is made for two lines at most. A font height of 14.4 rounds up to 15, which gives 30
    // with no border above or below.
    return juce::jmax(kNoteRow, 2 * lineHeight + border.getTopAndBottom());
}

void AIMSettingsPopup::resized()
{
    // The columns are cut from left to right, each of the same width while there is room; a popup
    // that is too narrow makes the last ones smaller or empty.
    auto area = getLocalBounds().reduced(kMargin);
    auto column1 = TakeLeft(area, kColumnWidth);
    TakeLeft(area, kColumnGap);
    auto column2 = TakeLeft(area, kColumnWidth);
    TakeLeft(area, kColumnGap);
    auto column3 = TakeLeft(area, kColumnWidth);

    LayOutHeadphone(0, TakeTop(column1, kHpABlock));
    TakeTop(column1, kBlockGap);
    LayOutHeadphone(1, TakeTop(column1, kHpBBlock));
    TakeTop(column1, kBlockGap);
    // The larger model fills the end of this column with its front-panel keys: heading, gap and
    // three rows take 18 + 7 + 90 = 115 of the 120 pixels. Its monitor outputs go to the third
    // column.
    if (m_model == AIMGUIConstants::Mistral)
        LayOutFrontPanel(TakeTop(column1, 120));
    else
        LayOutMonitorControl(column1);

    m_peakHoldHeading.setBounds(TakeTop(column2, 18));
    // Each button gets 18 pixels in the middle of a row of 30.
    for (auto& button : m_peakHoldButtons)
        button->setBounds(TakeTop(column2, 30).reduced(0, 6));
    if (m_levelContainer.isVisible())
    {
        TakeTop(column2, 14);
        m_levelContainer.setBounds(TakeTop(column2, 97));
        // Children are placed in the container's own coordinates, so this rectangle starts at zero
        // and not at the container's place in the column.
        auto inner = m_levelContainer.getLocalBounds();
        m_levelHeading.setBounds(TakeTop(inner, 18));
        TakeTop(inner, 7);
        for (int i = 0; i < 2; ++i)
        {
            auto row = TakeTop(inner, 30);
            // The drop-down gets 82 x 22 inside a cell of 92 x 30, and the label takes what is
            // left of the row.
            m_levels[i]->setBounds(TakeLeft(row, 92).reduced(5, 4));
            m_levelLabels[i].setBounds(row);
        }
    }
    TakeTop(column2, 14);
    // Heading, gap and row use 55 of the 81 pixels. The other 26 separate this block from the
    // S/PDIF group, which is why no gap is taken before that one.
    auto monoSum = TakeTop(column2, 81);
    m_monoSumHeading.setBounds(TakeTop(monoSum, 18));
    TakeTop(monoSum, 7);
    auto monoSumRow = TakeTop(monoSum, 30);
    m_monoSum->setBounds(TakeLeft(monoSumRow, 92).reduced(5, 4));
    m_monoSumLabel.setBounds(monoSumRow);
    if (m_spdifContainer.isVisible())
    {
        m_spdifContainer.setBounds(TakeTop(column2, 81));
        auto inner = m_spdifContainer.getLocalBounds();
        m_spdifHeading.setBounds(TakeTop(inner, 18));
        TakeTop(inner, 7);
        auto row = TakeTop(inner, 30);
        m_spdifMedium->setBounds(TakeLeft(row, 92).reduced(5, 4));
        m_spdifNote.setBounds(row);
    }

    // Block and gap are both skipped while the inserts are hidden, so the monitor outputs below
    // move up to the top of the column.
    if (m_insertsContainer.isVisible())
    {
        m_insertsContainer.setBounds(TakeTop(column3, kInsertsBlock));
        const auto width = m_insertsContainer.getWidth();
        m_insertsHeading.setBounds(0, 0, width, 18);
        m_insertButtons[0]->setBounds(0, 18, width, 30);
        m_insertButtons[1]->setBounds(0, 48, width, 30);
        TakeTop(column3, kBlockGap);
    }
    if (m_model == AIMGUIConstants::Mistral)
        LayOutMonitorControl(column3);
}

void AIMSettingsPopup::LayOutHeadphone(int hp, juce::Rectangle<int> block)
{
    m_hpHeadings[hp].setBounds(TakeTop(block, 18));
    auto row = TakeTop(block, 30).reduced(0, 6);
    // The headphones button takes the left half and the line-output button the rest, including the
    // odd pixel of an uneven width.
    m_hpStereoButtons[hp]->setBounds(TakeLeft(row, block.getWidth() / 2));
    m_hpMonoButtons[hp]->setBounds(row);
    // Both containers lie over the same remaining area, which is 60 pixels high for HP A and 49
    // for HP B before their margins are taken off.
    m_monoContainers[hp].setBounds(block.reduced(0, 8));
    m_stereoContainers[hp].setBounds(block.reduced(5, 4));
    m_unbalancedButtons[hp]->setBounds(0, 0, m_monoContainers[hp].getWidth(), 14);
    m_gainModes[hp]->setBounds(0, 0, m_stereoContainers[hp].getWidth(), 22);
}

void AIMSettingsPopup::LayOutFrontPanel(juce::Rectangle<int> block)
{
    m_frontPanelHeading.setBounds(TakeTop(block, 18));
    const auto count = m_keyDropDowns.size();
    // The three arrays run in parallel and are read with one index, so unequal lengths would reach
    // past the end of the shorter one.
    if (count == 0 || m_keyImages.size() != count || m_keyLabels.size() != count)
        return;
    TakeTop(block, 7);
    for (int i = 0; i < count; ++i)
    {
        auto row = TakeTop(block, 30);
        m_keyImages[i]->setBounds(m_frontPanelImageBounds.withPosition(row.getPosition()));
        // The key's name whole beside its picture, the drop-down in the rest of the row.
        m_keyLabels[i]->setBounds(row.getX() + 30, row.getY(), m_keyLabelWidth, 30);
        // With a row of 250 and names 46 wide, 76 pixels are trimmed and the drop-down gets 250 -
        // 76 - 10 = 164. The limit keeps the trim from exceeding a row narrower than picture and
        // name.
        m_keyDropDowns[i]->setBounds(
            row.withTrimmedLeft(juce::jmin(30 + m_keyLabelWidth, row.getWidth())).reduced(5, 4));
    }
}

void AIMSettingsPopup::LayOutMonitorControl(juce::Rectangle<int> block)
{
    // The rows a two-column grid gives: the note and the main output across both
    // columns, then the other outputs two by two.
    m_monitorHeading.setBounds(TakeTop(block, kHeading));
    TakeTop(block, kHeadingGap);
    // The warning wraps onto a second line where the column is too narrow for it on one.
    m_monitorNote.setBounds(TakeTop(block, MonitorNoteHeight(block.getWidth())));
    const auto half = block.getWidth() / 2;
    for (int i = 0; i < m_monitorButtons.size(); ++i)
    {
        if (i == 0)
        {
            m_monitorButtons[i]->setBounds(TakeTop(block, kRow));
            continue;
        }
        // An odd index opens a row and also places its right-hand neighbour; the even index that
        // follows then has nothing left to do. With 11 buttons the pairs run from 1 and 2 to 9 and
        // 10.
        if (i % 2 == 1)
        {
            auto row = TakeTop(block, kRow);
            m_monitorButtons[i]->setBounds(row.withWidth(half));
            // The last button may lack a partner, and then the right half of its row stays empty.
            if (i + 1 < m_monitorButtons.size())
                m_monitorButtons[i + 1]->setBounds(row.withTrimmedLeft(half));
        }
    }
}
