#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <cmath>
#include <cstdlib>
#include <vector>
#include "Fuzz.h"

/** For the harnesses that read the user's files as Corvala's pages do: the
    input becomes files in a private folder, the page reads them and is
    painted into an image (no display needed), all on the fuzzer's thread,
    which is the message thread. */
namespace fuzz
{
/** A private folder for the files a harness writes, in memory where the
    system has such a folder; removed when the run ends. */
inline const juce::File& scratch()
{
    // Never destroyed: the removal at exit runs after static objects are gone.
    static const juce::File* folder = []
    {
        const juce::File shm ("/dev/shm");
        const auto base = shm.isDirectory() ? shm : juce::File::getSpecialLocation (juce::File::tempDirectory);
        auto* f = new juce::File (base.getNonexistentChildFile ("corvala-fuzz", "", false));
        f->createDirectory();
        std::atexit ([] { scratch().deleteRecursively(); });
        return f;
    }();
    return *folder;
}

/** The readers report refused files through juce::Logger; a million of them
    would only slow the run. */
struct SilentLogger : public juce::Logger
{
    void logMessage (const juce::String&) override {}
};

/** Moves every folder the programs look up into the scratch folder and
    starts JUCE's message manager on this thread. Called once, from
    LLVMFuzzerInitialize, before anything reads a path; JUCE is never shut
    down, the process ends with the run. */
inline void startPages()
{
    const auto folder = [] (const char* name) { auto f = scratch().getChildFile (name); f.createDirectory(); return f; };
    setenv ("CORVALA_SHARED_DIR", folder ("shared").getFullPathName().toRawUTF8(), 1);
    setenv ("CORVALA_RESOURCES", folder ("resources").getFullPathName().toRawUTF8(), 1);
    setenv ("CORVALA_PIPE_DIR", folder ("pipes").getFullPathName().toRawUTF8(), 1);
    juce::initialiseJuce_GUI();
    static SilentLogger silent;
    juce::Logger::setCurrentLogger (&silent);

    // The program always runs on a screen, and JUCE's animator, which some
    // pages use, looks one up; without a display a screen of 1920 x 1080
    // stands in. Its small scale keeps the animator's snapshots of moving
    // components small, as the paint below keeps its pixels few.
    auto& displays = const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays());
    if (displays.displays.isEmpty())
    {
        juce::Displays::Display screen;
        screen.isMain = true;
        screen.totalArea = screen.userArea = { 0, 0, 1920, 1080 };
        screen.scale = 1.0 / 16;
        screen.dpi = 96.0;
        displays.displays.add (screen);
    }
}

} // namespace fuzz

namespace juce
{
/** JUCE's own step of its message loop (not in its headers): handles one
    pending message, or returns false when none is waiting. */
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace fuzz
{
/** Handles every message the input's pages posted, as the program's loop
    would between two events; left waiting, they would pile up for ever. */
inline void handlePendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true)) {}
}

/** The input cut at its zero bytes into count parts (the last takes the
    rest, missing ones are empty), so one input can stand for several files. */
inline std::vector<juce::MemoryBlock> parts (const uint8_t* data, size_t size, size_t count)
{
    std::vector<juce::MemoryBlock> result (count);
    size_t start = 0;
    for (size_t k = 0; k < count && start <= size; ++k)
    {
        size_t end = start;
        while (k + 1 < count && end < size && data[end] != 0)
            ++end;
        if (k + 1 == count)
            end = size;
        result[k].append (data + start, end - start);
        start = end + 1;
    }
    return result;
}

/** Writes the bytes as the file; no bytes leave no file at all. */
inline void writeFile (const juce::File& file, const juce::MemoryBlock& bytes)
{
    file.getParentDirectory().createDirectory();
    if (bytes.isEmpty())
        file.deleteFile();
    else
        file.replaceWithData (bytes.getData(), bytes.getSize());
}

