/*
 * Parses a markup document and keeps its elements in one flat list, each with its parent, its
 * children and the line and column it came from. Names and values come from the parser, places
 * from ScanTags, a second pass over the accepted text; Add pairs the two by position. PlaceOf
 * turns offsets into lines and columns and relies on the line starts that Load gathers before it
 * parses.
 */
#include "tools/clientkit/MarkupFile.h"

#include <algorithm>
#include <cwctype>

namespace clientkit {

namespace {

bool IsBlank(wchar_t c)
{
    return c >= 1 && c <= 32;
}

bool IsNameCharacter(wchar_t c)
{
    return c == L'_' || c == L':' || std::iswalnum(c);
}

size_t SkipBlanks(const std::wstring& text, size_t at)
{
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at;
}

} // namespace

const MarkupAttribute* MarkupElement::Find(const std::wstring& attribute) const
{
    for (const MarkupAttribute& candidate : attributes) {
        if (candidate.name == attribute) return &candidate;
    }
    return nullptr;
}

bool MarkupFile::Load(const std::vector<unsigned char>& bytes)
{
    m_elements.clear();
    m_error.clear();
    m_errorPlace = Place();
    // A UTF-8 byte order mark is left out of m_text; otherwise it would shift every column of the
    // first line by one.
    size_t skip = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
    m_text.clear();
    if (bytes.size() > skip) {
        const char* utf8 = reinterpret_cast<const char*>(bytes.data() + skip);
        const int length = static_cast<int>(bytes.size() - skip);
        const int chars = ::MultiByteToWideChar(CP_UTF8, 0, utf8, length, nullptr, 0);
        if (chars > 0) {
            m_text.resize(static_cast<size_t>(chars));
            ::MultiByteToWideChar(CP_UTF8, 0, utf8, length, &m_text[0], chars);
        }
    }
    // The first line starts at 0 even in an empty text, so PlaceOf finds a line for any offset.
    m_lineStarts.assign(1, 0);
    for (size_t i = 0; i < m_text.size(); ++i) {
        if (m_text[i] == L'\n') m_lineStarts.push_back(i + 1);
    }

    Veneer::CMarkup markup;
    if (!markup.LoadFromMem(bytes.data(), static_cast<unsigned long>(bytes.size()))) {
        wchar_t message[128] = L"";
        markup.GetLastErrorMessage(message, 128);
        m_error = message;
        // Only an offset of zero or more is turned into a place; otherwise the error keeps the
        // default Place.
        if (markup.GetLastErrorOffset() >= 0) m_errorPlace = PlaceOf(static_cast<size_t>(markup.GetLastErrorOffset()));
        return false;
    }
    const std::vector<Tag> tags = ScanTags();
    // Depth first without recursion: nesting is bounded by memory, as in the
    // parser.
    Veneer::CMarkupNode node = markup.GetRoot();
    int parent = -1;
    while (node.IsValid()) {
        int current = Add(node, parent, tags);
        const Veneer::CMarkupNode child = node.GetChild();
        if (child.IsValid()) {
            parent = current;
            node = child;
            continue;
        }
        // Climbs until the element or an ancestor has a sibling. With root 0 holding A 1 and B,
        // and A holding C 2: C has no sibling, so current goes back to 1, B is found there, and
        // parent becomes 0 before B is added as 3.
        for (;;) {
            const Veneer::CMarkupNode sibling = node.GetSibling();
            parent = m_elements[static_cast<size_t>(current)].parent;
            if (sibling.IsValid()) {
                node = sibling;
                break;
            }
            if (parent < 0) {
                node = Veneer::CMarkupNode();
                break;
            }
            current = parent;
            node = node.GetParent();
        }
    }
    return true;
}

// The start tags in document order, found the way the parser finds them;
// only ever run on text the parser has accepted.
std::vector<MarkupFile::Tag> MarkupFile::ScanTags() const
{
    std::vector<Tag> tags;
    size_t at = 0;
    while ((at = m_text.find(L'<', at)) != std::wstring::npos) {
        const size_t open = at;
        at = SkipBlanks(m_text, at + 1);
        if (at >= m_text.size()) break;
        if (m_text[at] == L'/') {
            at = m_text.find(L'>', at);
            continue;
        }
        if (m_text[at] == L'!' || m_text[at] == L'?') {
            const size_t end = m_text.find(m_text[at] == L'!' ? L"->" : L"?>", at);
            // Steps over both closing characters; an unclosed one ends the scan.
            at = end == std::wstring::npos ? m_text.size() : end + 2;
            continue;
        }
        Tag tag;
        tag.start = open;
        while (at < m_text.size() && IsNameCharacter(m_text[at])) ++at;
        for (;;) {
            at = SkipBlanks(m_text, at);
            if (at >= m_text.size() || m_text[at] == L'>' || m_text[at] == L'/') break;
            const size_t name = at;
            while (at < m_text.size() && IsNameCharacter(m_text[at])) ++at;
            at = SkipBlanks(m_text, at);
            if (at >= m_text.size() || m_text[at] != L'=') break;
            at = SkipBlanks(m_text, at + 1);
            if (at >= m_text.size() || m_text[at] != L'"') break;
            // The pair holds where the name starts and where the value starts, just after the
            // quote.
            tag.attributes.emplace_back(name, at + 1);
            at = m_text.find(L'"', at + 1);
            if (at == std::wstring::npos) break;
            ++at;
        }
        tags.push_back(std::move(tag));
        if (at == std::wstring::npos) break;
    }
    return tags;
}

Place MarkupFile::PlaceOf(size_t offset) const
{
    const auto next = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
    const size_t line = static_cast<size_t>(next - m_lineStarts.begin());
    return Place{static_cast<int>(line), static_cast<int>(offset - m_lineStarts[line - 1] + 1)};
}

int MarkupFile::Add(const Veneer::CMarkupNode& node, int parent, const std::vector<Tag>& tags)
{
    const int index = static_cast<int>(m_elements.size());
    // The element about to be added is paired with the start tag of the same index, so Load has to
    // add elements in document order. Without a matching tag the place keeps its default.
    const Tag* tag = static_cast<size_t>(index) < tags.size() ? &tags[static_cast<size_t>(index)] : nullptr;
    MarkupElement element;
    element.name = node.GetName();
    element.parent = parent;
    if (tag) element.place = PlaceOf(tag->start);
    for (int i = 0; i < node.GetAttributeCount(); ++i) {
        MarkupAttribute attribute;
        attribute.name = node.GetAttributeName(i);
        attribute.value = node.GetAttributeValue(i);
        if (tag && static_cast<size_t>(i) < tag->attributes.size()) {
            attribute.namePlace = PlaceOf(tag->attributes[static_cast<size_t>(i)].first);
            attribute.valuePlace = PlaceOf(tag->attributes[static_cast<size_t>(i)].second);
        }
        element.attributes.push_back(std::move(attribute));
    }
    m_elements.push_back(std::move(element));
    // An index stays valid when the list grows, where a pointer might not.
    if (parent >= 0) m_elements[static_cast<size_t>(parent)].children.push_back(index);
    return index;
}

} // namespace clientkit
