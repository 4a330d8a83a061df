/*
 * Keeps the entries of both arrays in one contiguous malloc block, with the number of entries in
 * use held beside the number allocated. Add and InsertAt go through GrowFor, which may move the
 * block, so a pointer into it is good only until the next growth. Removing closes the gap and
 * keeps the capacity. The checked calls answer false, null or -1 when an index or value does not
 * fit, while operator[] makes no check at all.
 */
#include "ui/base/StdArrays.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace Veneer {

namespace {

// Makes room for one more entry after the count has been raised: doubles
// the block (11 entries the first time) once the count reaches the
// capacity, so that a free entry always remains. On failure the block and
// the capacity stay as they were.
bool GrowFor(int count, void*& block, int& capacity, int entrySize)
{
    // Callers pass m_nCount + 1. With 10 entries in a block of 11, the count 11 is not below 11,
    // so the block grows to 22 before the eleventh entry is written.
    if (count < capacity) return true;
    if (entrySize <= 0) return false;
    const int newCapacity = capacity == 0 ? 11 : capacity * 2;
    if (capacity > INT_MAX / 2 || static_cast<size_t>(newCapacity) > SIZE_MAX / entrySize) return false;
    // A failed realloc leaves the old block valid, so block and capacity are overwritten only
    // after it succeeds. With a null block it acts as malloc.
    void* grown = realloc(block, static_cast<size_t>(newCapacity) * entrySize);
    if (!grown) return false;
    block = grown;
    capacity = newCapacity;
    return true;
}

} // namespace

CStdPtrArray::CStdPtrArray(int preallocate)
    : m_ppVoid(nullptr),
      m_nCount(0),
      m_nAllocated(0)
{
    if (preallocate <= 0) return;
    m_ppVoid = static_cast<void**>(malloc(static_cast<size_t>(preallocate) * sizeof(void*)));
    if (m_ppVoid) m_nAllocated = preallocate;
}

CStdPtrArray::CStdPtrArray(const CStdPtrArray& src)
    : m_ppVoid(nullptr),
      m_nCount(0),
      m_nAllocated(0)
{
    // Copies the pointers alone, so both arrays refer to the same objects afterwards.
    for (int i = 0; i < src.m_nCount; ++i) Add(src.m_ppVoid[i]);
}

CStdPtrArray::~CStdPtrArray()
{
    free(m_ppVoid);
}

void CStdPtrArray::Empty()
{
    free(m_ppVoid);
    m_ppVoid = nullptr;
    m_nCount = m_nAllocated = 0;
}

// Drops the old entries instead of keeping them, then makes size null entries that all count as
// used: SetAt can fill them by index, and Add appends behind them. A size of zero or less, or a
// failed allocation, leaves the array empty.
void CStdPtrArray::Resize(int size)
{
    Empty();
    if (size <= 0) return;
    m_ppVoid = static_cast<void**>(calloc(size, sizeof(void*)));
    if (m_ppVoid) m_nCount = m_nAllocated = size;
}

bool CStdPtrArray::IsEmpty() const
{
    return m_nCount == 0;
}

int CStdPtrArray::GetSize() const
{
    return m_nCount;
}

void** CStdPtrArray::GetData() const
{
    return m_ppVoid;
}

bool CStdPtrArray::Add(void* p)
{
    void* block = m_ppVoid;
    if (!GrowFor(m_nCount + 1, block, m_nAllocated, sizeof(void*))) return false;
    m_ppVoid = static_cast<void**>(block);
    m_ppVoid[m_nCount++] = p;
    return true;
}

bool CStdPtrArray::InsertAt(int index, void* p)
{
    if (index == m_nCount) return Add(p);
    if (index < 0 || index > m_nCount) return false;
    void* block = m_ppVoid;
    if (!GrowFor(m_nCount + 1, block, m_nAllocated, sizeof(void*))) return false;
    m_ppVoid = static_cast<void**>(block);
    // The ranges overlap, hence memmove: inserting at index 1 of 3 entries shifts 2 pointers from
    // slots 1 and 2 to slots 2 and 3.
    memmove(m_ppVoid + index + 1, m_ppVoid + index, (m_nCount - index) * sizeof(void*));
    m_ppVoid[index] = p;
    ++m_nCount;
    return true;
}

bool CStdPtrArray::SetAt(int index, void* p)
{
    if (index < 0 || index >= m_nCount) return false;
    m_ppVoid[index] = p;
    return true;
}

bool CStdPtrArray::Remove(int index)
{
    if (index < 0 || index >= m_nCount) return false;
    // Lowered first, so that m_nCount - index is the number of entries behind the removed one: for
    // index 1 of 3 entries that is 1.
    --m_nCount;
    memmove(m_ppVoid + index, m_ppVoid + index + 1, (m_nCount - index) * sizeof(void*));
    return true;
}

int CStdPtrArray::Find(void* p) const
{
    for (int i = 0; i < m_nCount; ++i) {
        if (m_ppVoid[i] == p) return i;
    }
    return -1;
}

void* CStdPtrArray::GetAt(int index) const
{
    if (index < 0 || index >= m_nCount) return nullptr;
    return m_ppVoid[index];
}

void* CStdPtrArray::operator[](int index) const
{
    return m_ppVoid[index];
}

CStdValArray::CStdValArray(int elementSize, int preallocate)
    : m_pVoid(nullptr),
      m_iElementSize(elementSize),
      m_nCount(0),
      m_nAllocated(0)
{
    if (preallocate <= 0 || elementSize <= 0) return;
    if (static_cast<size_t>(preallocate) > SIZE_MAX / elementSize) return;
    m_pVoid = static_cast<BYTE*>(malloc(static_cast<size_t>(preallocate) * elementSize));
    if (m_pVoid) m_nAllocated = preallocate;
}

CStdValArray::~CStdValArray()
{
    free(m_pVoid);
}

// Unlike Empty of the pointer array, this keeps the block, so that a refill can reuse it.
void CStdValArray::Empty()
{
    m_nCount = 0;
}

bool CStdValArray::IsEmpty() const
{
    return m_nCount == 0;
}

int CStdValArray::GetSize() const
{
    return m_nCount;
}

void* CStdValArray::GetData() const
{
    return m_pVoid;
}

// Copies m_iElementSize raw bytes and runs no constructor. The value must lie outside this array's
// own block, since growing may free that block before the copy is made.
bool CStdValArray::Add(const void* value)
{
    if (!value) return false;
    void* block = m_pVoid;
    if (!GrowFor(m_nCount + 1, block, m_nAllocated, m_iElementSize)) return false;
    m_pVoid = static_cast<BYTE*>(block);
    memcpy(m_pVoid + static_cast<size_t>(m_nCount) * m_iElementSize, value, m_iElementSize);
    ++m_nCount;
    return true;
}

bool CStdValArray::Remove(int index)
{
    if (index < 0 || index >= m_nCount) return false;
    --m_nCount;
    BYTE* slot = m_pVoid + static_cast<size_t>(index) * m_iElementSize;
    memmove(slot, slot + m_iElementSize, static_cast<size_t>(m_nCount - index) * m_iElementSize);
    return true;
}

void* CStdValArray::GetAt(int index) const
{
    if (index < 0 || index >= m_nCount) return nullptr;
    return m_pVoid + static_cast<size_t>(index) * m_iElementSize;
}

void* CStdValArray::operator[](int index) const
{
    return m_pVoid + static_cast<size_t>(index) * m_iElementSize;
}

} // namespace Veneer