/** A graphics context that keeps the clip and the transform, as a renderer
    does, so that every page decides what to draw exactly as on screen, but
    sets no pixels: under the sanitizers filling a page's pixels costs a
    hundred times what the page's own drawing code does. */
class NoPixelsContext : public juce::LowLevelGraphicsContext
{
public:
    explicit NoPixelsContext (juce::Rectangle<int> area) { states.push_back ({ area, {}, {} }); }

    bool isVectorDevice() const override { return false; }
    void setOrigin (juce::Point<int> o) override { addTransform (juce::AffineTransform::translation (o)); }
    void addTransform (const juce::AffineTransform& t) override { top().transform = t.followedBy (top().transform); }
    float getPhysicalPixelScaleFactor() override
    {
        const auto scale = std::sqrt (std::abs (top().transform.getDeterminant()));
        return scale > 0.0f ? scale : 1.0f;
    }

    bool clipToRectangle (const juce::Rectangle<int>& r) override { return narrow (r.toFloat(), {}); }
    bool clipToRectangleList (const juce::RectangleList<int>& list) override { return narrow (list.getBounds().toFloat(), {}); }
    void excludeClipRectangle (const juce::Rectangle<int>&) override {}
    void clipToPath (const juce::Path& path, const juce::AffineTransform& t) override { narrow (path.getBounds(), t); }
    void clipToImageAlpha (const juce::Image& image, const juce::AffineTransform& t) override { narrow (image.getBounds().toFloat(), t); }
    bool clipRegionIntersects (const juce::Rectangle<int>& r) override { return top().clip.intersects (absolute (r.toFloat(), {})); }
    juce::Rectangle<int> getClipBounds() const override
    {
        return top().clip.toFloat().transformedBy (top().transform.inverted()).getSmallestIntegerContainer();
    }
    bool isClipEmpty() const override { return top().clip.isEmpty(); }

    void saveState() override { states.push_back (top()); }
    void restoreState() override
    {
        if (states.size() > 1)
            states.pop_back();
    }
    void beginTransparencyLayer (float) override { saveState(); }
    void endTransparencyLayer() override { restoreState(); }

    void setFill (const juce::FillType&) override {}
    void setOpacity (float) override {}
    void setInterpolationQuality (juce::Graphics::ResamplingQuality) override {}
    void fillRect (const juce::Rectangle<int>&, bool) override {}
    void fillRect (const juce::Rectangle<float>&) override {}
    void fillRectList (const juce::RectangleList<float>&) override {}
    void fillPath (const juce::Path&, const juce::AffineTransform&) override {}
    void drawImage (const juce::Image&, const juce::AffineTransform&) override {}
    void drawLine (const juce::Line<float>&) override {}
    void setFont (const juce::Font& f) override { top().font = f; }
    const juce::Font& getFont() override { return top().font; }
    void drawGlyph (int, const juce::AffineTransform&) override {}

private:
    struct State
    {
        juce::Rectangle<int> clip;   // in the context's own pixels
        juce::AffineTransform transform;
        juce::Font font;
    };

    State& top() { return states.back(); }
    const State& top() const { return states.back(); }

    juce::Rectangle<int> absolute (juce::Rectangle<float> r, const juce::AffineTransform& t) const
    {
        return r.transformedBy (t.followedBy (top().transform)).getSmallestIntegerContainer();
    }

    bool narrow (juce::Rectangle<float> r, const juce::AffineTransform& t)
    {
        top().clip = top().clip.getIntersection (absolute (r, t));
        return ! top().clip.isEmpty();
    }

    std::vector<State> states;
};

/** Sizes the component and paints it with its children, as the screen would. */
inline void paint (juce::Component& component, int width, int height)
{
    component.setBounds (0, 0, width, height);
    NoPixelsContext context ({ 0, 0, width, height });
    juce::Graphics g (context);
    component.paintEntireComponent (g, false);
}
} // namespace fuzz

/** libFuzzer's start, once before the first input: a harness that includes
    this header (one source file each) gets the pages' environment. */
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzz::startPages();
    return 0;
}
