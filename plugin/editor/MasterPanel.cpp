#include "MasterPanel.h"

#include "EditorArtwork.h"
#include "engine/ArkbaseParameters.h"
#include "engine/PluginProcessor.h"

namespace
{
void drawFace (juce::Graphics& g, const juce::Image& face, juce::Button& button, float opacity)
{
    g.setOpacity (opacity);
    g.drawImage (face, { 0.5f, 0.5f, juce::jmax (0.0f, (float) button.getWidth() - 1.0f), juce::jmax (0.0f, (float) button.getHeight() - 1.0f) },
                 juce::RectanglePlacement::stretchToFit);
    g.setOpacity (1.0f);
}

juce::Colour textColourOf (juce::TextButton& button)
{
    return button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
}

void setWhiteTextWhenOff (juce::LookAndFeel_V4& look)
{
    look.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
}
}

//==============================================================================
masterButtonLookAndFeel::masterButtonLookAndFeel() { setWhiteTextWhenOff (*this); }

void masterButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool down)
{
    drawFace (g, EditorArtwork::roundFace (button.getToggleState() || down), button, highlighted ? 0.7f : 1.0f);
}

void masterButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool down)
{
    const auto text = button.getButtonText();
    if (text.isEmpty())
        return;

    auto colour = textColourOf (button);
    if (! button.isEnabled() || [&button] { for (auto* p = button.getParentComponent(); p != nullptr; p = p->getParentComponent()) if (! p->isEnabled()) return true; return false; }())
        colour = colour.withMultipliedAlpha (0.5f);
    g.setColour (colour);

    const float h = (float) button.getHeight();
    g.setFont (juce::Font (h * (text.length() < 3 ? 0.57f : 0.28f), juce::Font::bold));
    const float s = (float) button.getWidth() * (down ? 1.0f : button.getToggleState() ? 0.97f : 0.94f);
    g.drawText (text, juce::Rectangle<float> (0.0f, 0.0f, s, s), juce::Justification::centred, false);
}

mixOnButtonLookAndFeel::mixOnButtonLookAndFeel() { setWhiteTextWhenOff (*this); }

void mixOnButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    drawFace (g, EditorArtwork::buttonFace (button.getToggleState()), button, highlighted ? 0.85f : 1.0f);
}

void mixOnButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool down)
{
    g.setColour (textColourOf (button));
    g.setFont (juce::Font (0.57f * (float) button.getHeight(), juce::Font::bold));
    const float s = down ? 1.0f : 0.94f;
    g.drawText (button.getButtonText() + (button.getToggleState() ? " ON" : " OFF"),
                juce::Rectangle<float> (0.0f, 0.0f, s * (float) button.getWidth(), s * (float) button.getHeight()),
                juce::Justification::centred, false);
}

//==============================================================================
MasterPanelComponent::MasterPanelComponent (PluginProcessor& p, juce::AudioProcessorValueTreeState& tree)
    : juce::AudioProcessorEditor (p), processor (p), parameters (tree), background (EditorArtwork::masterBackground())
{
    addAndMakeVisible (mixButton);
    mixButton.setLookAndFeel (&mixOnLook);
    mixButton.setButtonText ("MIX");
    mixButton.setTooltip ("TURN AUTOMATION MIX\nON/OFF ");
    mixButton.setWantsKeyboardFocus (false);
    mixButton.onClick = [this] { clicked (0, 0); };

    const char* rwTips[] = { "ENABLE<->DISABLE\nGLOBAL FADER AUTOMATION READ", "ENABLE<->DISABLE\nGLOBAL FADER AUTOMATION WRITE",
                             "ENABLE<->DISABLE\nGLOBAL CUT AUTOMATION READ", "ENABLE<->DISABLE\nGLOBAL CUT AUTOMATION WRITE" };
    for (int i = 0; i < 4; ++i)
    {
        auto* b = readWriteButtons.add (new juce::TextButton (i < 2 ? "FADER" : "CUTS"));
        b->setTooltip (rwTips[i]);
        b->onClick = [this, i] { clicked (1, i); };
    }

    const char* bankTexts[] = { "[<", "<<", ">>", ">]" };
    const char* bankTips[] = { "MOVE DOWN\nTO FIRST BANK", "MOVE DOWN 1 BANK", "MOVE UP 1 BANK", "MOVE UP\n TO LAST BANK" };
    for (int k = 0; k < 4; ++k)
    {
        auto* view = viewButtons.add (new juce::TextButton (juce::String (8 * (k + 1))));
        view->setTooltip ("SET " + juce::String (8 * (k + 1)) + " CHANNEL VIEW");
        view->onClick = [this, k] { clicked (3, k); };

        auto* bank = bankButtons.add (new juce::TextButton (bankTexts[k]));
        bank->setTooltip (bankTips[k]);
        bank->onClick = [this, k] { stepBank (k); };
    }

    for (auto* list : { &readWriteButtons, &bankButtons, &viewButtons })
        for (auto* b : *list)
        {
            b->setLookAndFeel (&buttonLook);
            b->setWantsKeyboardFocus (false);
            b->setClickingTogglesState (false);
            addAndMakeVisible (b);
        }

    addAndMakeVisible (globalModeButtons);
    globalModeButtons.onButtonClicked = [this] (int group, int index) { clicked (group, index); };
    addChildComponent (smallFaderButtons);
    smallFaderButtons.onModeClicked = [] (int) {};   // the small-fader modes command nothing yet
}

