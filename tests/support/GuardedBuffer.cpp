/*
 * Rounds the capacity up to whole pages and makes one further page inaccessible, with m_end on the
 * border.
 */
#include "tests/support/GuardedBuffer.h"

#include <windows.h>

#include <cstring>
#include <stdexcept>

namespace testsupport {

GuardedBuffer::GuardedBuffer(size_t capacity)
{
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    const size_t page = info.dwPageSize;
    // With 4096-byte pages, 1 gives 4096, 4096 stays 4096 and 4097 gives 8192.
    const size_t usable = (capacity + page - 1) / page * page;
    m_base = VirtualAlloc(nullptr, usable + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!m_base) throw std::runtime_error("VirtualAlloc failed");
    m_end = static_cast<unsigned char*>(m_base) + usable;
    DWORD old = 0;
    if (!VirtualProtect(m_end, page, PAGE_NOACCESS, &old)) throw std::runtime_error("VirtualProtect failed");
}

GuardedBuffer::~GuardedBuffer()
{
    VirtualFree(m_base, 0, MEM_RELEASE);
}

unsigned char* GuardedBuffer::Place(const void* data, size_t n)
{
    unsigned char* tail = Tail(n);
    // With n of 0 nothing is copied, so data may then be null.
    if (n > 0) memcpy(tail, data, n);
    return tail;
}

} // namespace testsupport
