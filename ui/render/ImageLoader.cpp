// The image-loading operations of CRenderEngine.
#include "ui/render/RenderEngine.h"

#include <new>
#include <vector>
#include <objbase.h>  // types the GDI+ headers expect from the full <windows.h>
#include <gdiplus.h>
#include "ui/core/PaintManagerUI.h"
#include "ui/render/ImageDecoder.h"
#include "ui/skin/ResourceReader.h"

namespace Veneer {
namespace {

using Bytes = std::vector<unsigned char>;

// A cached archive is read through its handle (a null handle means it could
// not be opened, and every read fails); otherwise the archive file is opened
// for this one read.
bool ReadArchiveMember(const wchar_t* name, Bytes& bytes)
{
    if (CPaintManagerUI::IsCachedResourceZip())
        return ReadZipMember(CPaintManagerUI::GetResourceZipHandle(), name, bytes);
    const HZIP zip = OpenZipFromFile(CPaintManagerUI::GetResourcePath() + CPaintManagerUI::GetResourceZip());
    const bool read = ReadZipMember(zip, name, bytes);
    CloseZip(zip);
    return read;
}

bool ReadFromResourceLocation(const wchar_t* name, Bytes& bytes)
{
    if (CPaintManagerUI::GetResourceZip().IsEmpty())
        return ReadWholeFile(CPaintManagerUI::GetResourcePath() + name, bytes);
    return ReadArchiveMember(name, bytes);
}

// The bytes behind an image name: the executable resource when a type is
// given, else the resource directory file or the archive member; failing
// those, the name itself as a path. An id names nothing but a resource.
Bytes ReadImageBytes(STRINGorID bitmap, const wchar_t* type)
{
    Bytes bytes;
    const wchar_t* name = bitmap.m_lpstr;
    if (type != nullptr)
        ReadResourceBytes(CPaintManagerUI::GetResourceDll(), name, type, bytes);
    if (IS_INTRESOURCE(name))
        return bytes;
    if (type == nullptr)
        ReadFromResourceLocation(name, bytes);
    if (bytes.empty())
        ReadWholeFile(name, bytes);
    return bytes;
}

namespace Gdip = Gdiplus::DllExports;

// Holds a GDI+ bitmap for the length of one conversion.
class GdipBitmapHolder {
public:
    explicit GdipBitmapHolder(HICON icon)
    {
        if (Gdip::GdipCreateBitmapFromHICON(icon, &m_bitmap) != Gdiplus::Ok)
            m_bitmap = nullptr;
    }
    ~GdipBitmapHolder()
    {
        if (m_bitmap != nullptr)
            Gdip::GdipDisposeImage(m_bitmap);
    }
    GdipBitmapHolder(const GdipBitmapHolder&) = delete;
    GdipBitmapHolder& operator=(const GdipBitmapHolder&) = delete;

    Gdiplus::GpBitmap* Get() const { return m_bitmap; }

private:
    Gdiplus::GpBitmap* m_bitmap = nullptr;
};

} // namespace

TImageInfo* CRenderEngine::LoadImage(STRINGorID bitmap, const wchar_t* type, DWORD mask)
{
    const Bytes bytes = ReadImageBytes(bitmap, type);
    if (bytes.empty())
        return nullptr;
    return DecodeImage(bytes.data(), bytes.size(), mask);
}

TImageInfo* CRenderEngine::LoadImageFromHICON(HICON icon)
{
    const GdipBitmapHolder source(icon);
    if (source.Get() == nullptr)
        return nullptr;
    HBITMAP bitmap = nullptr;
    const Gdiplus::ARGB opaqueBlack = 0xFF000000;
    if (Gdip::GdipCreateHBITMAPFromBitmap(source.Get(), &bitmap, opaqueBlack) != Gdiplus::Ok || bitmap == nullptr)
        return nullptr;
    UINT width = 0;
    UINT height = 0;
    Gdip::GdipGetImageWidth(source.Get(), &width);
    Gdip::GdipGetImageHeight(source.Get(), &height);
    auto* image = new (std::nothrow) TImageInfo;
    if (image == nullptr) {
        DeleteObject(bitmap);
        return nullptr;
    }
    image->hBitmap = bitmap;
    image->nX = static_cast<int>(width);
    image->nY = static_cast<int>(height);
    return image;
}

} // namespace Veneer
