/*
 * Holds one registry handle, or none, and wraps the API calls that use it. Create and Open turn a
 * failed call into an object without a handle; the value methods then return false before reaching
 * the API. Moving hands the handle over, so it is closed once.
 */
#include "app/RegistryKey.h"

namespace Velmora {

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept
{
    // Without this test a self-move would close the very handle it has to keep.
    if (this != &other) {
        Close();
        m_key = other.m_key;
        other.m_key = nullptr;
    }
    return *this;
}

RegistryKey RegistryKey::Create(HKEY parent, const wchar_t* path, REGSAM access)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExW(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        return RegistryKey();
    }
    return RegistryKey(key);
}

RegistryKey RegistryKey::Open(HKEY parent, const wchar_t* path, REGSAM access)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(parent, path, 0, access, &key) != ERROR_SUCCESS) return RegistryKey();
    return RegistryKey(key);
}

bool RegistryKey::LacksValue(const wchar_t* name) const
{
    return m_key && ::RegQueryValueExW(m_key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_FILE_NOT_FOUND;
}

bool RegistryKey::ReadDword(const wchar_t* name, DWORD& value) const
{
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof(data);
    if (!m_key ||
        ::RegQueryValueExW(m_key, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS) {
        return false;
    }
    // The query also succeeds for other types that fit in four bytes, such as a short REG_BINARY,
    // so type and size are both checked. The caller's value stays untouched on every false.
    if (type != REG_DWORD || size != sizeof(data)) return false;
    value = data;
    return true;
}

bool RegistryKey::WriteDword(const wchar_t* name, DWORD value) const
{
    return m_key && ::RegSetValueExW(m_key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)) ==
                        ERROR_SUCCESS;
}

bool RegistryKey::DeleteValue(const wchar_t* name) const
{
    return m_key && ::RegDeleteValueW(m_key, name) == ERROR_SUCCESS;
}

void RegistryKey::Close()
{
    if (m_key) ::RegCloseKey(m_key);
    m_key = nullptr;
}

} // namespace Velmora
