#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <map>
#include "mixview/PanelStyles.h"
#include "setup/ComboBoxLookAndFeel.h"

/** The strip layout editor: rows "first to last of module", each assigning
    one console module to a run of strips, read from and written to the strip
    layout file "config.json". It tells its owner when the rows differ from
    the file (onLayoutChanged) and when rows were added or removed. */
class StripComponent : public juce::Component,
                       public juce::TextEditor::Listener
{
public:
    StripComponent();
    ~StripComponent() override;

    virtual void addRow (int firstStrip, int lastStrip, int moduleId);
    virtual void fillModuleList (juce::ComboBox&) {}
    virtual void setConfigFile (const juce::String& path);
    /** Writes the rows to the file (strips beyond maxStrips are left out), then reloads. */
    virtual void saveStripLayout();

    /** A new console type reloads and rewrites the file; the same type does nothing. */
    void setConsoleType (int type);
    /** Rebuilds every row from the file (one default row when it has no usable layout). */
    void loadStripLayout();
    /** True when the rows hold the layout last loaded or saved (compared by module key). */
    bool matchesSaved() const;

    int rowCount() const { return moduleBoxes.size(); }
    int firstStripOfRow (int row) const;
    int lastStripOfRow (int row) const;

    void addRowClicked();
    void removeRowClicked();

    void textEditorFocusLost (juce::TextEditor&) override;
    void resized() override;

    std::function<void (bool modified)> onLayoutChanged;
    std::function<void()> onRowsChanged;

    juce::OwnedArray<juce::TextEditor> editors;
    juce::OwnedArray<juce::ComboBox> moduleBoxes;
    juce::OwnedArray<juce::Label> rowLabels;
    juce::OwnedArray<juce::TextButton> rowButtons;
    int lastConsoleType = -1;
    /** The console's number of strips; written by the controller with the system size. */
    int maxStrips = 0;
    juce::String defaultModuleKey;
    juce::String configFile;
    std::map<juce::String, int> keyToId;
    std::map<int, juce::String> idToKey;
    /** The module key each row writes: the key it was loaded with (also one the
        list does not offer) until the user picks a module in its box. */
    juce::StringArray rowKeys;
    /** The module key of every strip as last loaded or saved (compared by key, so
        "Black" of 4K and "Black" of 6K differ). */
    juce::StringArray savedModules;
    juce::Colour fieldColour { 0xff444444 };
    ComboBoxLookAndFeel boxStyle;
    TextEditorLookAndFeel editorStyle;

private:
    void setRemoveEnabled (bool enabled);
    /** A row loaded from the file: its box shows the key itself when the list does not offer it. */
    void addLoadedRow (int firstStrip, int lastStrip, const juce::String& key);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StripComponent)
};

/** The editor the recall layout page shows: offers the 4K, 6K and 8K modules. */
class StripConfigComponent : public StripComponent
{
public:
    StripConfigComponent() = default;
    void fillModuleList (juce::ComboBox& box) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StripConfigComponent)
};
