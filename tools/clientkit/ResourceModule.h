#pragma once
// The resources of an executable read as data: the file is mapped, never
// run, so a client of the other width reads as well as one of this width.
#include <windows.h>

#include <vector>

namespace clientkit {

class ResourceModule
{
public:
    explicit ResourceModule(const wchar_t* path);
    ~ResourceModule();
    ResourceModule(const ResourceModule&) = delete;
    ResourceModule& operator=(const ResourceModule&) = delete;

    bool IsOpen() const { return m_module != nullptr; }

    // The languages resource type/name exists in, in the order the file
    // lists them.
    std::vector<WORD> Languages(const wchar_t* type, const wchar_t* name) const;
    // The numeric names of the resources of a type.
    std::vector<WORD> Ids(const wchar_t* type) const;
    // The bytes of the resource in its first language; false when absent.
    bool Read(const wchar_t* type, const wchar_t* name, std::vector<unsigned char>& out) const;

private:
    HMODULE m_module = nullptr;
};

} // namespace clientkit
