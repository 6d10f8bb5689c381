#pragma once

#include "common/FocusCaret.h"
#include "common/PageTooltips.h"
#include "mixview/HighlightImageButton.h"
#include <functional>

/** The scene panel: 8 banks of 8 scenes of fader data, the mix document's
    titles, and store / erase modes. The panel only asks; the controller
    keeps the scene data and acts on selectedSlot. */
class MixScenePanel : public juce::Component,
                      public juce::ChangeBroadcaster
{
public:
    static constexpr int numBanks = 8;
    static constexpr int scenesPerBank = 8;
    static constexpr int numSlots = numBanks * scenesPerBank;
    static constexpr int eraseButton = 16;
    static constexpr int saveButton = 17;
    static constexpr int newDocumentRequest = 18;
    static constexpr int saveDocumentRequest = -2;
    static constexpr int loadDocumentRequest = -1;

    /** Captions of the panel's text buttons: fitted on up to two lines,
        squeezed to half width before they are shortened. */
    class HoverBtnLookAndFeel : public FocusCaretLookAndFeel<juce::LookAndFeel_V4>
    {
    public:
        void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    };

    /** A text button that reports hovering to the panel and can blink. */
    class TextHoverButton : public juce::TextButton,
                            public juce::Timer
    {
    public:
        explicit TextHoverButton (MixScenePanel& owner);
        ~TextHoverButton() override;

        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void timerCallback() override;

        void startBlinking();
        void stopBlinking();

        MixScenePanel& owner;
        int buttonIndex = 0;
        juce::Colour onColour { 0 };
        juce::Colour offColour { 0 };
        bool blinking = false;
        bool blinkPhase = true;
        float dimFactor = 0.0f;
        HoverBtnLookAndFeel style;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextHoverButton)
    };

    MixScenePanel();
    ~MixScenePanel() override;

    static juce::String defaultSceneTitle (int bank, int scene);
    static juce::String defaultBankName (int bank);

    /** Makes bank buttonIndex - 8 current (8..15 = A..H) and redraws its scenes. */
    void selectBank (int buttonIndex);

    /** Colours, enables and toggles the buttons from storedSlots and the modes. */
    void updateSceneButtons();

    /** Reads bank names, scene titles and "title" from mixDocumentFile. */
    void loadSceneTitles();

    /** Resets the names, writes an empty document and asks for all scenes to be cleared. */
    void newMixJson();

    void manageMixEditorBtn (int index);
    void panelButtonClicked (int index);
    void setTitleEditMode (bool on);
    void startTitleEditing();
    void commitTitleEdit (int index);
    void confirmTitles();
    void cancelTitles();
    void showButtonTitle (int index);

    void userTriedToCloseWindow() override;
    void paint (juce::Graphics&) override;
    void modifierKeysChanged (const juce::ModifierKeys&) override;
    void resized() override;

    int requestCode = 0;
    int currentBank = 0;
    int selectedSlot = 0;
    int previousSlot = 0;
    int previousBank = 0;
    int storedSlots[numSlots] {};
    int saveArmed = 0;
    int eraseArmed = 0;
    bool saveLatched = false;
    bool eraseLatched = false;
    bool saveMode = false;
    int newMixPending = 0;
    bool documentChanged = false;
    bool documentEmpty = false;
    bool shiftDown = false;
    bool ctrlDown = false;
    bool titleEditMode = false;
    juce::StringArray bankNames;
    juce::Array<juce::StringArray> sceneTitles;
    juce::StringArray workingBankNames;
    juce::Array<juce::StringArray> workingSceneTitles;
    juce::String mixSetTitle { "Untitled presets" };
    juce::File mixDocumentFile;
    std::function<void()> onClose;

    /** Asks the user (title, message) and returns true for OK. A modal box
        by default; tests answer it themselves. */
    std::function<bool (const juce::String&, const juce::String&)> confirm;

    /** Tells the user something (title, message) with one OK button. A
        message box by default; tests record it. */
    std::function<void (const juce::String&, const juce::String&)> notify;

    juce::OwnedArray<TextHoverButton> textButtons; // 0..7 scenes, 8..15 banks, 16 ERASE, 17 SAVE
    juce::ImageButton previousBankArrow, nextBankArrow, confirmTitlesButton, cancelTitlesButton;
    juce::ImageButton saveDocumentButton, newDocumentButton, loadDocumentButton;
    HighlightImageButton editButton;
    juce::TextEditor titleEditor;
    juce::Label hoverLabel;

private:
    void sceneButtonClicked (int scene);
    void toggleSaveMode();
    void toggleEraseMode();
    void sendRequest (int code);
    void refreshCaptions();
    juce::String& workingNameOf (int index);
    juce::String savedNameOf (int index) const;
    juce::String defaultNameOf (int index) const;
    bool bankHasStoredScene (int bank) const;

    static constexpr const char* captions = "12345678ABCDEFGH";

    PageTooltips tooltips { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixScenePanel)
};
