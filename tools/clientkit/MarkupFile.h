#pragma once
// A markup document (a skin document or the settings document) read by the
// toolkit's own parser, with the line and column of every element and
// attribute, so that a problem can be shown where the publisher wrote it.
#include "tools/clientkit/Problems.h"
#include "ui/resource/Markup.h"

#include <string>
#include <vector>

namespace clientkit {

struct MarkupAttribute
{
    std::wstring name;
    std::wstring value; // as the parser gives it: entities decoded
    Place namePlace;
    Place valuePlace; // of the first character after the opening quote
};

struct MarkupElement
{
    std::wstring name;
    Place place;     // of the "<"
    int parent = -1; // index in MarkupFile::Elements(), -1 for a top-level element
    std::vector<int> children;
    std::vector<MarkupAttribute> attributes; // in document order, as many as the parser maps

    const MarkupAttribute* Find(const std::wstring& attribute) const; // the first of that name
};

class MarkupFile
{
public:
    // Parses UTF-8 bytes (an initial byte-order mark allowed) as the client
    // does. False when they do not parse; then ErrorMessage and ErrorPlace
    // say why and where.
    bool Load(const std::vector<unsigned char>& bytes);

    const std::wstring& ErrorMessage() const { return m_error; }
    Place ErrorPlace() const { return m_errorPlace; }

    // Every element in document order; the document's root is element 0,
    // later top-level elements follow their predecessor's subtree.
    const std::vector<MarkupElement>& Elements() const { return m_elements; }

private:
    struct Tag
    {
        size_t start = 0;
        std::vector<std::pair<size_t, size_t>> attributes; // name and value offsets
    };

    std::vector<Tag> ScanTags() const;
    Place PlaceOf(size_t offset) const;
    int Add(const Veneer::CMarkupNode& node, int parent, const std::vector<Tag>& tags);

    std::wstring m_text; // the decoded text, as the parser saw it
    std::vector<size_t> m_lineStarts;
    std::vector<MarkupElement> m_elements;
    std::wstring m_error;
    Place m_errorPlace;
};

} // namespace clientkit
