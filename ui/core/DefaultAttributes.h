#pragma once
// Attribute lists applied to every control of a skin class before its own
// attributes. The first list given for a class wins.
#include "ui/base/StdStringPtrMap.h"

namespace Veneer {

class CDefaultAttributes
{
public:
    CDefaultAttributes() = default;
    CDefaultAttributes(const CDefaultAttributes&) = delete;
    CDefaultAttributes& operator=(const CDefaultAttributes&) = delete;
    ~CDefaultAttributes() { RemoveAll(); }

    void Add(const wchar_t* pStrControlName, const wchar_t* pStrControlAttrList);
    // Null when the class has none.
    const wchar_t* Find(const wchar_t* pStrControlName);
    bool Remove(const wchar_t* pStrControlName);
    void RemoveAll();
    // Class name to CUiString* holding the list.
    const CStdStringPtrMap& Map() const { return m_lists; }

private:
    CStdStringPtrMap m_lists;
};

} // namespace Veneer
