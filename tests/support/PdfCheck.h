/*
 * Checks a PDF's structure and returns a gtest result naming the first check that failed. It reads
 * the whole file, follows startxref to the cross-reference table, and checks that every in-use
 * entry's offset starts the matching "N 0 obj" header. It then requires a catalog and a page.
 */
#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace testsupport
{
/** A structural check of a PDF: header, end marker, and a cross-reference
    table whose offsets point at the objects it names. */
inline ::testing::AssertionResult isWellFormedPdf (const juce::File& file)
{
    juce::MemoryBlock data;
    if (! file.loadFileAsData (data))
        return ::testing::AssertionFailure() << "unreadable";
    const std::string bytes (static_cast<const char*> (data.getData()), data.getSize());
    if (bytes.rfind ("%PDF-1.", 0) != 0)
        return ::testing::AssertionFailure() << "no PDF header";
    const auto eof = bytes.rfind ("%%EOF");
    // The marker must begin within the last 8 bytes: in a 1000-byte file, a marker at 993 passes
    // and one at 991 fails.
    if (eof == std::string::npos || bytes.size() - eof > 8)
        return ::testing::AssertionFailure() << "no end marker";
    const auto sx = bytes.rfind ("startxref");
    if (sx == std::string::npos)
        return ::testing::AssertionFailure() << "no startxref";
    // Skips the 9 letters of "startxref"; strtoul passes over the whitespace before the number.
    const auto xref = (size_t) std::strtoul (bytes.c_str() + sx + 9, nullptr, 10);
    if (xref >= bytes.size() || bytes.compare (xref, 4, "xref") != 0)
        return ::testing::AssertionFailure() << "startxref does not point at the table";

    std::istringstream table (bytes.substr (xref + 4));
    int first = 0, count = 0;
    // The subsection header gives the first object number and the entry count, so "0 6" covers
    // objects 0 to 5.
    table >> first >> count;
    if (count < 4)
        return ::testing::AssertionFailure() << "too few objects";
    for (int i = 0; i < count; ++i)
    {
        std::string offset, generation, kind;
        table >> offset >> generation >> kind;
        // Free entries ("f") are skipped; in-use ones are matched against a header that assumes
        // generation 0.
        if (kind == "n")
        {
            const auto at = (size_t) std::strtoul (offset.c_str(), nullptr, 10);
            const auto header = std::to_string (first + i) + " 0 obj";
            if (at >= bytes.size() || bytes.compare (at, header.size(), header) != 0)
                return ::testing::AssertionFailure() << "object " << first + i << " is not where the table says";
        }
    }
    // The space after "/Page" keeps "/Type /Pages" from counting as a page.
    if (bytes.find ("/Type /Catalog") == std::string::npos || bytes.find ("/Type /Page ") == std::string::npos)
        return ::testing::AssertionFailure() << "no catalog or page";
    return ::testing::AssertionSuccess();
}
} // namespace testsupport
