/*
 * Turns checked text into a juce::XmlElement tree. parse first rejects input that is oversize,
 * empty or not valid UTF-8. A TreeBuilder, registered as expat's user data, then turns start, end
 * and text events into elements, keeping a stack of open elements and a buffer of pending text. A
 * refusal recorded by the builder stops the parser and is reported ahead of expat's own error.
 * doubleAttribute screens an attribute's text before converting it.
 */
#include "common/SafeXml.h"
#include "common/TextBounds.h"

#include <expat.h>
#include <string>
#include <vector>

namespace SafeXml
{
namespace
{
// Lives for one parse only. root owns the whole tree, while open holds non-owning pointers from
// the root down to the innermost unclosed element.
class TreeBuilder
{
public:
    TreeBuilder (XML_Parser p, int depthLimit) : parser (p), maxDepth (depthLimit)
    {
        XML_SetUserData (parser, this);
        XML_SetElementHandler (parser, &TreeBuilder::onStart, &TreeBuilder::onEnd);
        XML_SetCharacterDataHandler (parser, &TreeBuilder::onText);
        XML_SetStartDoctypeDeclHandler (parser, &TreeBuilder::onDoctype);
        XML_SetEntityDeclHandler (parser, &TreeBuilder::onEntity);
    }

    std::unique_ptr<juce::XmlElement> root;
    juce::String refusal;

private:
    void stop (const juce::String& why)
    {
        // Only the first reason is kept, so later stops cannot overwrite it.
        if (refusal.isEmpty())
            refusal = why;
        XML_StopParser (parser, XML_FALSE);
    }

    void flushText()
    {
        if (open.empty() || text.empty())
        {
            text.clear();
            return;
        }

        // Expat may split one run of character data over several callbacks. The pieces collect in
        // text and become one text element only here, when a child starts or the element ends. A
        // run made only of spaces, tabs and line ends, such as indentation, is dropped.
        if (text.find_first_not_of (" \t\r\n") != std::string::npos)
            open.back()->addChildElement (juce::XmlElement::createTextElement (
                juce::String::fromUTF8 (text.data(), (int) text.size())));
        text.clear();
    }

    void start (const XML_Char* name, const XML_Char** attributes)
    {
        // Depth counts open elements. With maxDepth 64 the 64th nested element still opens, and
        // the 65th stops the parse.
        if ((int) open.size() >= maxDepth)
            return stop ("nested deeper than " + juce::String (maxDepth) + " elements");

        // Text before this child belongs to the parent, so flushing it first keeps text and
        // children in document order.
        flushText();
        auto element = std::make_unique<juce::XmlElement> (juce::String::fromUTF8 (name));

        // Expat passes attributes as a null-terminated array of name and value pairs.
        for (auto** a = attributes; a[0] != nullptr && a[1] != nullptr; a += 2)
            element->setAttribute (juce::Identifier (juce::String::fromUTF8 (a[0])), juce::String::fromUTF8 (a[1]));

        auto* raw = element.get();
        // The first element becomes root. Each later element is handed to its parent, which owns
        // it from then on, so raw stays valid.
        if (open.empty())
            root = std::move (element);
        else
            open.back()->addChildElement (element.release());
        open.push_back (raw);
    }

    void end()
    {
        flushText();
        if (! open.empty())
            open.pop_back();
    }

    static void XMLCALL onStart (void* self, const XML_Char* name, const XML_Char** attributes)
    {
        static_cast<TreeBuilder*> (self)->start (name, attributes);
    }

    static void XMLCALL onEnd (void* self, const XML_Char*)
    {
        static_cast<TreeBuilder*> (self)->end();
    }

    static void XMLCALL onText (void* self, const XML_Char* s, int length)
    {
        auto& b = *static_cast<TreeBuilder*> (self);
        if (! b.open.empty())
            b.text.append (s, (size_t) length);
    }