MasterPanelComponent::~MasterPanelComponent()
{
    mixButton.setLookAndFeel (nullptr);
    for (auto* list : { &readWriteButtons, &bankButtons, &viewButtons })
        list->clear();
}

//==============================================================================
uint8_t& MasterPanelComponent::readWriteSwitch (int index)
{
    switch (index)
    {
        case 0:  return processor.readVolSwitch;
        case 1:  return processor.writeVolSwitch;
        case 2:  return processor.readCutSwitch;
        default: return processor.writeCutSwitch;
    }
}

void MasterPanelComponent::setParameter (const char* id, float value)
{
    if (auto* parameter = parameters.getParameter (id))
        parameter->setValueNotifyingHost (value);
}

void MasterPanelComponent::stepBank (int index)
{
    auto& p = processor;
    if (index == 0)
        requestedBank = 0;
    else if (index == 1 && p.bank > 0)
        requestedBank = p.bank - 1;
    else if (index == 2 && p.viewSize + 8 * p.bank < p.systemSize)
        requestedBank = p.bank + 1;
    else if (index == 3 && p.viewSize + 8 * p.bank < p.systemSize)
        requestedBank = (p.systemSize - p.viewSize) / 8;
}

void MasterPanelComponent::clicked (int group, int index)
{
    auto& p = processor;
    auto& mailbox = p.commandRegister;

    switch (group)
    {
        case 0:
            mailbox.command = 32;
            break;

        case 1:
            if (index >= 0 && index <= 3)
            {
                auto& sw = readWriteSwitch (index);
                sw = sw != 0 ? 0 : 1;
                const char* ids[] = { ArkbaseParameters::ID::faderReadSwitch, ArkbaseParameters::ID::faderWriteSwitch,
                                      ArkbaseParameters::ID::cutReadSwitch, ArkbaseParameters::ID::cutWriteSwitch };
                setParameter (ids[index], sw != 0 ? 1.0f : 0.0f);
            }
            updateButtons();
            break;

        case 2:
            stepBank (index);
            break;

        case 3:
            if (index < 0 || index > 3)
                break;
            for (auto* b : viewButtons)
                b->setToggleState (false, juce::dontSendNotification);
            viewButtons[index]->setToggleState (true, juce::dontSendNotification);
            p.viewSize = (uint8_t) (8 * (index + 1));
            while (p.viewSize + 8 * p.bank > p.systemSize && p.bank > 0)
                --p.bank;
            requestedBank = p.bank;
            jassert (onViewChanged != nullptr);
            if (onViewChanged)
                onViewChanged();
            break;

        case 4:
            if (index >= 0 && index <= 5)
                setParameter (ArkbaseParameters::ID::statusPreset, (float) (6 - index) / 7.0f);
            break;

        case 5:
            if (index >= 0 && index <= 3)
            {
                mailbox.value = (uint8_t) index;
                mailbox.command = 96;
            }
            break;

        case 6:
            if (index >= 0 && index <= 3)
            {
                mailbox.value = (uint8_t) (index == 0 ? 0 : index + 4);
                mailbox.command = 96;
            }
            break;

        default:
            break;
    }
}

