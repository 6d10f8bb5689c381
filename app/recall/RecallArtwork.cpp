/*
 * Draws the recall page's pictures in code and keeps each one in a function-level static, so later
 * calls return the same image. A section picture comes from the built-in JSON model of a module
 * family. sourceFor maps each of the eight sets and five sections to a PictureSource, and
 * sectionPicture caches by that source and section, so slots that share a source share one image.
 * DeferredPicture holds off the drawSection call until the pixels are first read. drawSection
 * paints the panel, and drawControlOutline then marks each control position, scaled from model to
 * picture coordinates. The small pictures (caps, lamps, keys, arrows, icon) are drawn in full on
 * their first call through makeImage.
 */
#include "recall/RecallArtwork.h"
#include "RecallModelData.h"

#include <map>
#include <set>

namespace RecallArtwork
{
namespace
{
// Every source except 9K uses this picture size; drawControlOutline also takes the fader slot
// length from sectionHeight.
constexpr int sectionWidth = 466, sectionHeight = 1830;
// Knob scales run 300 degrees from here; caps and the pointer point here unturned.
const float scaleStart = juce::degreesToRadians (-150.0f);
// Width and height of the 9K pictures, indexed by section 0..4.
constexpr int nineKSizes[5][2] = { { 345, 1356 }, { 344, 1350 }, { 344, 1350 }, { 349, 1347 }, { 345, 1350 } };

/** The module a picture is drawn from, and its panel colour. */
struct PictureSource
{
    // Name passed to RecallModelData::getNamedResource.
    const char* resource;   // built-in model document
    // ARGB base of the panel gradient and frame; ink is the ARGB used for outlines, captions and
    // the title.
    juce::uint32 panel;
    juce::uint32 ink;
};

// The caches key on the addresses of these objects, so each source has to stay a single object
// that all sets refer to.
const PictureSource source4KG { "SL611GSSL4k_json", 0xff3a3d44, 0xffe8e4d8 };
const PictureSource source6KV { "SL611VSSL6k_json", 0xff2c3a4e, 0xffdfe6ef };
const PictureSource source8KG { "SL611GSSL8k_json", 0xff45403a, 0xffefe6d2 };
const PictureSource source9K  { "SL911JSSL9k_json", 0xff28292d, 0xffd8d8d8 };
const PictureSource source4KS { "SL611SSSL4k_json", 0xff50525a, 0xfff2f2f2 };
const PictureSource source8KS { "SL611SSSL8k_json", 0xff39463f, 0xffe4efe6 };

/** Which drawn picture each of the 40 slots shows: VCA shares 4K G, 6K shares 4K S,
    and 8K S has its own first two sections over 4K S's last three. */
const PictureSource& sourceFor (int set, int section)
{
    // Sets 5 and 6 reach the default, which is 4K S. For set 7, section 1 gives 8K S and section 3
    // gives 4K S.
    switch (set)
    {
        case 0: case 1: return source4KG;
        case 2:         return source6KV;
        case 3:         return source8KG;
        case 4:         return source9K;
        case 7:         return section < 2 ? source8KS : source4KS;
        default:        return source4KS;
    }
}

// Returns a void var when the name isn't found, and drawSection then finds no "strips" array and
// draws only the bare panel.
juce::var builtInModel (const char* resource)
{
    int size = 0;
    if (auto* data = RecallModelData::getNamedResource (resource, size))
        return juce::JSON::parse (juce::String::fromUTF8 (data, size));
    return {};
}

// Indexed by section 0..4 and drawn near the bottom of each section picture.
const char* const sectionTitles[5] = { "ROUTING  INPUT", "DYNAMICS", "EQUALISER", "CUES  GROUP", "MONITOR" };

/** The caption a control's name gives on the panel: its last word before "pot" or "Switch". */
juce::String captionOf (const juce::var& control)
{
    // For example, "Input Gain pot" splits into three words, "pot" is dropped and "GAIN" is
    // returned. At least one word is always kept, so a name of just "pot" gives "POT", and an
    // empty name gives an empty caption.
    auto words = juce::StringArray::fromTokens (control["name"].toString(), " ", {});
    while (words.size() > 1 && (words[words.size() - 1].equalsIgnoreCase ("pot")
                                || words[words.size() - 1].equalsIgnoreCase ("switch")))
        words.remove (words.size() - 1);
    return words.isEmpty() ? juce::String() : words[words.size() - 1].toUpperCase();
}

void drawControlOutline (juce::Graphics& g, const juce::var& control, float sx, float sy, float cell,
                         juce::Colour ink)
{
    const auto type = control["type"].toString();
    // sx and sy scale model coordinates to picture pixels, and cell is the picture width; every
    // size below is a fraction of cell. With cell 466, an LED's m is 7 * 466 / 100 = 32.62.
    const float x = (float) (double) control["x"] * sx;
    const float y = (float) (double) control["y"] * sy;
    // Only a control with both coordinates at or below zero is skipped; one zero coordinate alone
    // is still drawn.
    if (x <= 0.0f && y <= 0.0f)
        return;   // controls at (0, 0) have no place on the panel

    const auto smallFont = juce::Font (cell / 22.0f, juce::Font::bold);
    g.setFont (smallFont);

    // The type tests run in the same order as createRecallObject, so each outline matches the
    // object laid over it. switch_g has to be tested before the general "switch" case, which would
    // otherwise take it.
    if (type == "led")
    {
        const float m = 7.0f * cell / 100.0f;
        g.setColour (juce::Colour (0xff151515));
        // A dark key box sits around the point, with a lamp ring drawn 4m/3 above it.
        g.fillRoundedRectangle (x - m * 0.9f, y - m / 2 + 0.1f * m, m * 1.8f, m * 1.6f, 3.0f);
        g.setColour (ink.withAlpha (0.6f));
        g.drawRoundedRectangle (x - m * 0.9f, y - m / 2 + 0.1f * m, m * 1.8f, m * 1.6f, 3.0f, 1.5f);
        g.drawEllipse (x - m / 2, y - m / 2 - 4 * m / 3, m, m, 1.5f);
        return;
    }
    if (type.equalsIgnoreCase ("PotSwitch"))
        return;   // it sits in its pot's shaft
    if (type.contains ("knob"))
    {
        // d is 7/15 of the cell. knob_big uses radius 0.47d and other knobs 0.42d; with cell 466,
        // d is about 217.5 and a big knob's r about 102.2.
        const float d = 7.0f * cell / 15.0f;
        const float r = (type == "knob_big" ? 0.47f : 0.42f) * d;
        g.setColour (juce::Colour (0xff101010).withAlpha (0.55f));
        g.fillEllipse (x - r, y - r, 2 * r, 2 * r);
        g.setColour (ink);
        // 300 degrees of scale, a tick every 30.
        for (int i = 0; i <= 10; ++i)
        {
            // Angles run clockwise from straight up (x uses sin, y uses minus cos), so i = 0 at
            // -150 degrees sits lower left and i = 10 sits lower right. Ticks at 0, 5 and 10 are
            // longer.
            const float a = juce::degreesToRadians (-150.0f + 30.0f * (float) i);
            const float inner = r * 1.02f, outer = r * (i % 5 == 0 ? 1.16f : 1.10f);
            g.drawLine (x + inner * std::sin (a), y - inner * std::cos (a),
                        x + outer * std::sin (a), y - outer * std::cos (a), 2.0f);
        }
        // The caption strip is as wide as the knob and sits just under its ring.
        g.drawText (captionOf (control), juce::Rectangle<float> (x - r, y + r * 1.12f, 2 * r, cell / 20.0f),
                    juce::Justification::centred, false);
        return;
    }
    if (type == "switch_g")
    {
        // The a by b box gets a 4-pixel margin on each side, and "VCA" is written under it.
        const float a = 15.0f * cell / 100.0f, b = 7.0f * cell / 25.0f;
        g.setColour (juce::Colour (0xff0c0c0c));
        g.fillRect (x - a / 2 - 4, y - b / 2 - 4, a + 8, b + 8);
        g.setColour (ink);
        g.drawRect (x - a / 2 - 4, y - b / 2 - 4, a + 8, b + 8, 2.0f);
        g.drawText ("VCA", juce::Rectangle<float> (x - a, y + b / 2 + 6, 2 * a, cell / 20.0f),
                    juce::Justification::centred, false);
        return;
    }
    if (type.contains ("switch"))
    {
        // The last letter of the type picks the box size; any other letter keeps the square of
        // 7/50 cell.
        const auto letter = type.getLastCharacter();
        float a = 7.0f * cell / 50.0f, b = a;
        if (letter == 'h')      { a = 7.0f * cell / 22.0f; b = cell / 7.0f; }
        else if (letter == 'k') { a = b = cell / 6.0f; }
        else if (letter == 'r') { a = 14.0f * cell / 25.0f; b = cell / 6.0f; }
        else if (letter == 's') { a = b = 7.0f * cell / 25.0f; }
        else if (letter == 'v') { a = 7.0f * cell / 42.0f; b = cell / 3.0f; }
        const auto box = juce::Rectangle<float> (x - a / 2 - 6, y - b / 2 - 6, a + 12, b + 12);
        g.setColour (juce::Colour (0xff111111).withAlpha (0.7f));
        g.fillRoundedRectangle (box, 4.0f);
        g.setColour (ink.withAlpha (0.8f));
        g.drawRoundedRectangle (box, 4.0f, 1.5f);
        return;
    }
    if (type == "fader")
    {
        const float f = 7.0f * cell / 30.0f;
        // The slot is centred on y. Eleven ticks run to its right, and those at 0, 5 and 10 are
        // longer.
        const float slotTop = y - 0.25f * (float) sectionHeight * sy / 1.43f;
        const float slotLength = 0.5f * (float) sectionHeight * sy / 1.43f;
        g.setColour (juce::Colour (0xff050505));
        g.fillRoundedRectangle (x - 5, slotTop, 10, slotLength, 4.0f);
        g.setColour (ink);
        for (int i = 0; i <= 10; ++i)
        {
            const float my = slotTop + slotLength * (float) i / 10.0f;
            g.drawLine (x + f * 0.55f, my, x + f * (i % 5 == 0 ? 0.95f : 0.8f), my, 2.0f);
        }
        return;
    }
    // A spare position with a place on the panel: a blank round button.
    g.setColour (ink.withAlpha (0.35f));
    // Reached by any type not matched above, such as "none".
    g.drawEllipse (x - cell / 20, y - cell / 20, cell / 10, cell / 10, 1.5f);
}

juce::Image drawSection (const PictureSource& source, int section, int width, int height)
{
    // The image isn't cleared on creation, but the gradient fillAll below covers every pixel.
    juce::Image image (juce::Image::ARGB, width, height, false);
    juce::Graphics g (image);
    const auto panel = juce::Colour (source.panel);
    const auto ink = juce::Colour (source.ink);

    g.setGradientFill (juce::ColourGradient (panel.brighter (0.15f), 0.0f, 0.0f,
                                             panel.darker (0.25f), (float) width, (float) height, false));
    g.fillAll();
    g.setColour (panel.darker (0.6f));
    g.drawRect (0, 0, width, height, 6);
    g.setColour (panel.brighter (0.4f));
    g.drawRect (6, 6, width - 12, height - 12, 1);

    // Panel screws at the four corners.
    for (auto [sxp, syp] : { std::pair { 24, 24 }, { width - 24, 24 }, { 24, height - 24 }, { width - 24, height - 24 } })
    {
        g.setColour (juce::Colour (0xffa0a0a0));
        g.fillEllipse ((float) sxp - 8, (float) syp - 8, 16, 16);
        g.setColour (juce::Colour (0xff404040));
        g.drawLine ((float) sxp - 5, (float) syp, (float) sxp + 5, (float) syp, 2.0f);
    }

    g.setColour (ink.withAlpha (0.5f));
    g.setFont (juce::Font ((float) width / 18.0f, juce::Font::bold));
    g.drawText (sectionTitles[section], 0, height - 48, width, 30, juce::Justification::centred, false);

    // The model is parsed here once for each picture drawn, and its "strips" array is indexed by
    // section.
    const auto model = builtInModel (source.resource);
    if (auto* sections = model["strips"].getArray())
    {
        if (juce::isPositiveAndBelow (section, sections->size()))
        {
            const auto& part = sections->getReference (section);
            const float modelW = (float) (double) part["width"], modelH = (float) (double) part["height"];
            // A missing or zero width or height would divide by zero in the scale, so such a
            // section gets no outlines. Otherwise sx is width / modelW; for example, a width of
            // 466 over a model width of 233 gives 2.
            if (modelW > 0 && modelH > 0)
                if (auto* controls = part["controls"].getArray())
                    for (const auto& control : *controls)
                        drawControlOutline (g, control, (float) width / modelW, (float) height / modelH,
                                            (float) width, ink);
        }
    }
    return image;
}

/** Pixels drawn on first use: the section pictures are large, and a page
    only ever shows the sets of the modules its layout names. */
class DeferredPicture : public juce::ImagePixelData
{
public:
    // Reports its ARGB format and w x h size at once, so the image can be placed and sized before
    // anything is drawn.
    DeferredPicture (int w, int h, std::function<juce::Image()> drawPicture)
        : juce::ImagePixelData (juce::Image::ARGB, w, h), draw (std::move (drawPicture)) {}

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        // Every way of reaching the pixels goes through drawn(), so the first paint, bitmap read
        // or clone triggers drawSection.
        return drawn().getPixelData()->createLowLevelContext();
    }
    // The clone copies the drawn pixels, so the copy is no longer deferred.
    Ptr clone() override { return drawn().getPixelData()->clone(); }
    std::unique_ptr<juce::ImageType> createType() const override { return std::make_unique<juce::SoftwareImageType>(); }
    void initialiseBitmapData (juce::Image::BitmapData& data, int x, int y,
                               juce::Image::BitmapData::ReadWriteMode mode) override
    {
        drawn().getPixelData()->initialiseBitmapData (data, x, y, mode);
    }

private:
    const juce::Image& drawn()
    {
        // draw runs only while picture is null, so a draw that returns an image runs once and
        // later calls reuse it.
        if (picture.isNull())
            picture = draw();
        return picture;
    }

