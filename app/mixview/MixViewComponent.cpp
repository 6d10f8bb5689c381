/*
 * Builds and lays out the mix page and turns interface reports into widget state.
 * setControlRegister stores each register byte and applies a few of them. Register 10 drives the
 * mix flag and the button modes, and through familyFromRegister10 it calls setSystemType, which
 * reloads strips and skin only for a changed family. The listened-to children and the timecode
 * icon all end in relay, which stores a source code in requestCode before sending one change
 * message, so listeners read requestCode to learn which child changed. The page keeps taking
 * keyboard focus so keyPressed sees typed letters, whose sequences open the hidden games. The test
 * and scene panels become desktop windows that slide out from their icons to targets computed by
 * resized and slideTarget.
 */
#include "mixview/MixViewComponent.h"
#include "mixview/MixArtwork.h"

namespace
{
// Icons 0 and 2 have their own pictures, and any other index gets the timecode picture. Index 1 is
// never asked for because that button gets no images.
const juce::Image& iconPicture (int index)
{
    return index == 0 ? MixArtwork::testPanelIcon() : index == 2 ? MixArtwork::scenePanelIcon() : MixArtwork::timecodeIcon();
}
} // namespace

MixViewComponent::MixViewComponent()
{
    // Typed letters must reach the key table: the page takes the focus when
    // shown, clicked anywhere (children included) and when a game closes.
    setWantsKeyboardFocus (true);
    // With the second argument true, mouse events from every descendant also arrive at this
    // component.
    addMouseListener (this, true);

    // The page paints all of itself (black first), so the window's own
    // painting stops at its edge instead of visiting every strip's widgets.
    setOpaque (true);

    switchesView.titles.rowTitles = { "IN ", "EQ ", "CUE ", "FX 1 ", "FX 2 ", "FX 3 ", "FX 4 ", "FX 5 ", "FX 6 " };

    largePanel.panelName = "Large Faders";
    largePanel.setName ("Large Faders");
    addAndMakeVisible (largePanel);
    // Change messages from the large panel are relayed as fromLargePanel. The small panel has no
    // listener.
    largePanel.addChangeListener (this);

    smallPanel.panelName = "Small Faders";
    smallPanel.setName ("Small Faders");
    addChildComponent (smallPanel);
    smallPanel.smallFaders = true;
    // On the small panel, only strips of type 1 keep their mode, mute, group and link widgets. The
    // slider itself stays visible for every strip.
    for (int k = 0; k < smallPanel.muteLabels.size(); ++k)
    {
        smallPanel.muteLabels[k]->compact = true;
        const auto input = smallPanel.stripType[k] == 1;
        for (juce::Component* c : { (juce::Component*) smallPanel.autoLabels[k], (juce::Component*) smallPanel.muteLabels[k],
                                    (juce::Component*) smallPanel.groupObjects[k], (juce::Component*) smallPanel.linkObjects[k] })
            c->setVisible (input);
    }
    // Lays the small panel out again now that smallFaders is set, which also gives the master
    // slider its bounds.
    smallPanel.resized();

    buttonBar.addChangeListener (this);
    addAndMakeVisible (buttonBar);

    switchesView.addChangeListener (this);
    switchesView.setName ("Automation Controls");
    addChildComponent (switchesView);

    addChildComponent (scenePanel);
    addChildComponent (groupPanel);

    const char* iconTips[] = { "Test Panel", "", "Scene Panel", "Timecode Panel" };
    // Four buttons are made so their indices match the icon numbers used by slidePanel. Index 1
    // gets no picture or tooltip, and resized never gives it bounds. All start hidden.
    for (int i = 0; i < 4; ++i)
    {
        auto* icon = iconButtons.add (new juce::ImageButton());
        icon->setLookAndFeel (&iconStyle);
        icon->setAlwaysOnTop (true);
        if (i != 1)
        {
            const auto& picture = iconPicture (i);
            // The same picture serves the normal, hover and down states, told apart only by a
            // white overlay that grows more opaque from normal to down.
            icon->setImages (false, true, true, picture, 1.0f, juce::Colour (0x11ffffff), picture, 1.0f,
                             juce::Colour (0x22ffffff), picture, 1.0f, juce::Colour (0x33ffffff));
            icon->setTooltip (iconTips[i]);
        }
        addChildComponent (icon);
    }
    iconButtons[0]->onClick = [this] { slidePanel (testPanel, 0, true); };
    iconButtons[2]->onClick = [this] { slidePanel (scenePanel, 2, true); };
    // The timecode icon opens nothing here. It only relays fromTimecodeButton for the listener to
    // act on.
    iconButtons[3]->onClick = [this] { relay (fromTimecodeButton); };

    scenePanel.onClose = [this] { slidePanel (scenePanel, 2, false); };
    testPanel.onClose = [this] { slidePanel (testPanel, 0, false); };
    scenePanel.addChangeListener (this);
    groupPanel.addChangeListener (this);
    testPanel.addChangeListener (this);
    corvatrisGame.addChangeListener (this);

    // The games cover the whole page (see resized), stay above the other children and start
    // hidden.
    for (juce::Component* game : { (juce::Component*) &corvatrisGame, (juce::Component*) &pongGame, (juce::Component*) &brickGame })
    {
        addChildComponent (game);
        game->setAlwaysOnTop (true);
    }
    // corvatrisGame is also stopped on return, while the other two are only hidden. Each return
    // hands focus back so the key table works again.
    corvatrisGame.onBack = [this]
    {
        corvatrisGame.stop();
        corvatrisGame.setVisible (false);
        takeFocus();
    };
    pongGame.onBack = [this]
    {
        pongGame.setVisible (false);
        takeFocus();
    };
    brickGame.onBack = [this]
    {
        brickGame.setVisible (false);
        takeFocus();
    };

    // Lays the page out once at construction, so icon bounds and slide targets exist before any
    // register report.
    resized();
}

