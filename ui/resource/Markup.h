#pragma once
// The markup parser of skin documents and of the client's settings: a small
// XML dialect (elements, double-quoted attributes, text before the first
// child, the five predefined entities, skipped "<?" and "<!" sections).
// The document is converted once to UTF-16 and parsed in place: every name
// and value handed out points into the one text buffer of the CMarkup and
// stays valid until that document is released, reloaded or destroyed.
#include "ui/base/UiBase.h"

namespace Veneer {

class CMarkup;

// Encodings of LoadFromMem and LoadFromFile.
enum MarkupEncoding {
    MARKUP_ENCODING_UTF8 = 0,  // optional EF BB BF byte-order mark
    MARKUP_ENCODING_UTF16 = 1, // FF FE or FE FF byte-order mark required
    MARKUP_ENCODING_ANSI = 2   // the system's ANSI code page
};

// A light handle on one element of a loaded document. Attribute queries fill
// the node's own attribute table on first use, hence the mutable members.
class UILIB_API CMarkupNode
{
    friend class CMarkup;

public:
    enum { MAX_XML_ATTRIBUTES = 64 };

    CMarkupNode();

    bool IsValid() const;

    CMarkupNode GetParent() const;
    CMarkupNode GetSibling() const;
    CMarkupNode GetChild() const;
    CMarkupNode GetChild(const wchar_t* name) const;

    bool HasSiblings() const;
    bool HasChildren() const;
    const wchar_t* GetName() const;
    const wchar_t* GetValue() const;

    bool HasAttributes() const;
    bool HasAttribute(const wchar_t* name) const;
    int GetAttributeCount() const;
    const wchar_t* GetAttributeName(int index) const;
    const wchar_t* GetAttributeValue(int index) const;
    const wchar_t* GetAttributeValue(const wchar_t* name) const;
    bool GetAttributeValue(int index, wchar_t* buffer, unsigned long count) const;
    bool GetAttributeValue(const wchar_t* name, wchar_t* buffer, unsigned long count) const;

private:
    CMarkupNode(const CMarkup* owner, unsigned position);

    void _MapAttributes() const;
    int FindAttribute(const wchar_t* name) const;

    struct XMLATTRIBUTE
    {
        unsigned name; // character offsets into the owner's text
        unsigned value;
    };

    const CMarkup* m_pOwner;
    unsigned m_iPos;
    mutable int m_nAttributes;
    mutable XMLATTRIBUTE m_aAttributes[MAX_XML_ATTRIBUTES];
};

class UILIB_API CMarkup
{
    friend class CMarkupNode;

public:
    explicit CMarkup(const wchar_t* xml = nullptr);
    ~CMarkup();
    CMarkup(const CMarkup&) = delete;
    CMarkup& operator=(const CMarkup&) = delete;

    bool Load(const wchar_t* xml);
    // The bytes are only read: big-endian UTF-16 is swapped while it is
    // copied, so read-only blocks such as locked resources are fine.
    bool LoadFromMem(const unsigned char* bytes, unsigned long size, int encoding = MARKUP_ENCODING_UTF8);
    // Reads name from the resource directory or the resource archive
    // (CPaintManagerUI's resource settings).
    bool LoadFromFile(const wchar_t* name, int encoding = MARKUP_ENCODING_UTF8);
    void Release();
    bool IsValid() const;

    void SetPreserveWhitespace(bool preserve = true);
    void GetLastErrorMessage(wchar_t* buffer, unsigned long count) const;
    void GetLastErrorLocation(wchar_t* buffer, unsigned long count) const;
    // Where the last parse stopped: a character offset into the document's
    // text (UTF-16, after a UTF-8 byte-order mark), so that a tool can name
    // the line. -1 when the failure has no place in the text (a file or
    // archive that cannot be read, a text that cannot be decoded).
    long GetLastErrorOffset() const;

    CMarkupNode GetRoot() const;
    // Characters of the loaded document's text; 0 when none is loaded.
    unsigned GetTextLength() const { return m_nTextLength; }

    // Files and archive members above this size are refused.
    enum { MAX_FILE_SIZE = 4096 * 1024 };

private:
    // Elements refer to each other by index; 0 means "none" and element 0 is
    // a placeholder, so the document root is element 1.
    struct tagXMLELEMENT
    {
        unsigned start; // offset of the name, followed by the attributes
        unsigned child;
        unsigned next;
        unsigned parent;
        unsigned data; // offset of the value text
    };

    // The first reservation of elements: it is allocated with the text, in
    // one block ahead of it, so that a skin of a few hundred elements costs
    // one allocation.
    enum { FIRST_ELEMENTS = 500 };

    bool _Parse();
    bool _ParseElement(wchar_t*& text, unsigned parent, unsigned previous, unsigned& element, bool& hasContent);
    bool _CloseElement(wchar_t*& text, unsigned element);
    bool _ReserveElement(unsigned& index);
    bool _ParseAttributes(wchar_t*& text);
    void _ParseData(wchar_t*& text, wchar_t*& dest, wchar_t end);
    static void _ParseMetaChar(wchar_t*& text, wchar_t*& dest);
    bool _Failed(const wchar_t* error, const wchar_t* location = nullptr);

    bool AllocateText(size_t length);
    bool ResizeTextBlock(size_t length);
    bool DecodeMultiByte(UINT codePage, const unsigned char* bytes, unsigned long size);
    bool DecodeUtf16(const unsigned char* bytes, unsigned long size);
    bool ParseOrRelease();
    unsigned Offset(const wchar_t* text) const;

    tagXMLELEMENT* m_pTextBlock; // the first elements, followed by the text
    wchar_t* m_pstrXML;
    unsigned m_nTextLength;
    tagXMLELEMENT* m_pElements; // the first elements or a block of their own
    unsigned m_nElements;
    unsigned m_nReservedElements;
    wchar_t m_szErrorMsg[100];
    wchar_t m_szErrorXML[50];
    long m_nErrorOffset;
    bool m_bPreserveWhitespace;
};

} // namespace Veneer