    std::function<juce::Image()> draw;
    juce::Image picture;
};

juce::Image makeImage (int w, int h, const std::function<void (juce::Graphics&)>& draw)
{
    // The image is cleared first, so pixels the callback leaves untouched stay transparent.
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}
/** A dark lamp: a filled disc with a rim, inset from a square picture. */
juce::Image rimmedDisc (int size, float inset, juce::Colour fill, juce::Colour rim)
{
    return makeImage (size, size, [=] (juce::Graphics& g)
    {
        // For example, size 15 with inset 1 gives a 13-pixel disc at (1, 1).
        const float d = (float) size - 2 * inset;
        g.setColour (fill);
        g.fillEllipse (inset, inset, d, d);
        g.setColour (rim);
        g.drawEllipse (inset, inset, d, d, 1.0f);
    });
}
} // namespace

juce::Image sectionPicture (int pictureSet, int section)
{
    // A set outside 0..7 or a section outside 0..4 returns a null image before sourceFor or
    // nineKSizes is indexed.
    if (! juce::isPositiveAndBelow (pictureSet, 8) || ! juce::isPositiveAndBelow (section, 5))
        return {};

    // Keyed by source address and section, so sets 0 and 1 at section 2 get the same image.
    // Entries are never removed.
    static std::map<std::pair<const PictureSource*, int>, juce::Image> drawn;
    const auto& source = sourceFor (pictureSet, section);
    auto& image = drawn[{ &source, section }];
    if (image.isNull())
    {
        const bool nineK = &source == &source9K;
        const int w = nineK ? nineKSizes[section][0] : sectionWidth;
        const int h = nineK ? nineKSizes[section][1] : sectionHeight;
        // The lambda captures source by reference, which is one of the namespace-scope constants.
        // Nothing is drawn until the pixels are first used.
        image = juce::Image (new DeferredPicture (w, h, [&source, section, w, h] { return drawSection (source, section, w, h); }));
    }
    return image;
}

