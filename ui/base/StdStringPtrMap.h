#pragma once
// Hash map from text keys to untyped pointers, used for the name tables of
// the toolkit (controls by name, images, default attributes). It owns the
// copies of its keys, never the values.
#include "ui/base/UiBase.h"
#include "ui/base/UiString.h"

namespace Veneer {

class UILIB_API CStdStringPtrMap
{
public:
    CStdStringPtrMap(int buckets = 83);
    CStdStringPtrMap(const CStdStringPtrMap&) = delete;
    CStdStringPtrMap& operator=(const CStdStringPtrMap&) = delete;
    ~CStdStringPtrMap();

    void Resize(int buckets);
    void RemoveAll();
    int GetSize() const;

    void* Find(const wchar_t* key, bool optimize = true);
    bool Insert(const wchar_t* key, void* value);
    void* Set(const wchar_t* key, void* value);
    bool Remove(const wchar_t* key);

    // Enumeration order changes with every Find(key, true), Insert, Set and
    // Remove: walk by index only between such calls.
    const wchar_t* GetAt(int index) const;
    const wchar_t* operator[](int index) const;

private:
    struct TITEM
    {
        CUiString Key;
        void* Data;
        TITEM* pPrev;
        TITEM* pNext;
    };

    TITEM*& ChainOf(const wchar_t* key) const;
    TITEM* FindItem(const wchar_t* key) const;
    void Unlink(TITEM* item);
    void DeleteItems();

    TITEM** m_aT;
    int m_nBuckets;
    int m_nCount;
};

// Hands every value to release, then empties the map: for the maps whose
// holder owns the values.
template <class Value, class Release> void ReleaseValues(CStdStringPtrMap& map, Release release)
{
    for (int i = 0; i < map.GetSize(); ++i) release(static_cast<Value*>(map.Find(map.GetAt(i), false)));
    map.RemoveAll();
}

} // namespace Veneer
