#pragma once
// A key of the registry, closed by its owner.
#include <windows.h>

namespace Velmora {

class RegistryKey
{
public:
    RegistryKey() = default;
    ~RegistryKey() { Close(); }
    RegistryKey(RegistryKey&& other) noexcept
        : m_key(other.m_key)
    {
        other.m_key = nullptr;
    }
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // RegCreateKeyExW: the key `path` under `parent`, made with the keys
    // above it where missing. Holds no key when that fails.
    static RegistryKey Create(HKEY parent, const wchar_t* path, REGSAM access);
    // RegOpenKeyExW: the key only when it exists.
    static RegistryKey Open(HKEY parent, const wchar_t* path, REGSAM access);

    HKEY Get() const { return m_key; }
    explicit operator bool() const { return m_key != nullptr; }

    // True only when the key is known to hold no value of that name: a
    // query that fails for another reason (no access) is no answer.
    bool LacksValue(const wchar_t* name) const;
    // The value as a REG_DWORD; false when it is missing or of another type.
    bool ReadDword(const wchar_t* name, DWORD& value) const;
    bool WriteDword(const wchar_t* name, DWORD value) const;
    bool DeleteValue(const wchar_t* name) const;

private:
    explicit RegistryKey(HKEY key)
        : m_key(key)
    {}
    void Close();

    HKEY m_key = nullptr;
};

} // namespace Velmora