MixViewComponent::~MixViewComponent()
{
    // The look-and-feel is detached and the icons are deleted here because iconStyle is declared
    // after iconButtons and would otherwise be destroyed first. Open panels leave the desktop
    // before their components go.
    removeMouseListener (this);
    stopTimer();
    for (auto* icon : iconButtons)
        icon->setLookAndFeel (nullptr);
    iconButtons.clear();
    for (juce::Component* panel : { (juce::Component*) &scenePanel, (juce::Component*) &testPanel })
        if (panel->isOnDesktop())
            panel->removeFromDesktop();
}

juce::String MixViewComponent::skinKeyFor (int family)
{
    static const char* keys[] = { "VCA", "MF", "FF", "GML", "VSK", "Z84", "OEM" };
    // Anything outside 0..6 gives BOOT. That includes 255, which setSystemType passes for an
    // unconfigured family of -1.
    return family >= 0 && family <= 6 ? juce::String (keys[family]) : juce::String ("BOOT");
}

int MixViewComponent::familyFromRegister10 (juce::uint8 value)
{
    // For example, 0x9A has high nibble 9 and gives family 2, while 0x3A has nibble 3 and gives 0.
    const auto nibble = value >> 4;
    return nibble >= 8 && nibble <= 13 ? nibble - 7 : 0;
}

void MixViewComponent::setSystemType (int family)
{
    // Only a changed family resets the icons. Icons 0 and 1 end hidden, icon 2 is shown only for a
    // non-zero family, and icon 3 is shown just below.
    if (family != consoleFamily)
    {
        consoleFamily = family;
        switchesView.setVisible (false);
        for (auto* icon : iconButtons)
            icon->setVisible (family != 0);
        for (auto i : { 3, 0, 1 })
            iconButtons[i]->setVisible (false);
    }
    // The timecode icon is the only way to the mix computer's window, so it
    // shows on every family once the family is known.
    iconButtons[3]->setVisible (true);

    // Compared as a signed byte, so an unconfigured family (0xFF) always rebuilds the strips.
    const auto b = (juce::uint8) (family & 0xFF);
    // Each panel rebuilds only when its stored family differs. The rebuild keeps positions, cuts
    // and modes because initializeObjects re-applies them from the panel's own arrays.
    for (auto* panel : { &largePanel, &smallPanel })
        if ((int) b != (int) (juce::int8) panel->consoleFamily)
        {
            panel->consoleFamily = b;
            panel->initializeObjects();
        }

    // The bar keeps its own family and reloads the skin only for a new one, so repeated
    // register-10 reports with the same family leave the skin alone.
    if ((int) b != buttonBar.consoleFamily)
    {
        buttonBar.skinKey = skinKeyFor (b);
        buttonBar.consoleFamily = b;
        buttonBar.loadSkin();
    }
    resized();
}

