#include "ui/resource/Markup.h"

#include "ui/resource/ResourceLocation.h"
#include "ui/resource/TextScan.h"
#include "ui/resource/Utf8Decoder.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <memory>

namespace Veneer {

namespace {

bool IsWhitespace(wchar_t ch)
{
    return ch > 0 && ch <= L' ';
}

// Almost every character of a skin is ASCII: those are classified from a
// table, as the runtime classifies them, and only the rest by the runtime.
struct AsciiIdentifiers
{
    bool is[128] = {};
};

constexpr AsciiIdentifiers MakeAsciiIdentifiers()
{
    AsciiIdentifiers table;
    for (int ch = 0; ch < 128; ++ch)
        table.is[ch] =
            (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_' || ch == ':';
    return table;
}

constexpr AsciiIdentifiers kAsciiIdentifiers = MakeAsciiIdentifiers();

bool IsIdentifierChar(wchar_t ch)
{
    return ch < 128 ? kAsciiIdentifiers.is[ch] : std::iswalnum(ch) != 0;
}

// One character on, as CharNextW steps: it takes the combining marks after a
// character along with it. No combining mark lies below U+0300, so a
// character followed by one of those needs no call.
wchar_t* NextChar(wchar_t* text)
{
    return text[0] != L'\0' && text[1] < 0x300 ? text + 1 : ::CharNextW(text);
}

const wchar_t* NextChar(const wchar_t* text)
{
    return NextChar(const_cast<wchar_t*>(text));
}

wchar_t* SkipWhitespace(wchar_t* text)
{
    while (IsWhitespace(*text)) text = NextChar(text);
    return text;
}

// Always inlined: in the attribute loop the search's constants are then set
// up once per tag, not once per name.
__attribute__((always_inline)) inline wchar_t* SkipIdentifier(wchar_t* text)
{
    // An ASCII run is crossed in one search: each of its units is one step.
    // Where a unit that is not ASCII follows, the steps go on one by one
    // from the run's last character, whose step may take marks along.
    wchar_t* end = SkipAsciiIdentifier(text);
    if (*end < 128) return end;
    if (end > text) text = end - 1;
    while (IsIdentifierChar(*text)) text = NextChar(text);
    return text;
}

// The step is taken before the write: CharNextW does not move past a
// terminator.
wchar_t* Overwrite(wchar_t* text, wchar_t replacement)
{
    wchar_t* next = NextChar(text);
    *text = replacement;
    return next;
}

// Where decoding a value that ends at end has something to do: the end, an
// entity, or a space that begins a run to collapse. Most values hold none of
// these, and are their own decoding up to there.
wchar_t* FindDecodingStop(wchar_t* text, wchar_t end, bool preserveWhitespace)
{
    return FindFirstOf(text, end, L'&', preserveWhitespace ? end : L' ');
}

// "<!" sections end at "->", "<?" sections at "?>"; an unclosed one takes
// the rest of the text.
wchar_t* SkipSection(wchar_t* text)
{
    const wchar_t before = *text == L'!' ? L'-' : L'?';
    for (wchar_t* close = text;;) {
        close = FindFirstOf(close + 1, L'>', L'>', L'>');
        if (*close == L'\0') return close;
        if (close[-1] == before) return close + 1;
    }
}

// Attribute mapping reads text the parse has already rewritten, so every
// step is bounded by the element's value offset as well as by terminators.
const wchar_t* SkipWhitespace(const wchar_t* text, const wchar_t* limit)
{
    while (text < limit && IsWhitespace(*text)) text = NextChar(text);
    return text;
}

const wchar_t* SkipString(const wchar_t* text, const wchar_t* limit)
{
    while (text < limit && *text) ++text;
    return text;
}

void CopyTruncated(wchar_t* buffer, unsigned long count, const wchar_t* text)
{
    if (!buffer || count == 0) return;
    unsigned long i = 0;
    for (; i + 1 < count && text[i]; ++i) buffer[i] = text[i];
    buffer[i] = L'\0';
}

const wchar_t kEmpty[] = L"";

// The failure messages of a document read from the resource location.
const wchar_t* ReadFailureMessage(ResourceReadFailure failure)
{
    switch (failure) {
    case ResourceReadFailure::None:
        return nullptr;
    case ResourceReadFailure::CannotOpenFile:
        return L"Error opening file";
    case ResourceReadFailure::CannotOpenArchive:
        return L"Error opening zip file";
    case ResourceReadFailure::NotInArchive:
        return L"Could not find ziped file";
    case ResourceReadFailure::Empty:
        return L"File is empty";
    case ResourceReadFailure::TooLarge:
        return L"File too large";
    case ResourceReadFailure::CannotRead:
        return L"Could not read file";
    case ResourceReadFailure::CannotInflate:
        return L"Could not unzip file";
    case ResourceReadFailure::OutOfMemory:
        return L"Out of memory";
    }
    return L"Could not read file";
}

} // namespace

// ---------------------------------------------------------------------------
// CMarkupNode

CMarkupNode::CMarkupNode()
    : CMarkupNode(nullptr, 0)
{}

CMarkupNode::CMarkupNode(const CMarkup* owner, unsigned position)
    : m_pOwner(owner),
      m_iPos(position),
      m_nAttributes(0),
      m_aAttributes()
{}

bool CMarkupNode::IsValid() const
{
    return m_pOwner != nullptr;
}

CMarkupNode CMarkupNode::GetParent() const
{
    if (!m_pOwner) return CMarkupNode();
    unsigned parent = m_pOwner->m_pElements[m_iPos].parent;
    return parent ? CMarkupNode(m_pOwner, parent) : CMarkupNode();
}

CMarkupNode CMarkupNode::GetSibling() const
{
    if (!m_pOwner) return CMarkupNode();
    unsigned next = m_pOwner->m_pElements[m_iPos].next;
    return next ? CMarkupNode(m_pOwner, next) : CMarkupNode();
}

CMarkupNode CMarkupNode::GetChild() const
{
    if (!m_pOwner) return CMarkupNode();
    unsigned child = m_pOwner->m_pElements[m_iPos].child;
    return child ? CMarkupNode(m_pOwner, child) : CMarkupNode();
}

CMarkupNode CMarkupNode::GetChild(const wchar_t* name) const
{
    if (!m_pOwner || !name) return CMarkupNode();
    const CMarkup::tagXMLELEMENT* elements = m_pOwner->m_pElements;
    for (unsigned child = elements[m_iPos].child; child; child = elements[child].next) {
        if (std::wcscmp(m_pOwner->m_pstrXML + elements[child].start, name) == 0) return CMarkupNode(m_pOwner, child);
    }
    return CMarkupNode();
}

bool CMarkupNode::HasSiblings() const
{
    return m_pOwner && m_pOwner->m_pElements[m_iPos].next != 0;
}

bool CMarkupNode::HasChildren() const
{
    return m_pOwner && m_pOwner->m_pElements[m_iPos].child != 0;
}

const wchar_t* CMarkupNode::GetName() const
{
    return m_pOwner ? m_pOwner->m_pstrXML + m_pOwner->m_pElements[m_iPos].start : nullptr;
}

const wchar_t* CMarkupNode::GetValue() const
{
    return m_pOwner ? m_pOwner->m_pstrXML + m_pOwner->m_pElements[m_iPos].data : nullptr;
}

bool CMarkupNode::HasAttributes() const
{
    return GetAttributeCount() > 0;
}

bool CMarkupNode::HasAttribute(const wchar_t* name) const
{
    return FindAttribute(name) >= 0;
}

int CMarkupNode::GetAttributeCount() const
{
    if (!m_pOwner) return 0;
    _MapAttributes();
    return m_nAttributes;
}

const wchar_t* CMarkupNode::GetAttributeName(int index) const
{
    if (!m_pOwner) return nullptr;
    if (index < 0 || index >= GetAttributeCount()) return kEmpty;
    return m_pOwner->m_pstrXML + m_aAttributes[index].name;
}

const wchar_t* CMarkupNode::GetAttributeValue(int index) const
{
    if (!m_pOwner) return nullptr;
    if (index < 0 || index >= GetAttributeCount()) return kEmpty;
    return m_pOwner->m_pstrXML + m_aAttributes[index].value;
}

const wchar_t* CMarkupNode::GetAttributeValue(const wchar_t* name) const
{
    if (!m_pOwner) return nullptr;
    int index = FindAttribute(name);
    return index >= 0 ? m_pOwner->m_pstrXML + m_aAttributes[index].value : kEmpty;
}

bool CMarkupNode::GetAttributeValue(int index, wchar_t* buffer, unsigned long count) const
{
    if (!m_pOwner || index < 0 || index >= GetAttributeCount()) return false;
    CopyTruncated(buffer, count, m_pOwner->m_pstrXML + m_aAttributes[index].value);
    return true;
}

bool CMarkupNode::GetAttributeValue(const wchar_t* name, wchar_t* buffer, unsigned long count) const
{
    return GetAttributeValue(FindAttribute(name), buffer, count);
}

int CMarkupNode::FindAttribute(const wchar_t* name) const
{
    if (!m_pOwner || !name) return -1;
    _MapAttributes();
    for (int i = 0; i < m_nAttributes; ++i) {
        if (std::wcscmp(m_pOwner->m_pstrXML + m_aAttributes[i].name, name) == 0) return i;
    }
    return -1;
}

// After the parse an attribute reads: name, terminator, spaces, quote, value,
// terminator, and padding spaces; all of them lie between the element's
// name and its value offset.
void CMarkupNode::_MapAttributes() const
{
    if (m_nAttributes > 0) return;
    const wchar_t* text = m_pOwner->m_pstrXML;
    const CMarkup::tagXMLELEMENT& element = m_pOwner->m_pElements[m_iPos];
    const wchar_t* limit = text + element.data;
    const wchar_t* pos = text + element.start;
    pos += std::wcslen(pos) + 1;
    while (pos < limit && m_nAttributes < MAX_XML_ATTRIBUTES) {
        pos = SkipWhitespace(pos, limit);
        const wchar_t* name = pos;
        pos = SkipString(pos, limit);
        if (pos >= limit) return;
        pos = SkipWhitespace(pos + 1, limit);
        if (pos >= limit || *pos != L'"') return;
        ++pos;
        m_aAttributes[m_nAttributes].name = static_cast<unsigned>(name - text);
        m_aAttributes[m_nAttributes].value = static_cast<unsigned>(pos - text);
        ++m_nAttributes;
        pos = SkipString(pos, limit) + 1;
    }
}

// ---------------------------------------------------------------------------
// CMarkup

CMarkup::CMarkup(const wchar_t* xml)
    : m_pTextBlock(nullptr),
      m_pstrXML(nullptr),
      m_nTextLength(0),
      m_pElements(nullptr),
      m_nElements(0),
      m_nReservedElements(0),
      m_szErrorMsg(),
      m_szErrorXML(),
      m_nErrorOffset(-1),
      m_bPreserveWhitespace(true)
{
    if (xml) Load(xml);
}

CMarkup::~CMarkup()
{
    Release();
}

bool CMarkup::Load(const wchar_t* xml)
{
    Release();
    if (!xml) xml = kEmpty;
    size_t length = std::wcslen(xml);
    if (!AllocateText(length)) return false;
    std::wmemcpy(m_pstrXML, xml, length);
    return ParseOrRelease();
}

bool CMarkup::LoadFromMem(const unsigned char* bytes, unsigned long size, int encoding)
{
    Release();
    if (!bytes) size = 0;
    bool decoded;
    switch (encoding) {
    case MARKUP_ENCODING_UTF8:
        if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
            bytes += 3;
            size -= 3;
        }
        decoded = DecodeMultiByte(CP_UTF8, bytes, size);
        break;
    case MARKUP_ENCODING_ANSI:
        decoded = DecodeMultiByte(CP_ACP, bytes, size);
        break;
    default:
        decoded = DecodeUtf16(bytes, size);
        break;
    }
    if (!decoded) {
        Release();
        return false;
    }
    return ParseOrRelease();
}

bool CMarkup::LoadFromFile(const wchar_t* name, int encoding)
{
    Release();
    std::vector<unsigned char> bytes;
    if (const wchar_t* error = ReadFailureMessage(CResourceLocation::Process().Read(name, bytes, MAX_FILE_SIZE)))
        return _Failed(error);
    return LoadFromMem(bytes.data(), static_cast<unsigned long>(bytes.size()), encoding);
}

void CMarkup::Release()
{
    if (m_pElements != m_pTextBlock) std::free(m_pElements);
    std::free(m_pTextBlock);
    m_pTextBlock = nullptr;
    m_pstrXML = nullptr;
    m_nTextLength = 0;
    m_pElements = nullptr;
    m_nElements = 0;
    m_nReservedElements = 0;
}

bool CMarkup::IsValid() const
{
    return m_pElements != nullptr;
}

void CMarkup::SetPreserveWhitespace(bool preserve)
{
    m_bPreserveWhitespace = preserve;
}

void CMarkup::GetLastErrorMessage(wchar_t* buffer, unsigned long count) const
{
    CopyTruncated(buffer, count, m_szErrorMsg);
}

void CMarkup::GetLastErrorLocation(wchar_t* buffer, unsigned long count) const
{
    CopyTruncated(buffer, count, m_szErrorXML);
}

long CMarkup::GetLastErrorOffset() const
{
    return m_nErrorOffset;
}

CMarkupNode CMarkup::GetRoot() const
{
    return m_nElements > 1 ? CMarkupNode(this, 1) : CMarkupNode();
}

bool CMarkup::AllocateText(size_t length)
{
    // Elements and attributes keep 32-bit offsets into the text.
    const size_t maxUnits = (SIZE_MAX - sizeof(tagXMLELEMENT) * FIRST_ELEMENTS) / sizeof(wchar_t);
    const size_t maxLength = (maxUnits < UINT_MAX ? maxUnits : UINT_MAX) - 1;
    if (length > maxLength) return _Failed(L"File too large");
    if (!ResizeTextBlock(length)) return _Failed(L"Out of memory");
    m_pstrXML[length] = L'\0';
    m_nTextLength = static_cast<unsigned>(length);
    return true;
}

// Gives the text block room for length characters and the terminator,
// keeping what it holds; false, with the block as it was, when that fails.
bool CMarkup::ResizeTextBlock(size_t length)
{
    const size_t size = sizeof(tagXMLELEMENT) * FIRST_ELEMENTS + (length + 1) * sizeof(wchar_t);
    void* block = std::realloc(m_pTextBlock, size);
    if (!block) return false;
    if (m_pElements && m_pElements == m_pTextBlock) m_pElements = static_cast<tagXMLELEMENT*>(block);
    m_pTextBlock = static_cast<tagXMLELEMENT*>(block);
    m_pstrXML = reinterpret_cast<wchar_t*>(m_pTextBlock + FIRST_ELEMENTS);
    return true;
}

// One conversion, straight into the buffer the parse keeps: a UTF-16 text
// never has more units than its multi-byte form has bytes, so a buffer of
// that many characters always holds it, and its unused end is given back.
bool CMarkup::DecodeMultiByte(UINT codePage, const unsigned char* bytes, unsigned long size)
{
    if (size > INT_MAX) return _Failed(L"File too large");
    if (size == 0) return AllocateText(0);
    if (!AllocateText(size)) return false;
    size_t length = 0;
    if (codePage == CP_UTF8) {
        if (!DecodeUtf8(bytes, size, m_pstrXML, length)) length = 0;
    } else {
        const int converted = ::MultiByteToWideChar(codePage, 0, reinterpret_cast<const char*>(bytes),
                                                    static_cast<int>(size), m_pstrXML, static_cast<int>(size));
        length = converted > 0 ? static_cast<size_t>(converted) : 0;
    }
    if (length == 0) return _Failed(L"Could not decode text");
    m_pstrXML[length] = L'\0';
    m_nTextLength = static_cast<unsigned>(length);
    if (length < size / 2) ResizeTextBlock(length);
    return true;
}

// The caller's block may be read-only and need not be aligned for wchar_t:
// the units are copied out first and swapped, when big-endian, in the copy.
bool CMarkup::DecodeUtf16(const unsigned char* bytes, unsigned long size)
{
    bool littleEndian = size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
    bool bigEndian = size >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF;
    if (!littleEndian && !bigEndian) return _Failed(L"Missing UTF-16 byte-order mark");
    size_t length = size / 2 - 1;
    if (!AllocateText(length)) return false;
    std::memcpy(m_pstrXML, bytes + 2, length * sizeof(wchar_t));
    if (bigEndian) {
        for (size_t i = 0; i < length; ++i) m_pstrXML[i] = static_cast<wchar_t>(m_pstrXML[i] << 8 | m_pstrXML[i] >> 8);
    }
    return true;
}

bool CMarkup::ParseOrRelease()
{
    if (_Parse()) return true;
    Release();
    return false;
}

// The element lists are parsed without recursion so that nesting depth is
// bounded by memory, not by the stack: the open elements are the chain of
// parent links from the current list upwards.
bool CMarkup::_Parse()
{
    m_nElements = 0;
    unsigned placeholder;
    if (!_ReserveElement(placeholder)) return false;
    m_szErrorMsg[0] = L'\0';
    m_szErrorXML[0] = L'\0';
    m_nErrorOffset = -1;

    wchar_t* text = m_pstrXML;
    unsigned parent = 0;
    unsigned previous = 0;
    for (;;) {
        text = SkipWhitespace(text);
        bool endOfList = *text ? text[0] == L'<' && text[1] == L'/' : parent <= 1;
        if (endOfList) {
            if (parent == 0) return true;
            if (!_CloseElement(text, parent)) return false;
            previous = parent;
            parent = m_pElements[parent].parent;
            continue;
        }
        if (*text != L'<') return _Failed(L"Expected start tag", text);
        text = SkipWhitespace(Overwrite(text, L'\0'));
        if (*text == L'!' || *text == L'?') {
            text = SkipSection(text);
            continue;
        }
        unsigned element;
        bool hasContent;
        if (!_ParseElement(text, parent, previous, element, hasContent)) return false;
        previous = element;
        if (!hasContent) continue;
        // The value ends at "<" or at the end of the text. A missing end tag
        // is tolerated for the root and its children only.
        if (*text == L'\0') {
            if (parent > 1) return _Failed(L"Expected end-tag start", text);
            continue;
        }
        parent = element;
        previous = 0;
    }
}

// Reads a start tag from its name on, with the value text that follows it.
bool CMarkup::_ParseElement(wchar_t*& text, unsigned parent, unsigned previous, unsigned& element, bool& hasContent)
{
    if (!_ReserveElement(element)) return false;
    tagXMLELEMENT& record = m_pElements[element];
    record.start = Offset(text);
    record.child = 0;
    record.next = 0;
    record.parent = parent;
    record.data = 0;
    if (previous) m_pElements[previous].next = element;
    else if (parent) m_pElements[parent].child = element;

    wchar_t* nameEnd = SkipIdentifier(text);
    if (*nameEnd == L'\0') return _Failed(L"Error parsing element name", nameEnd);
    text = nameEnd;
    if (!_ParseAttributes(text)) return false;
    text = SkipWhitespace(text);

    if (text[0] == L'/' && text[1] == L'>') {
        record.data = Offset(text);
        text = NextChar(Overwrite(text, L'\0'));
        *nameEnd = L'\0';
        hasContent = false;
        return true;
    }
    if (*text != L'>') return _Failed(L"Expected start-tag closing", text);
    text = NextChar(text);
    // The name is ended as soon as its tag is read, so that it is a
    // complete string for the end-tag comparison and for an element whose
    // end tag is missing.
    *nameEnd = L'\0';
    record.data = Offset(text);
    text = FindDecodingStop(text, L'<', m_bPreserveWhitespace);
    wchar_t* dest = text;
    if (*text != L'<' && *text != L'\0') _ParseData(text, dest, L'<');
    // When entities shortened the value, its end is a padding space; else
    // it is the "<" that the next tag overwrites, or the end of the text.
    if (dest < text) *dest = L'\0';
    hasContent = true;
    return true;
}

// Consumes the end tag of element when one follows; the end of the text
// closes it as well.
bool CMarkup::_CloseElement(wchar_t*& text, unsigned element)
{
    if (text[0] != L'<' || text[1] != L'/') return true;
    text = SkipWhitespace(NextChar(Overwrite(text, L'\0')));
    const wchar_t* name = m_pstrXML + m_pElements[element].start;
    size_t length = std::wcslen(name);
    if (std::wcsncmp(text, name, length) != 0) return _Failed(L"Unmatched closing tag", text);
    text = SkipWhitespace(text + length);
    if (*text != L'>') return _Failed(L"Unmatched closing tag", text);
    text = NextChar(text);
    return true;
}

bool CMarkup::_ReserveElement(unsigned& index)
{
    if (m_nElements == 0) m_nReservedElements = 0;
    if (m_nElements >= m_nReservedElements) {
        unsigned reserved = m_nReservedElements + m_nReservedElements / 2 + 500;
        if (reserved < m_nReservedElements || reserved > SIZE_MAX / sizeof(tagXMLELEMENT))
            return _Failed(L"Out of memory");
        if (!m_pElements && reserved <= FIRST_ELEMENTS && m_pTextBlock) {
            m_pElements = m_pTextBlock;
        } else if (m_pElements && m_pElements == m_pTextBlock) {
            void* grown = std::malloc(reserved * sizeof(tagXMLELEMENT));
            if (!grown) return _Failed(L"Out of memory");
            if (m_nElements > 0) std::memcpy(grown, m_pElements, m_nElements * sizeof(tagXMLELEMENT));
            m_pElements = static_cast<tagXMLELEMENT*>(grown);
        } else {
            void* grown = std::realloc(m_pElements, reserved * sizeof(tagXMLELEMENT));
            if (!grown) return _Failed(L"Out of memory");
            m_pElements = static_cast<tagXMLELEMENT*>(grown);
        }
        m_nReservedElements = reserved;
    }
    index = m_nElements++;
    m_pElements[index] = tagXMLELEMENT();
    return true;
}

// Called right after the element name. Rewrites name="value" in place to
// name, terminator, space(s), quote, decoded value, terminator.
bool CMarkup::_ParseAttributes(wchar_t*& text)
{
    if (*text == L'>' || *text == L'/') return true;
    text = SkipWhitespace(Overwrite(text, L'\0'));
    for (;;) {
        if (*text == L'\0' || *text == L'>' || *text == L'/') return true;
        wchar_t* nameEnd = SkipIdentifier(text);
        if (nameEnd[0] == L'=' && nameEnd[1] == L'"') {
            // The usual name="value": the terminator that ends the name
            // takes the place of the sign.
            *nameEnd = L'\0';
            text = NextChar(nameEnd + 1);
        } else {
            text = SkipWhitespace(nameEnd);
            if (*text != L'=') return _Failed(L"Error while parsing attributes", text);
            text = Overwrite(text, L' ');
            *nameEnd = L'\0';
            text = SkipWhitespace(text);
            if (*text != L'"') return _Failed(L"Expected attribute value", text);
            text = NextChar(text);
        }
        text = FindDecodingStop(text, L'"', m_bPreserveWhitespace);
        wchar_t* dest = text;
        if (*text != L'"' && *text != L'\0') _ParseData(text, dest, L'"');
        if (*text == L'\0') return _Failed(L"Error while parsing attribute string", text);
        // The terminator replaces the closing quote unless entities left
        // padding before it; then the quote becomes padding too.
        text = Overwrite(text, dest == text ? L'\0' : L' ');
        *dest = L'\0';
        text = SkipWhitespace(text);
    }
}

// Decodes text up to end (or the end of the text) compactly into dest and
// pads the characters it freed with spaces. Text is moved in runs of code
// units: none of the units that end a run is a combining mark, so a
// character's marks go wherever the character goes.
void CMarkup::_ParseData(wchar_t*& text, wchar_t*& dest, wchar_t end)
{
    // A space ends a run only when runs of whitespace collapse.
    const wchar_t space = m_bPreserveWhitespace ? end : L' ';
    for (;;) {
        wchar_t* run = FindFirstOf(text, end, L'&', space);
        if (dest == text) {
            // Nothing has been shortened yet: the text is its own decoding.
            dest = run;
        } else {
            std::memmove(dest, text, (run - text) * sizeof(wchar_t));
            dest += run - text;
        }
        text = run;
        const wchar_t ch = *text;
        if (ch == end || ch == L'\0') break;
        if (ch == L'&') {
            _ParseMetaChar(text, dest);
        } else {
            *dest++ = *text++;
            text = SkipWhitespace(text);
        }
    }
    for (wchar_t* pad = dest; pad < text; ++pad) *pad = L' ';
}

void CMarkup::_ParseMetaChar(wchar_t*& text, wchar_t*& dest)
{
    static const struct
    {
        const wchar_t* reference;
        size_t length;
        wchar_t ch;
    } kEntities[] = {
        {L"&amp;", 5, L'&'}, {L"&lt;", 4, L'<'}, {L"&gt;", 4, L'>'}, {L"&quot;", 6, L'"'}, {L"&apos;", 6, L'\''},
    };
    for (const auto& entity : kEntities) {
        if (std::wcsncmp(text, entity.reference, entity.length) == 0) {
            *dest++ = entity.ch;
            text += entity.length;
            return;
        }
    }
    *dest++ = *text++;
}

bool CMarkup::_Failed(const wchar_t* error, const wchar_t* location)
{
    CopyTruncated(m_szErrorMsg, sizeof(m_szErrorMsg) / sizeof(m_szErrorMsg[0]), error);
    CopyTruncated(m_szErrorXML, sizeof(m_szErrorXML) / sizeof(m_szErrorXML[0]), location ? location : kEmpty);
    m_nErrorOffset = location ? static_cast<long>(Offset(location)) : -1;
    return false;
}

unsigned CMarkup::Offset(const wchar_t* text) const
{
    return static_cast<unsigned>(text - m_pstrXML);
}

} // namespace Veneer
