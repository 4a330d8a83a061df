/*
 * Spreads entries over an array of buckets, each the head of a doubly linked chain. A key is
 * hashed to its bucket, and the chain is then compared entry by entry, case-sensitively. New
 * entries go to the front of their chain, and Find can move a hit there too. The public calls turn
 * a null key into the empty text before hashing, which the private helpers rely on. The table
 * grows only through Resize, which discards the contents.
 */
#include "ui/base/StdStringPtrMap.h"

#include <cstdlib>
#include <new>

namespace Veneer {

namespace {

// Applied by the constructor only; a direct Resize takes any positive number as it is.
const int kMinBuckets = 16;

// Folded from the last code unit to the first, h = h * 33 + u.
UINT HashKey(const wchar_t* key)
{
    // Unsigned, so overflow simply wraps. For "ab": 98 for the b, then 98 * 33 + 97 = 3331, which
    // in 83 buckets is chain 11.
    UINT h = 0;
    for (size_t i = wcslen(key); i > 0; --i) h = (h << 5) + h + key[i - 1];
    return h;
}

} // namespace

CStdStringPtrMap::CStdStringPtrMap(int buckets)
    : m_aT(nullptr),
      m_nBuckets(0),
      m_nCount(0)
{
    Resize(buckets < kMinBuckets ? kMinBuckets : buckets);
}

CStdStringPtrMap::~CStdStringPtrMap()
{
    DeleteItems();
    free(m_aT);
}

void CStdStringPtrMap::DeleteItems()
{
    for (int i = 0; i < m_nBuckets; ++i) {
        TITEM* item = m_aT[i];
        while (item) {
            TITEM* next = item->pNext;
            delete item;
            item = next;
        }
        m_aT[i] = nullptr;
    }
    m_nCount = 0;
}

// Does not rehash: all entries are deleted before the new table is made. With zero buckets, or
// when calloc fails, m_nBuckets stays 0, and lookups and insertions test for that.
void CStdStringPtrMap::Resize(int buckets)
{
    DeleteItems();
    free(m_aT);
    m_aT = nullptr;
    m_nBuckets = 0;
    if (buckets <= 0) return;
    m_aT = static_cast<TITEM**>(calloc(buckets, sizeof(TITEM*)));
    if (m_aT) m_nBuckets = buckets;
}

void CStdStringPtrMap::RemoveAll()
{
    Resize(m_nBuckets);
}

int CStdStringPtrMap::GetSize() const
{
    return m_nCount;
}

// Answers the head slot itself by reference, so that callers can relink the chain through it.
// There must be at least one bucket, as the hash is divided by their number.
CStdStringPtrMap::TITEM*& CStdStringPtrMap::ChainOf(const wchar_t* key) const
{
    return m_aT[HashKey(key) % static_cast<UINT>(m_nBuckets)];
}

CStdStringPtrMap::TITEM* CStdStringPtrMap::FindItem(const wchar_t* key) const
{
    if (m_nBuckets == 0 || m_nCount == 0) return nullptr;
    for (TITEM* item = ChainOf(key); item; item = item->pNext) {
        if (item->Key == key) return item;
    }
    return nullptr;
}

// Takes the entry out of its chain without deleting it or changing m_nCount, because Find links it
// back in while Remove deletes it. An entry without a predecessor is the head, so its slot is
// found again by hashing its key.
void CStdStringPtrMap::Unlink(TITEM* item)
{
    if (item->pPrev) {
        item->pPrev->pNext = item->pNext;
    } else {
        ChainOf(item->Key) = item->pNext;
    }
    if (item->pNext) item->pNext->pPrev = item->pPrev;
    item->pPrev = item->pNext = nullptr;
}

void* CStdStringPtrMap::Find(const wchar_t* key, bool optimize)
{
    if (!key) key = L"";
    TITEM* item = FindItem(key);
    if (!item) return nullptr;
    if (optimize && item->pPrev) {
        // A key asked for once is likely asked for again: meet it first.
        Unlink(item);
        // The entry had a predecessor, so the chain is not empty and head is not null. Finding C
        // in the chain A, B, C leaves C, A, B.
        TITEM*& head = ChainOf(key);
        item->pNext = head;
        head->pPrev = item;
        head = item;
    }
    return item->Data;
}

bool CStdStringPtrMap::Insert(const wchar_t* key, void* value)
{
    if (!key) key = L"";
    if (m_nBuckets == 0 || Find(key)) return false;
    TITEM*& head = ChainOf(key);
    TITEM* item = new (std::nothrow) TITEM{CUiString(key), value, nullptr, head};
    if (!item) return false;
    if (head) head->pPrev = item;
    head = item;
    ++m_nCount;
    return true;
}

// Answers the value that was replaced, which the caller may have to release, or null for a new
// key. Without buckets nothing is stored and the given value comes straight back.
void* CStdStringPtrMap::Set(const wchar_t* key, void* value)
{
    if (!key) key = L"";
    if (m_nBuckets == 0) return value;
    if (TITEM* item = FindItem(key)) {
        void* previous = item->Data;
        item->Data = value;
        return previous;
    }
    Insert(key, value);
    return nullptr;
}

bool CStdStringPtrMap::Remove(const wchar_t* key)
{
    if (!key) key = L"";
    TITEM* item = FindItem(key);
    if (!item) return false;
    Unlink(item);
    delete item;
    --m_nCount;
    return true;
}

// Counts through the chains from the last bucket down to the first, so each call costs a walk.
// With two entries in bucket 15 and one in bucket 3, index 2 is the one in bucket 3. The text
// belongs to the entry and goes with it.
const wchar_t* CStdStringPtrMap::GetAt(int index) const
{
    if (index < 0 || index >= m_nCount) return nullptr;
    int position = 0;
    for (int bucket = m_nBuckets - 1; bucket >= 0; --bucket) {
        for (TITEM* item = m_aT[bucket]; item; item = item->pNext) {
            if (position++ == index) return item->Key;
        }
    }
    return nullptr;
}

const wchar_t* CStdStringPtrMap::operator[](int index) const
{
    return GetAt(index);
}

} // namespace Veneer
