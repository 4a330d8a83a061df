/*
 * Produces BMP files in memory and gives a test its own temporary directory to put them in. SetUp
 * creates the directory and points the paint manager at it, the write and delete helpers work on
 * names relative to it, and TearDown resets the paint manager before emptying and removing it. The
 * free functions at the end query GDI about the resulting handles.
 */
#include "tests/support/ResourceTestSupport.h"

#include <vector>

using namespace Veneer;

namespace restest {

namespace {

// BMP fields are little-endian, so the low byte goes first whatever the host's byte order.
void Put16(std::string& out, uint16_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void Put32(std::string& out, uint32_t value)
{
    Put16(out, static_cast<uint16_t>(value & 0xFFFF));
    Put16(out, static_cast<uint16_t>(value >> 16));
}

} // namespace

std::string SolidBmp(int width, int height, uint32_t rgb)
{
    // BMP rows are padded to a multiple of four bytes: width 3 needs 9 bytes and takes 12, width 4
    // takes exactly 12.
    const int rowBytes = (width * 3 + 3) & ~3;
    const uint32_t pixelBytes = static_cast<uint32_t>(rowBytes * height);
    // File header plus info header. A 2 by 2 picture has 8-byte rows, so 16 pixel bytes and 70
    // bytes in total.
    const uint32_t headerBytes = 14 + 40;
    std::string out;
    out += "BM";
    Put32(out, headerBytes + pixelBytes);
    Put32(out, 0);
    Put32(out, headerBytes);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, BI_RGB);
    Put32(out, pixelBytes);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    std::string row(static_cast<size_t>(rowBytes), '\0');
    for (int x = 0; x < width; ++x) {
        // Pixels are stored blue, green, red: 0xFF8000 becomes 00 80 FF.
        row[x * 3] = static_cast<char>(rgb & 0xFF);
        row[x * 3 + 1] = static_cast<char>((rgb >> 8) & 0xFF);
        row[x * 3 + 2] = static_cast<char>((rgb >> 16) & 0xFF);
    }
    // A positive height means the bottom row comes first, which makes no difference here because
    // the rows are identical.
    for (int y = 0; y < height; ++y) out += row;
    return out;
}

void ResourceDirTest::SetUp()
{
    wchar_t temp[MAX_PATH] = {};
    ASSERT_NE(0u, ::GetTempPathW(MAX_PATH, temp));
    wchar_t dir[MAX_PATH] = {};
    ASSERT_NE(0u, ::GetTempFileNameW(temp, L"vrt", 0, dir));
    // The unique name exists as a file; it becomes the directory.
    ::DeleteFileW(dir);
    ASSERT_TRUE(::CreateDirectoryW(dir, nullptr));
    m_dir = std::wstring(dir) + L"\\";
    CPaintManagerUI::SetResourceZip(L"", false);
    CPaintManagerUI::SetResourcePath(m_dir.c_str());
}

void ResourceDirTest::TearDown()
{
    CPaintManagerUI::SetResourceZip(L"", false);
    CPaintManagerUI::SetResourcePath(L"");
    WIN32_FIND_DATAW found = {};
    // RemoveDirectoryW needs an empty directory. The search also returns "." and "..", on which
    // DeleteFileW simply fails; subdirectories are not cleared.
    HANDLE hFind = ::FindFirstFileW((m_dir + L"*").c_str(), &found);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            ::DeleteFileW((m_dir + found.cFileName).c_str());
        } while (::FindNextFileW(hFind, &found));
        ::FindClose(hFind);
    }
    ::RemoveDirectoryW(m_dir.c_str());
}

void ResourceDirTest::WriteResourceFile(const std::wstring& name, const std::string& bytes) const
{
    HANDLE hFile =
        ::CreateFileW((m_dir + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    DWORD written = 0;
    const BOOL ok = ::WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(hFile);
    // Checked after the handle is closed, because a failed ASSERT returns from the function at
    // once.
    ASSERT_TRUE(ok);
    ASSERT_EQ(bytes.size(), written);
}

void ResourceDirTest::DeleteResourceFile(const std::wstring& name) const
{
    ASSERT_TRUE(::DeleteFileW((m_dir + name).c_str()));
}

uint32_t TopLeftPixel(const TImageInfo& image)
{
    // The size check rejects whatever is not a DIB section. The first four bytes in memory are the
    // top-left pixel when the section is 32-bit and top-down. A result of 0 can mean failure as
    // well as a fully transparent black pixel.
    DIBSECTION dib = {};
    if (::GetObjectW(image.hBitmap, sizeof(dib), &dib) != sizeof(dib) || !dib.dsBm.bmBits) return 0;
    return *static_cast<const uint32_t*>(dib.dsBm.bmBits);
}

bool IsLiveGdiObject(HGDIOBJ hObject)
{
    return ::GetObjectType(hObject) != 0;
}

LONG FontHeightOf(HFONT hFont)
{
    // Stays zeroed if the handle is not a font, so the result is then 0.
    LOGFONTW lf = {};
    ::GetObjectW(hFont, sizeof(lf), &lf);
    return lf.lfHeight;
}

} // namespace restest