int distinctSectionPictureCount()
{
    // The count goes over all 40 slots. Sets 0 and 1 share 5 pictures, sets 2, 3 and 4 add 5 each,
    // sets 5 and 6 share 5 more, and set 7 adds only its two 8K S sections, because its last three
    // are 4K S. That gives 27.
    std::set<std::pair<const PictureSource*, int>> pictures;
    for (int set = 0; set < 8; ++set)
        for (int section = 0; section < 5; ++section)
            pictures.insert ({ &sourceFor (set, section), section });
    return (int) pictures.size();
}

juce::Image faderCap()
{
    // Built on the first call; later calls return the same image.
    static const auto image = makeImage (106, 267, [] (juce::Graphics& g)
    {
        const juce::Rectangle<float> body (4.0f, 2.0f, 98.0f, 263.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5a5a5a), body.getX(), 0.0f,
                                                 juce::Colour (0xff1e1e1e), body.getRight(), 0.0f, false));
        g.fillRoundedRectangle (body, 10.0f);
        g.setColour (juce::Colour (0xff8a8a8a));
        // Nine grip lines sit 26.3 pixels apart, above and below the white line at y = 130.
        for (int i = 1; i < 10; ++i)
            g.drawLine (14.0f, 2.0f + 26.3f * (float) i, 92.0f, 2.0f + 26.3f * (float) i, 2.0f);
        g.setColour (juce::Colours::white);
        g.fillRect (4.0f, 130.0f, 98.0f, 6.0f);   // the reading line
    });
    return image;
}

