/*
 * Reads resources out of an executable that the constructor maps as data and the destructor
 * releases. The two enumeration methods pass the address of a local vector through the callback's
 * LONG_PTR, and the callbacks append to it. Read builds on Languages and copies the bytes out, so
 * its result outlives the mapping.
 */
#include "tools/clientkit/ResourceModule.h"

namespace clientkit {

namespace {

BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR list)
{
    reinterpret_cast<std::vector<WORD>*>(list)->push_back(language);
    return TRUE;
}

BOOL CALLBACK AddId(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR list)
{
    // A name that is not an integer is a pointer to text, and its low word would be part of an
    // address, so such resources are passed over.
    if (IS_INTRESOURCE(name)) reinterpret_cast<std::vector<WORD>*>(list)->push_back(LOWORD(name));
    return TRUE;
}

} // namespace

ResourceModule::ResourceModule(const wchar_t* path)
    : m_module(::LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE))
{}

ResourceModule::~ResourceModule()
{
    if (m_module) ::FreeLibrary(m_module);
}

std::vector<WORD> ResourceModule::Languages(const wchar_t* type, const wchar_t* name) const
{
    std::vector<WORD> languages;
    if (m_module) {
        ::EnumResourceLanguagesW(m_module, type, name, AddLanguage, reinterpret_cast<LONG_PTR>(&languages));
    }
    return languages;
}

std::vector<WORD> ResourceModule::Ids(const wchar_t* type) const
{
    std::vector<WORD> ids;
    if (m_module) ::EnumResourceNamesW(m_module, type, AddId, reinterpret_cast<LONG_PTR>(&ids));
    return ids;
}

bool ResourceModule::Read(const wchar_t* type, const wchar_t* name, std::vector<unsigned char>& out) const
{
    out.clear();
    const std::vector<WORD> languages = Languages(type, name);
    // A failed load gives an empty list too, so no null module handle, which stands for the
    // running program, reaches FindResourceExW.
    if (languages.empty()) return false;
    HRSRC found = ::FindResourceExW(m_module, type, name, languages.front());
    HGLOBAL loaded = found ? ::LoadResource(m_module, found) : nullptr;
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes) return false;
    const auto* begin = static_cast<const unsigned char*>(bytes);
    out.assign(begin, begin + ::SizeofResource(m_module, found));
    return true;
}

} // namespace clientkit