void MixViewComponent::setConnectionFlags (juce::uint8 newFlags)
{
    // A repeated report of the same byte does nothing, so the strips are not cleared again and
    // again.
    if (newFlags == connectionFlags)
        return;

    connectionFlags = newFlags;
    largePanel.repaint();
    buttonBar.linkFlags = newFlags;
    buttonBar.repaint();

    // Unless bits 0 and 1 are both set, every large strip is reset: level 0, no cut shown, mode 0,
    // not touched, and the DAW level set to the resting value.
    if ((newFlags & 3) != 3)
    {
        // displayCurve[1023] is 1020, so the resting level is (1023 - 1020) * 100 / 1024, about
        // 0.29 percent, the same value percentOf gives for raw 1023.
        const auto restingLevel = (float) (1023 - largePanel.displayCurve[1023]) * 100.0f / 1024.0f;
        for (int k = 0; k < largePanel.sliders.size(); ++k)
        {
            auto* slider = largePanel.sliders[k];
            slider->setLevel (0.0f);

            largePanel.cutShown[k] = 0;
            auto* mute = largePanel.muteLabels[k];
            if (mute->cutShown)
            {
                mute->cutShown = false;
                mute->repaint();
            }
            largePanel.setAutomationMode (k, 0);
            largePanel.setTouched (k, 0);
            slider->setDawLevel (restingLevel);
        }
    }
    // The same rule as a register-10 report, so a link coming up with the mix
    // on leaves the link-bound buttons enabled.
    buttonBar.updateClickModes (mixEnablesButtons());
}

void MixViewComponent::setControlRegister (int reg, juce::uint8 value)
{
    // Register numbers outside the array are dropped before the write.
    if (reg < 0 || reg >= numRegisters)
        return;

    controlRegisters[reg] = value;
    switch (reg)
    {
        case 10:
        {
            // Bit 0 is the mix switch. The button modes are refreshed before the family is
            // applied, and button 0 follows the bit without sending a click.
            const auto mixOn = (value & 1) != 0;
            largePanel.mixOn = mixOn;
            buttonBar.updateClickModes (mixEnablesButtons());
            if (auto* b = buttonBar.mixButtons[0])
                b->setToggleState (mixOn, juce::dontSendNotification);
            setSystemType (familyFromRegister10 (value));
            break;
        }
        case 15:
            // The interface may report up to 127; the panel has room for 16 banks.
            largePanel.bankCount = juce::jmin ((int) value, maxBanks);
            largePanel.resized();
            break;
        case 24:
            // The value is stored as every strip's compareDisplay, and button 6 is lit for any
            // non-zero value.
            for (auto* slider : largePanel.sliders)
            {
                slider->compareDisplay = value;
                slider->repaint();
            }
            if (auto* b = buttonBar.mixButtons[6])
                b->setToggleState (value != 0, juce::dontSendNotification);
            break;
        case 80:
            // Only a changed mode reaches the bar and the status line, and paint reads the mode
            // from dawMode.
            if (value != dawMode)
            {
                dawMode = value;
                buttonBar.setMode (value);
                largePanel.repaint(); // the status line under it names the mode
            }
            break;
        case 109:
            // Register 109 matters only for family 1. A non-zero value disables button 6 and sets
            // readShowsConsole on every large strip.
            if (consoleFamily == 1)
            {
                if (auto* b = buttonBar.mixButtons[6])
                    b->setEnabled (value == 0);
                for (auto* slider : largePanel.sliders)
                {
                    slider->readShowsConsole = value != 0;
                    slider->repaint();
                }
            }
            break;
        default:
            break;
    }
    // Every register write, including the unhandled ones, lays the page out again.
    resized();
}

bool MixViewComponent::mixEnablesButtons() const
{
    return (controlRegisters[10] & 1) != 0 || dawMode == 4;
}