juce::Image switchState (bool on)
{
    static const auto onImage = makeImage (15, 15, [] (juce::Graphics& g)
    {
        g.setColour (juce::Colour (0xff00f0ff));
        g.fillEllipse (1.0f, 1.0f, 13.0f, 13.0f);
        g.setColour (juce::Colour (0xffc8ffff));
        g.fillEllipse (4.0f, 3.0f, 5.0f, 4.0f);
    });
    static const auto offImage = rimmedDisc (15, 1.0f, juce::Colour (0xff0c3c40), juce::Colour (0xff062224));
    return on ? onImage : offImage;
}

juce::Image wheelArrow (bool up)
{
    // Both arrows use the same 40 x 72 frame, up at the top and down at the bottom, so they can be
    // stretched over the same bounds.
    static const auto upImage = makeImage (40, 72, [] (juce::Graphics& g)
    {
        juce::Path p;
        p.addTriangle (20.0f, 2.0f, 2.0f, 26.0f, 38.0f, 26.0f);
        g.setColour (juce::Colour (0xff20e020));
        g.fillPath (p);
    });
    static const auto downImage = makeImage (40, 72, [] (juce::Graphics& g)
    {
        juce::Path p;
        p.addTriangle (20.0f, 70.0f, 2.0f, 46.0f, 38.0f, 46.0f);
        g.setColour (juce::Colour (0xff20e020));
        g.fillPath (p);
    });
    return up ? upImage : downImage;
}

