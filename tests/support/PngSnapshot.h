#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace testsupport
{
/** The folder where page tests leave the pictures of the states they check:
    $CORVALA_TEST_OUTPUT when set, else "test-output" in the working folder
    (CTest runs the tests in the build's tests folder). */
inline juce::File testOutputFolder()
{
    const auto fromEnv = juce::SystemStats::getEnvironmentVariable ("CORVALA_TEST_OUTPUT", {});
    auto folder = fromEnv.isNotEmpty() ? juce::File (fromEnv)
                                       : juce::File::getCurrentWorkingDirectory().getChildFile ("test-output");
    folder.createDirectory();
    return folder;
}

/** The pixels of an area of the image that pass the test. */
template <typename Test>
int countPixels (const juce::Image& image, juce::Rectangle<int> area, Test test)
{
    int n = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += test (image.getPixelAt (x, y)) ? 1 : 0;
    return n;
}

/** Writes an image as "<group>/<name>.png" under the test output folder and
    returns the file. */
inline juce::File savePng (const juce::Image& image, const juce::String& group, const juce::String& name)
{
    auto folder = testOutputFolder().getChildFile (group);
    folder.createDirectory();
    auto file = folder.getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (out.openedOk())
        juce::PNGImageFormat().writeImageToStream (image, out);
    return file;
}

/** Sizes a component, paints it (children included) into an image at scale 1,
    saves it as a PNG and returns the image, so a test can sample pixels at the
    coordinates a page gives. */
inline juce::Image renderToPng (juce::Component& component, int width, int height,
                                const juce::String& group, const juce::String& name)
{
    component.setBounds (0, 0, width, height);
    auto image = component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    savePng (image, group, name);
    return image;
}
} // namespace testsupport