void MasterPanelComponent::updateButtons()
{
    ++buttonUpdates;
    auto& p = processor;
    const bool mixOn = p.mixOn.load (std::memory_order_relaxed) != 0;
    const bool linked = p.connectionState.load (std::memory_order_relaxed) == 3;

    mixButton.setToggleState (mixOn, juce::dontSendNotification);
    for (int i = 0; i < 4; ++i)
        readWriteButtons[i]->setToggleState (readWriteSwitch (i) != 0, juce::dontSendNotification);

    for (auto* b : globalModeButtons.presetButtons)
        b->setToggleState (false, juce::dontSendNotification);
    const int preset = p.globalModeNibble.load (std::memory_order_relaxed);
    if (preset >= 1 && preset <= 6)
        globalModeButtons.presetButtons[6 - preset]->setToggleState (true, juce::dontSendNotification);

    const int viewIndex = p.viewSize / 8 - 1;
    if (viewIndex >= 0 && viewIndex <= 3)
        viewButtons[viewIndex]->setToggleState (true, juce::dontSendNotification);

    for (int k = 0; k < 4; ++k)
    {
        viewButtons[k]->setVisible (false);
        if (p.systemSize >= 8 * (k + 1))
            viewButtons[k]->setVisible (true);
    }

    auto enable = [] (juce::Component& c, bool on)
    {
        c.setEnabled (on);
        const float alpha = on ? 1.0f : 0.3f;
        if (std::abs (c.getAlpha() - alpha) > 0.01f)   // stored in eight bits
            c.setAlpha (alpha);
    };
    for (auto* b : readWriteButtons) enable (*b, mixOn);
    for (auto* group : { &globalModeButtons.presetButtons, &globalModeButtons.allModeButtons, &globalModeButtons.trimModeButtons })
        for (auto* b : *group) enable (*b, mixOn);
    for (auto* b : smallFaderButtons.modeButtons) enable (*b, mixOn);
    for (auto* b : viewButtons) enable (*b, linked);
    for (auto* b : bankButtons) enable (*b, linked);
    smallFaderButtons.modeSwitch.setEnabled (mixOn);
    smallFaderButtons.modeSwitch.repaint();

    repaint();
}

//==============================================================================
void MasterPanelComponent::resized()
{
    const float w = (float) getWidth();
    const float u = w / 110.0f;
    const bool tall = panelQuonType == 7;
    auto px = [] (float v) { return (int) v; };

    const float g = 23.0f * u;
    const float h0 = (w - 4.0f * g) / 5.0f;
    const float bankY = tall ? 390.0f * u : 173.0f * u;
    const float viewY = tall ? 415.0f * u : 197.0f * u;
    for (int k = 0; k < 4; ++k)
    {
        const float x = (float) k * (g + h0) + h0 + 1.0f;
        bankButtons[k]->setBounds (px (x), px (bankY), px (g), px (g));
        viewButtons[k]->setBounds (px (x), px (viewY), px (g), px (g));
    }

    const float rwTop = tall ? 282.0f : 65.0f;
    mixButton.setBounds (px (5.0f * u), px (tall ? 4.0f * u + 214.0f * u + 1.0f : 4.0f * u), px (100.0f * u), px (33.0f * u));
    for (int i = 0; i < 4; ++i)
        readWriteButtons[i]->setBounds (px ((i % 2 == 0 ? 10.0f : 60.0f) * u), px ((rwTop + (i < 2 ? 0.0f : 45.0f)) * u),
                                        px (40.0f * u), px (40.0f * u));

    globalModeButtons.setBounds (0, px ((tall ? 450.0f : 230.0f) * u), getWidth(), px (214.0f * u));
    if (tall)
        smallFaderButtons.setBounds (0, px (25.0f * u), getWidth(), px (196.0f * u));
}

void MasterPanelComponent::paint (juce::Graphics& g)
{
    g.drawImage (background, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

    const float w = (float) getWidth();
    const float u = w / 110.0f;
    const bool tall = panelQuonType == 7;
    const float Y0 = tall ? 215.0f * u : 0.0f;

    g.setColour (juce::Colours::black);
    g.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 13.0f * u, juce::Font::bold));

    auto frame = [&] (float y, float height) { g.drawRoundedRectangle (0.025f * w, y, 0.95f * w, height, 5.0f * u, u); };
    auto text = [&] (const char* s, float x, float baseline) { g.drawSingleLineText (s, (int) x, (int) baseline, juce::Justification::horizontallyCentred); };

    if (tall)
    {
        frame (4.0f * u, 211.0f * u);
        text ("SMALL FADER", 0.5f * w, 4.0f * w / 27.5f);
        text ("GLOBAL MODES", 0.5f * w, 4.5f * w / 19.25f);
    }
    frame (38.0f * u + Y0, 115.0f * u);
    text ("ENABLE", 0.5f * w, 50.0f * u + Y0);
    text ("READ", 0.25f * w, 61.0f * u + Y0);
    text ("WRITE", 0.75f * w, 61.0f * u + Y0);
    frame (158.0f * u + Y0, 65.0f * u);
    text ("VIEW SIZE", 0.5f * w, 170.0f * u + Y0);
    frame (229.0f * u + Y0, 211.0f * u);
    text ("GLOBAL MODES", 0.5f * w, 248.0f * u + Y0);
}