juce::Image knobCap (const juce::String& colourName)
{
    static const std::map<juce::String, juce::uint32> colours {
        { "black", 0xff1c1c1c }, { "blue", 0xff2f5fc0 }, { "brown", 0xff6b4226 },
        { "gray", 0xff8c8c8c }, { "green", 0xff2e9a46 }, { "orange", 0xffe8791e },
        { "pink", 0xffef7fb0 }, { "red", 0xffc8231e }, { "teal", 0xff1f9a94 },
    };
    static std::map<juce::String, juce::Image> drawn;

    const auto found = colours.find (colourName);
    // An unknown name returns before the drawn map is touched, so only the nine known names are
    // ever cached.
    if (found == colours.end())
        return {};
    auto& image = drawn[colourName];
    if (image.isNull())
    {
        const int size = colourName == "pink" ? 74 : 100;
        const auto colour = juce::Colour (found->second);
        image = makeImage (size, size, [size, colour] (juce::Graphics& g)
        {
            const float s = (float) size;
            g.setGradientFill (juce::ColourGradient (colour.brighter (0.35f), s * 0.3f, s * 0.25f,
                                                     colour.darker (0.4f), s * 0.8f, s * 0.9f, true));
            g.fillEllipse (1.0f, 1.0f, s - 2, s - 2);
            g.setColour (colour.darker (0.7f));
            g.drawEllipse (1.0f, 1.0f, s - 2, s - 2, 1.5f);
            // Unturned, the white index points at the start of the panel's scale.
            juce::Path index;
            index.addRoundedRectangle (s / 2 - s * 0.035f, s * 0.06f, s * 0.07f, s * 0.36f, s * 0.03f);
            g.setColour (juce::Colours::white);
            // The index is drawn pointing up, then turned by scaleStart about the centre, so it
            // lines up with the first tick of drawControlOutline's scale. knobObject then turns
            // the cap by currentAngle - angleOffset.
            g.fillPath (index, juce::AffineTransform::rotation (scaleStart, s / 2, s / 2));
        });
    }
    return image;
}