    // Refusing every doctype means no entity can ever be defined or expanded.
    static void XMLCALL onDoctype (void* self, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        static_cast<TreeBuilder*> (self)->stop ("document type declarations are not accepted");
    }

    static void XMLCALL onEntity (void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                  const XML_Char*, const XML_Char*, const XML_Char*)
    {
        static_cast<TreeBuilder*> (self)->stop ("entity declarations are not accepted");
    }

    XML_Parser parser;
    const int maxDepth;
    std::vector<juce::XmlElement*> open;
    std::string text;
};

Result failed (const juce::String& why)
{
    return { nullptr, why };
}
} // namespace

Result parse (const char* data, size_t size, size_t maxBytes, int maxDepth)
{
    if (size > maxBytes)
        return failed ("larger than " + juce::String ((juce::int64) maxBytes) + " bytes");
    if (size == 0)
        return failed ("empty");
    if (! TextBounds::isValidUtf8 (data, size))
        return failed ("not valid UTF-8");

    // The declared encoding is overridden: every file the programs read is UTF-8.
    const auto parser = XML_ParserCreate ("UTF-8");
    if (parser == nullptr)
        return failed ("no memory for the XML parser");

    TreeBuilder builder (parser, maxDepth);
    const auto status = XML_Parse (parser, data, (int) size, XML_TRUE);

    Result result;
    if (status != XML_STATUS_OK || builder.root == nullptr)
    {
        const auto where = " (line " + juce::String ((juce::int64) XML_GetCurrentLineNumber (parser))
                           + ", column " + juce::String ((juce::int64) XML_GetCurrentColumnNumber (parser)) + ")";
        result.error = (builder.refusal.isNotEmpty() ? builder.refusal
                        : status != XML_STATUS_OK ? juce::String (XML_ErrorString (XML_GetErrorCode (parser)))
                                                  : juce::String ("no root element"))
                       + where;
    }
    else
    {
        result.root = std::move (builder.root);
    }

    XML_ParserFree (parser);
    return result;
}

Result parse (const juce::String& text, size_t maxBytes, int maxDepth)
{
    return parse (text.toRawUTF8(), text.getNumBytesAsUTF8(), maxBytes, maxDepth);
}

Result parseFile (const juce::File& file, size_t maxBytes, int maxDepth)
{
    juce::String why;
    // readFile applies the same byte limit while reading, so an oversize file is refused before it
    // is loaded whole.
    const auto bytes = TextBounds::readFile (file, (juce::int64) maxBytes, &why);
    if (! bytes.has_value())
        return failed (why);
    return parse (static_cast<const char*> (bytes->getData()), bytes->getSize(), maxBytes, maxDepth);
}

double doubleAttribute (const juce::XmlElement& element, const juce::String& name, double fallback)
{
    if (! element.hasAttribute (name))
        return fallback;

    const auto text = element.getStringAttribute (name).trim();
    if (text.isEmpty() || text.length() > 32)
        return fallback;

    // [+-] digits [. digits] [e [+-] at most three digits]
    auto p = text.getCharPointer();
    if (*p == '+' || *p == '-')
        ++p;

    int digits = 0;
    while (p.isDigit()) { ++p; ++digits; }
    if (*p == '.')
    {
        ++p;
        while (p.isDigit()) { ++p; ++digits; }
    }
    // A lone sign, a lone point or ".e5" has no digits and gives the fallback; ".5" and "5." pass.
    if (digits == 0)
        return fallback;

    if (*p == 'e' || *p == 'E')
    {
        ++p;
        if (*p == '+' || *p == '-')
            ++p;
        int exponentDigits = 0;
        while (p.isDigit()) { ++p; ++exponentDigits; }
        // An exponent needs one to three digits: "2e3" passes, while "2e" and "1e1000" give the
        // fallback.
        if (exponentDigits == 0 || exponentDigits > 3)
            return fallback;
    }

    // Any text left over, such as "12px" or "1e5x", gives the fallback.
    return p.isEmpty() ? text.getDoubleValue() : fallback;
}
} // namespace SafeXml
