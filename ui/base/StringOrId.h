#pragma once
// One argument that names a resource either by text or by a 16-bit number,
// the way the Windows resource functions take it: the number travels in the
// pointer value itself (MAKEINTRESOURCE), so a value below 0x10000 is an id.
#include "ui/base/UiBase.h"

namespace Veneer {

class UILIB_API STRINGorID
{
public:
    STRINGorID(const wchar_t* text)
        : m_lpstr(text)
    {}
    STRINGorID(unsigned int id)
        : m_lpstr(MAKEINTRESOURCEW(id))
    {}

    const wchar_t* m_lpstr;
};

} // namespace Veneer