void MixViewComponent::takeFocus()
{
    // Focus is grabbed only while the page is on screen.
    if (isShowing())
        grabKeyboardFocus();
}

void MixViewComponent::visibilityChanged()
{
    if (isVisible())
        takeFocus();
}

void MixViewComponent::mouseDown (const juce::MouseEvent& event)
{
    // Clicks in the sliding panels' own windows, or in a shown game, leave the focus where it is.
    if (event.eventComponent == nullptr || event.eventComponent->getPeer() != getPeer())
        return;
    for (juce::Component* game : { (juce::Component*) &corvatrisGame, (juce::Component*) &pongGame, (juce::Component*) &brickGame })
        if (game->isVisible())
            return;
    // Focus inside the page, such as a child's text field, is left where it is. Only focus outside
    // the page is pulled back.
    if (! hasKeyboardFocus (true))
        takeFocus();
}

void MixViewComponent::relay (int code)
{
    // requestCode is set before the message is sent. Change messages are delivered later and
    // merged, so a listener sees the code of the last relay before delivery.
    requestCode = code;
    sendChangeMessage();
}

void MixViewComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The timecode icon calls relay directly, so only these seven broadcasters arrive here. Any
    // other source is ignored.
    if (source == &buttonBar) relay (fromButtonBar);
    else if (source == &switchesView) relay (fromSwitchesView);
    else if (source == &scenePanel) relay (fromScenePanel);
    else if (source == &corvatrisGame) relay (fromCorvatrisHighScore);
    else if (source == &testPanel) relay (fromTestPanel);
    else if (source == &groupPanel) relay (fromGroupPanel);
    else if (source == &largePanel) relay (fromLargePanel);
}

void MixViewComponent::openBrickGame()
{
    brickGame.setVisible (true);
    // Each opening restarts the game at state 0 and, when the page is on screen, gives it the
    // keyboard.
    brickGame.setGameState (0);
    if (isShowing())
        brickGame.grabKeyboardFocus();
}

void MixViewComponent::openPongGame()
{
    pongGame.setVisible (true);
    pongGame.setGameState (0);
    if (isShowing())
        pongGame.grabKeyboardFocus();
}

void MixViewComponent::openCorvatrisGame()
{
    corvatrisGame.setVisible (true);
    // Brings the game forward, and takes focus for it only while the page is showing.
    corvatrisGame.toFront (isShowing());
}

bool MixViewComponent::keyPressed (const juce::KeyPress& key)
{
    // Letters are upper-cased so either case matches.
    auto code = key.getKeyCode();
    if (code >= 'a' && code <= 'z')
        code = code - 'a' + 'A';

    bool used = false;
    switch (code)
    {
        // Two letter chains run here: B-R-I-C-K opens the brick game and P-O-N-G the pong game. A
        // letter keeps its chain's flag only if the previous key was the letter before it, so
        // "bric" then "k" opens the game, while "brx" clears both flags at "x". A letter of one
        // chain also clears the other chain's flag, and a key is reported used only while its
        // chain holds.
        case 'B': brickFlag = true; pongFlag = false; used = true; break;
        case 'R': brickFlag = brickFlag && lastKey == 'B'; pongFlag = false; used = brickFlag; break;
        case 'I': brickFlag = brickFlag && lastKey == 'R'; pongFlag = false; used = brickFlag; break;
        case 'C': brickFlag = brickFlag && lastKey == 'I'; pongFlag = false; used = brickFlag; break;
        case 'K':
            if (brickFlag && lastKey == 'C')
                openBrickGame();
            pongFlag = false;
            used = brickFlag;
            break;
        case 'P': pongFlag = true; brickFlag = false; used = true; break;
        case 'O': pongFlag = pongFlag && lastKey == 'P'; brickFlag = false; used = pongFlag; break;
        case 'N': pongFlag = pongFlag && lastKey == 'O'; brickFlag = false; used = pongFlag; break;
        case 'G':
            if (pongFlag && lastKey == 'N')
                openPongGame();
            brickFlag = false;
            used = pongFlag;
            break;
        case 'T':
            // Three T presses within the 3-second window started by the first one open the
            // Corvatris game. If the window lapses first, timerCallback zeroes the count.
            if (tCount == 0)
                startTimer (3000);
            if (++tCount >= 3)
            {
                openCorvatrisGame();
                tCount = 0;
            }
            return true; // T leaves the flags and the last key alone
        default:
            pongFlag = brickFlag = false;
            used = false;
            break;
    }
    lastKey = code;
    return used;
}

