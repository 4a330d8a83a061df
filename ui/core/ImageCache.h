#pragma once
// The pictures of one paint manager, decoded once and kept by name.
#include "ui/base/StdStringPtrMap.h"
#include "ui/base/UiBase.h"
#include "ui/core/DpiScale.h"
#include "ui/render/ImageInfo.h"

namespace Veneer {

// The cache owns its records and their bitmaps. A record keeps its address
// until it is removed, also through a reload, so that records held elsewhere
// stay valid. With a type, a name's leading decimal number is the resource id
// of that type; without one, the name is a file in the resource location.
// Pictures decoded for a window with a per-pixel transparent background are
// always alpha-blended.
class CImageCache
{
public:
    CImageCache() = default;
    CImageCache(const CImageCache&) = delete;
    CImageCache& operator=(const CImageCache&) = delete;
    ~CImageCache();

    // Null when the picture cannot be decoded or the name is cached already.
    const TImageInfo* Add(const wchar_t* name, const wchar_t* type, DWORD mask, bool alphaBackground);
    // The cache takes over bitmap when the result is not null.
    const TImageInfo* Add(const wchar_t* name, HBITMAP bitmap, int width, int height, bool alpha);
    const TImageInfo* Find(const wchar_t* name);
    bool Remove(const wchar_t* name);
    void RemoveAll();
    // Decodes every picture again into its record, with the type and mask it
    // was first decoded with; a picture that fails keeps its old bitmap.
    // True when some picture was replaced.
    bool ReloadAll(bool alphaBackground);

    // The cached picture as it is drawn at scale: itself at 100 %, else a
    // copy at the scaled size, resampled once per scale and kept until the
    // picture is removed or reloaded. A file picture's sharper variant
    // ("name@2x.png" beside "name.png") is the one resampled when the
    // resource location has it. Null when the name is not cached.
    const TImageInfo* Scaled(const wchar_t* name, const CDpiScale& scale, bool alphaBackground);

private:
    static TImageInfo* Decode(const wchar_t* name, const wchar_t* type, DWORD mask, bool alphaBackground);
    static bool Reload(TImageInfo* image, const wchar_t* name, bool alphaBackground);
    void ForgetScaled();

    CStdStringPtrMap m_images; // name to TImageInfo*
    CStdStringPtrMap m_scaled; // dpi, '|' and name to TImageInfo*
};

} // namespace Veneer
