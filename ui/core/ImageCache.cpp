#include "ui/core/ImageCache.h"

#include "ui/render/RenderEngine.h"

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
    return m_images.Remove(name);
}

void CImageCache::RemoveAll()
{
    for (int i = 0; i < m_images.GetSize(); ++i) {
        CRenderEngine::FreeImage(static_cast<TImageInfo*>(m_images.Find(m_images.GetAt(i), false)));
    }
    m_images.RemoveAll();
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
    bool replaced = false;
    for (int i = 0; i < m_images.GetSize(); ++i) {
        const wchar_t* name = m_images.GetAt(i);
        TImageInfo* image = static_cast<TImageInfo*>(m_images.Find(name, false));
        if (image && Reload(image, name, alphaBackground)) replaced = true;
    }
    return replaced;
}

} // namespace Veneer
