/*
 * Declares two arrays that differ in what an entry is: a pointer stored as it stands, or a run of
 * elementSize bytes copied in, whose address the accessors return.
 */
#pragma once
// Growable arrays of untyped pointers and of fixed-size values. Neither
// owns what it stores: callers keep their objects alive and delete them.
#include "ui/base/UiBase.h"

namespace Veneer {

class UILIB_API CStdPtrArray
{
public:
    CStdPtrArray(int preallocate = 0);
    CStdPtrArray(const CStdPtrArray& src);
    CStdPtrArray& operator=(const CStdPtrArray&) = delete;
    ~CStdPtrArray();

    void Empty();
    void Resize(int size);
    bool IsEmpty() const;
    int GetSize() const;
    void** GetData() const;

    bool Add(void* p);
    bool InsertAt(int index, void* p);
    bool SetAt(int index, void* p);
    bool Remove(int index);
    int Find(void* p) const;
    void* GetAt(int index) const;
    void* operator[](int index) const;

private:
    void** m_ppVoid;
    int m_nCount;
    // Entries the block has room for, never fewer than m_nCount; zero while there is no block.
    int m_nAllocated;
};

class UILIB_API CStdValArray
{
public:
    CStdValArray(int elementSize, int preallocate = 0);
    CStdValArray(const CStdValArray&) = delete;
    CStdValArray& operator=(const CStdValArray&) = delete;
    ~CStdValArray();

    void Empty();
    bool IsEmpty() const;
    int GetSize() const;
    void* GetData() const;

    bool Add(const void* value);
    bool Remove(int index);
    void* GetAt(int index) const;
    void* operator[](int index) const;

private:
    BYTE* m_pVoid;
    // Bytes per entry, fixed at construction. With zero or less, no block is ever allocated and
    // each Add fails.
    int m_iElementSize;
    int m_nCount;
    int m_nAllocated;
};

} // namespace Veneer
