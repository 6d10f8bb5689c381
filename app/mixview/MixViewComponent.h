#pragma once

#include "common/PageTooltips.h"
#include "games/BlockComponent.h"
#include "games/CorvatrisComponent.h"
#include "games/PongComponent.h"
#include "mixview/AutoControlsView.h"
#include "mixview/MixButtonPanel.h"
#include "mixview/MixGroupPanel.h"
#include "mixview/MixScenePanel.h"
#include "mixview/MixViewPanel.h"
#include "mixview/PanelStyles.h"
#include "mixview/TestComponent.h"

/** The mix page: strip panels, button bar, scene, test and group panels,
    automated switches and the hidden games. It relays each child's change
    message to the controller with a code saying which child it was. */
class MixViewComponent : public juce::Component,
                         public juce::ChangeListener,
                         public juce::ChangeBroadcaster,
                         public juce::Timer
{
public:
    /** What requestCode says about the last relayed change. */
    enum MixViewChangeSource
    {
        fromButtonBar = 0,
        fromSwitchesView = 1,
        fromScenePanel = 2,
        fromCorvatrisHighScore = 3,
        fromTestPanel = 4,
        fromTimecodeButton = 5,
        fromGroupPanel = 6,
        fromLargePanel = 7
    };

    static constexpr int numRegisters = 128;
    static constexpr int maxBanks = 16;

    MixViewComponent();
    ~MixViewComponent() override;

    /** Console family 0..6 (other values: the boot skin): skin, strips and icons. */
    void setSystemType (int family);

    /** Link state byte (bit 0 interface port, bit 1 interface announced,
        bits 2 and 3 plug-in link). Without bits 0 and 1 the strips are cleared. */
    void setConnectionFlags (juce::uint8 newFlags);

    /** Stores an interface register (0..127) and applies 10, 15, 24, 80 and 109. */
    void setControlRegister (int reg, juce::uint8 value);

    /** Shows panel as a window sliding out of icon button index, or hides it. */
    void slidePanel (juce::Component& panel, int index, bool show);

    /** Where a sliding panel ends: target, moved left to end at the right edge
        of the display holding corner (else the display nearest to it). */
    static juce::Rectangle<int> slideTarget (juce::Rectangle<int> target, juce::Point<int> corner,
                                             const juce::Array<juce::Displays::Display>& displays);

    /** Skin key of a console family: VCA, MF, FF, GML, VSK, Z84, OEM, else BOOT. */
    static juce::String skinKeyFor (int family);

    /** Family from the high nibble of register 10: 8..13 give 1..6, others 0. */
    static int familyFromRegister10 (juce::uint8 value);

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void timerCallback() override;
    void visibilityChanged() override;
    void mouseDown (const juce::MouseEvent&) override;

    CorvatrisComponent corvatrisGame;
    PongComponent pongGame;
    BlockComponent brickGame;
    MixButtonPanel buttonBar;
    MixViewPanel largePanel;
    MixViewPanel smallPanel;
    AutoControlsView switchesView;
    MixScenePanel scenePanel;
    TestComponent testPanel;
    MixGroupPanel groupPanel;
    juce::String backgroundImagePath;
    juce::Image backgroundImage;
    juce::OwnedArray<juce::ImageButton> iconButtons;
    juce::Array<juce::Rectangle<int>> slideTargets;

    juce::uint8 controlRegisters[numRegisters] {};
    int consoleFamily = -1;
    juce::uint8 dawMode = 3;
    juce::uint8 connectionFlags = 0;
    int requestCode = fromButtonBar;

private:
    void openBrickGame();
    void openPongGame();
    void openCorvatrisGame();
    void relay (int code);
    void takeFocus();
    /** Mix on (register 10, bit 0) or DAW mode 4: the bar's link-bound buttons may work. */
    bool mixEnablesButtons() const;

    bool pongFlag = false;
    bool brickFlag = false;
    int lastKey = -1;
    int tCount = 0;

    IconButtonLAF iconStyle;
    juce::ComponentAnimator animator;
    PageTooltips tooltips { *this, 500, [] (juce::TooltipWindow& w)
    {
        w.setColour (juce::TooltipWindow::outlineColourId, juce::Colour (0xffffffff));
        w.setColour (juce::TooltipWindow::backgroundColourId, juce::Colour (0xffff4500));
    } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixViewComponent)
};