juce::Image targetPointer()
{
    static const auto image = makeImage (200, 200, [] (juce::Graphics& g)
    {
        juce::Path p;
        p.addTriangle (100.0f, 2.0f, 88.0f, 30.0f, 112.0f, 30.0f);
        p.addRectangle (96.0f, 28.0f, 8.0f, 72.0f);
        g.setColour (juce::Colour (0xff18e018));
        // The tip is drawn at the top with a shaft reaching the centre, then turned by scaleStart
        // like the knob cap's index.
        g.fillPath (p, juce::AffineTransform::rotation (scaleStart, 100.0f, 100.0f));
    });
    return image;
}

juce::Image lamp (bool lit)
{
    static const auto litImage = makeImage (26, 26, [] (juce::Graphics& g)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffc0ffc0), 10.0f, 9.0f,
                                                 juce::Colour (0xff20e020), 22.0f, 22.0f, true));
        g.fillEllipse (2.0f, 2.0f, 22.0f, 22.0f);
    });
    static const auto unlitImage = rimmedDisc (26, 2.0f, juce::Colour (0xff0e3a12), juce::Colour (0xff1f5a24));
    return lit ? litImage : unlitImage;
}

juce::Image key (bool lit)
{
    // Builds the two cached key pictures below, which differ only in colour.
    auto keyCap = [] (juce::Colour fill, juce::Colour rim)
    {
        return makeImage (24, 24, [fill, rim] (juce::Graphics& g)
        {
            g.setColour (fill);
            g.fillRoundedRectangle (1.0f, 1.0f, 22.0f, 22.0f, 3.0f);
            g.setColour (rim);
            g.drawRoundedRectangle (1.0f, 1.0f, 22.0f, 22.0f, 3.0f, 1.0f);
        });
    };
    static const auto litImage = keyCap (juce::Colour (0xffffd0dc), juce::Colour (0xffd090a0));
    static const auto unlitImage = keyCap (juce::Colour (0xff8a8a8a), juce::Colour (0xff5a5a5a));
    return lit ? litImage : unlitImage;
}

juce::Image deleteIcon()
{
    static const auto image = makeImage (64, 64, [] (juce::Graphics& g)
    {
        g.setColour (juce::Colours::white);
        // Handle and lid.
        g.drawRoundedRectangle (24.0f, 4.0f, 16.0f, 9.0f, 3.0f, 4.0f);
        g.fillRoundedRectangle (8.0f, 12.0f, 48.0f, 7.0f, 2.5f);
        // Body, narrowing towards the bottom, with three slots cut out.
        juce::Path body;
        body.startNewSubPath (12.0f, 22.0f);
        body.lineTo (52.0f, 22.0f);
        body.lineTo (48.5f, 58.0f);
        body.quadraticTo (48.0f, 61.0f, 45.0f, 61.0f);
        body.lineTo (19.0f, 61.0f);
        body.quadraticTo (16.0f, 61.0f, 15.5f, 58.0f);
        body.closeSubPath();
        for (float x : { 21.0f, 30.0f, 39.0f })
            body.addRoundedRectangle (x, 28.0f, 4.0f, 27.0f, 2.0f);
        // Even-odd filling makes the three slot rectangles inside the body into holes.
        body.setUsingNonZeroWinding (false);
        g.fillPath (body);
    });
    return image;
}
}