void MixViewComponent::timerCallback()
{
    tCount = 0;
    stopTimer();
}

juce::Rectangle<int> MixViewComponent::slideTarget (juce::Rectangle<int> target, juce::Point<int> corner,
                                                   const juce::Array<juce::Displays::Display>& displays)
{
    // A display containing corner is taken at once. Otherwise the loop keeps the display whose
    // centre is nearest to corner.
    const juce::Displays::Display* display = nullptr;
    double best = std::numeric_limits<double>::max();
    for (const auto& d : displays)
    {
        if (d.totalArea.contains (corner))
        {
            display = &d;
            break;
        }
        const auto distance = d.totalArea.getCentre().getDistanceFrom (corner);
        if (distance <= best) // equal distances: the later display
        {
            best = distance;
            display = &d;
        }
    }

    // Only x changes. For example, with a display right edge at 1920, a target at x 1700 and width
    // 421 would end at 2121, so x moves to 1499. With an empty display list the target comes back
    // as given.
    if (display != nullptr && target.getRight() > display->totalArea.getRight())
        target.setX (display->totalArea.getRight() - target.getWidth());
    return target;
}

void MixViewComponent::slidePanel (juce::Component& panel, int index, bool show)
{
    auto* icon = iconButtons[index];
    if (icon == nullptr)
        return;

    const auto pageOnScreen = getScreenBounds();
    // Used when resized has filled no target at this index: a 421 by 107 window at the page's
    // top-right corner on screen.
    const auto fallback = juce::Rectangle<int> (pageOnScreen.getRight(), pageOnScreen.getY(), 421, 107);
    const auto target = slideTarget (index < slideTargets.size() ? slideTargets[index] : fallback, pageOnScreen.getTopRight(),
                                     juce::Desktop::getInstance().getDisplays().displays);

    if (show)
    {
        // As a desktop window the panel takes screen coordinates. It starts over its icon, shifted
        // by the page's screen position, and grows to the target over 500 ms at full opacity.
        panel.setBounds (icon->getBounds() + pageOnScreen.getPosition());
        animator.animateComponent (&panel, target, 1.0f, 500, false, 0.0, 0.0);
        panel.setVisible (true);
        panel.setOpaque (true);
        panel.addToDesktop (juce::ComponentPeer::windowHasTitleBar | juce::ComponentPeer::windowHasMinimiseButton
                            | juce::ComponentPeer::windowHasCloseButton);
        panel.toFront (true);
    }
    else
    {
        // Hiding animates towards the icon's bounds while fading to transparent, and the window
        // leaves the desktop at once.
        animator.animateComponent (&panel, icon->getBounds(), 0.0f, 500, false, 0.0, 0.0);
        panel.removeFromDesktop();
    }
}

