#include "ui/core/ImageCache.h"

#include "ui/render/ImageResample.h"
#include "ui/render/RenderEngine.h"

#include <algorithm>
#include <new>

namespace Veneer {

namespace {

// Resource ids travel in a pointer's low 16 bits.
constexpr unsigned long kMaxResourceId = 0xFFFF;

bool HasType(const wchar_t* type)
{
    return type && type[0] != L'\0';
}

// The leading decimal number of a resource name ("3" or "3.png"); 0 when the
// name does not start with a digit or the number is no 16-bit id.
unsigned int LeadingResourceId(const wchar_t* name)
{
    unsigned long id = 0;
    for (const wchar_t* p = name; *p >= L'0' && *p <= L'9'; ++p) {
        id = id * 10 + static_cast<unsigned long>(*p - L'0');
        if (id > kMaxResourceId) return 0;
    }
    return static_cast<unsigned int>(id);
}

// "name@2x.png" for "name.png": the mark goes before the extension of the
// last path component, or at the end when it has none.
CUiString SharperVariantName(const wchar_t* name)
{
    const CUiString whole(name);
    int dot = -1;
    for (int i = whole.GetLength() - 1; i >= 0; --i) {
        if (whole[i] == L'/' || whole[i] == L'\\') break;
        if (whole[i] == L'.') {
            dot = i;
            break;
        }
    }
    if (dot < 0) return whole + L"@2x";
    return whole.Left(dot) + L"@2x" + whole.Mid(dot);
}

} // namespace

CImageCache::~CImageCache()
{
    RemoveAll();
}

// A typed name must start with its resource id: a text name of a typed
// resource is not accepted.
TImageInfo* CImageCache::Decode(const wchar_t* name, const wchar_t* type, DWORD mask, bool alphaBackground)
{
    TImageInfo* image = nullptr;
    if (HasType(type)) {
        const unsigned int id = LeadingResourceId(name);
        if (id == 0) return nullptr;
        image = CRenderEngine::LoadImageW(id, type, mask);
    } else {
        image = CRenderEngine::LoadImageW(name, nullptr, mask);
    }
    if (!image) return nullptr;
    // A layered window blends every picture with its alpha, opaque or not.
    if (alphaBackground) image->alphaChannel = true;
    if (HasType(type)) image->sResType = type;
    image->dwMask = mask;
    return image;
}

const TImageInfo* CImageCache::Add(const wchar_t* name, const wchar_t* type, DWORD mask, bool alphaBackground)
{
    if (!name) return nullptr;
    TImageInfo* image = Decode(name, type, mask, alphaBackground);
    if (!image) return nullptr;
    if (!m_images.Insert(name, image)) {
        CRenderEngine::FreeImage(image);
        return nullptr;
    }
    return image;
}

// On failure the caller keeps the bitmap.
const TImageInfo* CImageCache::Add(const wchar_t* name, HBITMAP bitmap, int width, int height, bool alpha)
{
    if (!name || !bitmap || width <= 0 || height <= 0) return nullptr;
    TImageInfo* image = new (std::nothrow) TImageInfo;
    if (!image) return nullptr;
    image->hBitmap = bitmap;
    image->nX = width;
    image->nY = height;
    image->alphaChannel = alpha;
    if (!m_images.Insert(name, image)) {
        delete image;
        return nullptr;
    }
    return image;
}

const TImageInfo* CImageCache::Find(const wchar_t* name)
{
    if (!name) return nullptr;
    return static_cast<TImageInfo*>(m_images.Find(name));
}

bool CImageCache::Remove(const wchar_t* name)
{
    if (!name) return false;
    const TImageInfo* image = static_cast<TImageInfo*>(m_images.Find(name, false));
    if (!image) return false;
    CRenderEngine::FreeImage(image);
    ForgetScaled();
    return m_images.Remove(name);
}

void CImageCache::RemoveAll()
{
    ReleaseValues<TImageInfo>(m_images, &CRenderEngine::FreeImage);
    ForgetScaled();
}

void CImageCache::ForgetScaled()
{
    ReleaseValues<TImageInfo>(m_scaled, &CRenderEngine::FreeImage);
}

// The variant is decoded for the copy and let go: only the copy at the
// window's scale is kept.
const TImageInfo* CImageCache::Scaled(const wchar_t* name, const CDpiScale& scale, bool alphaBackground)
{
    const TImageInfo* original = Find(name);
    if (!original || scale.IsIdentity()) return original;
    wchar_t prefix[16] = {};
    ::wsprintfW(prefix, L"%u|", scale.Dpi());
    const CUiString key = CUiString(prefix) + name;
    if (const auto* scaled = static_cast<const TImageInfo*>(m_scaled.Find(key))) return scaled;

    TImageInfo* variant = nullptr;
    if (scale.Percent() > 100 && !HasType(original->sResType)) {
        variant = Decode(SharperVariantName(name), nullptr, original->dwMask, alphaBackground);
    }
    const TImageInfo& from = variant ? *variant : *original;
    TImageInfo* scaled = new (std::nothrow) TImageInfo;
    if (scaled) {
        scaled->nX = std::max(1, scale.Scale(original->nX));
        scaled->nY = std::max(1, scale.Scale(original->nY));
        scaled->alphaChannel = original->alphaChannel || from.alphaChannel;
        scaled->sResType = original->sResType;
        scaled->dwMask = original->dwMask;
        scaled->hBitmap = ResamplePremultiplied(from.hBitmap, scaled->nX, scaled->nY, from.alphaChannel);
    }
    if (variant) CRenderEngine::FreeImage(variant);
    if (!scaled || !scaled->hBitmap || !m_scaled.Insert(key, scaled)) {
        if (scaled) CRenderEngine::FreeImage(scaled);
        return original;
    }
    return scaled;
}

// The record stays where it is, with its resource type and mask; only the
// picture is exchanged.
bool CImageCache::Reload(TImageInfo* image, const wchar_t* name, bool alphaBackground)
{
    TImageInfo* decoded = Decode(name, image->sResType, image->dwMask, alphaBackground);
    if (!decoded) return false;
    ::DeleteObject(image->hBitmap);
    image->hBitmap = decoded->hBitmap;
    image->nX = decoded->nX;
    image->nY = decoded->nY;
    image->alphaChannel = decoded->alphaChannel;
    decoded->hBitmap = nullptr;
    CRenderEngine::FreeImage(decoded);
    return true;
}

// Walked by index without reordering lookups, so each entry is visited once.
bool CImageCache::ReloadAll(bool alphaBackground)
{
    ForgetScaled();
    bool replaced = false;
    for (int i = 0; i < m_images.GetSize(); ++i) {
        const wchar_t* name = m_images.GetAt(i);
        TImageInfo* image = static_cast<TImageInfo*>(m_images.Find(name, false));
        if (image && Reload(image, name, alphaBackground)) replaced = true;
    }
    return replaced;
}

} // namespace Veneer