void MixViewComponent::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth();
    // P is the height of the strip area, 76% of the page, the same share resized gives the large
    // panel.
    const auto P = (float) (0.76 * (double) getHeight());
    g.fillAll (juce::Colour (0xff000000));

    if (backgroundImage.isValid() && backgroundImage.getWidth() > 0 && backgroundImage.getHeight() > 0)
    {
        const auto w = (float) backgroundImage.getWidth();
        const auto h = (float) backgroundImage.getHeight();
        // The image is scaled to fit a quarter of P in height and a third of P in width, whichever
        // is tighter. For example, P = 760 and a 400 by 200 image give min(0.95, 0.633) = 0.633.
        // It is drawn only if its scaled bounds, grown by a pixel, meet the clip.
        const auto s = juce::jmin (0.25f * P / h, (P / 3.0f) / w);
        const auto origin = 15.0f * W / 1024.0f;
        const auto placement = juce::AffineTransform::scale (s).translated (origin, origin);
        if (g.clipRegionIntersects (backgroundImage.getBounds().toFloat().transformedBy (placement).getSmallestIntegerContainer().expanded (1)))
            g.drawImageTransformed (backgroundImage, placement);
    }

    // Most repaints are strips moving above the status line: they leave it as it is.
    if (! g.clipRegionIntersects (juce::Rectangle<float> (0.0f, 0.9f * P, W, 0.12f * P).getSmallestIntegerContainer()))
        return;

    g.setColour (juce::Colour (0xfff5f5f5));
    g.setFont (juce::jmax (1.0f, 0.036f * P));
    const auto y = (int) (0.9575f * P);
    const auto boxH = (int) (P / 100.0f);

    // dawMode values other than 0, 1, 2 and 4, including the starting 3, keep the default mode
    // text.
    juce::String modeText = "CORVALA MODE";
    if (dawMode == 0 || dawMode == 1) modeText = "HUI MODE     ";
    else if (dawMode == 2) modeText = "REAPER MODE  ";
    else if (dawMode == 4) modeText = "CORVALA+";
    const juce::String linkText = dawMode <= 1 ? "HUI ON-LINE" : dawMode == 2 ? "REAPER ON-LINE" : "QUONARKBASE";

    g.drawText ("USB", (int) (0.0725f * W), y, (int) W, boxH, juce::Justification::centredLeft, true);
    g.drawText (modeText, (int) (0.15f * W), y, (int) W, boxH, juce::Justification::centredLeft, true);
    g.drawText (linkText, (int) (0.315f * W), y, (int) (0.25f * W), boxH, juce::Justification::centredLeft, true);

    auto lamp = [&g, W, P] (float x, bool lit)
    {
        g.setColour (lit ? juce::Colour (0xff01ff00) : juce::Colour (0xffff0100));
        g.fillRect (x * W, 0.95f * P, W / 90.0f, W / 90.0f);
    };
    // Lamps are green when lit and red otherwise. The first follows bit 0. In mode 4 a single lamp
    // follows bit 0 or bit 3 (mask 9); otherwise bits 1 and 2 each light their own lamp.
    lamp (0.055f, (connectionFlags & 1) != 0);
    if (dawMode == 4)
        lamp (0.1825f, (connectionFlags & 9) != 0);
    else
    {
        lamp (0.1325f, (connectionFlags & 2) != 0);
        lamp (0.2975f, (connectionFlags & 4) != 0);
    }
}

void MixViewComponent::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();
    // L is a layout height of 9/8 of the page height, so H = 760 gives L = 855. Icon sizes and
    // slide steps scale against a 1024 by 760 design.
    const auto L = (int) (9.0 * H * 0.125);
    // Targets are rebuilt on every layout, one per placed icon, in the order of placed.
    slideTargets.clear();

    for (juce::Component* game : { (juce::Component*) &corvatrisGame, (juce::Component*) &pongGame, (juce::Component*) &brickGame })
        game->setBounds (0, 0, W, H);

    largePanel.setBounds (0, 0, W, (int) (0.76 * H));
    buttonBar.setBounds (0, (int) (0.76 * H), W, (int) (0.24 * H));

    const auto iconW = (int) (40.0 * W / 1024.0);
    const auto iconH = (int) (40.0 * L / 760.0);
    const auto iconY = (int) (464.0 * L / 760.0);
    // On the screen even while another page shows: register reports lay the
    // page out then too, and the setup pages open the test panel from there.
    const auto screen = getScreenBounds();
    const auto step = 140.0 * L / 760.0;
    const auto targetW = (int) (421.0 * W / 1024.0);
    const auto targetH = (int) (107.0 * L / 760.0);

    const std::pair<int, double> placed[] = { { 0, 0.0 }, { 2, 2.0 }, { 3, 3.0 } };
    // The timecode icon sits between the other two: further right it would lie past the page's edge.
    const int xs[] = { (int) (881.0 * W / 1024.0), (int) (975.0 * W / 1024.0), (int) (928.0 * W / 1024.0) };
    for (int i = 0; i < 3; ++i)
    {
        iconButtons[placed[i].first]->setBounds (xs[i], iconY, iconW, iconH);
        // Each target starts at the page's right edge on screen and steps down by 140 design units
        // per slot. Slots 0, 2 and 3 give offsets of 0, 280 and 420 units.
        slideTargets.add ({ screen.getRight(), (int) (screen.getY() + placed[i].second * step), targetW, targetH });
    }
}
