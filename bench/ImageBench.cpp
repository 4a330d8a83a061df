// Image loading, on the client's own skin pictures: what decoding costs next
// to merely having the bytes, what the pixel conversion adds to the decoder,
// and what the archive and file reads add to decoding.
#include "bench/BenchHarness.h"
#include "ui/core/PaintManagerUI.h"
#include "ui/render/ImageDecoder.h"
#include "ui/render/RenderEngine.h"
#include "ui/render/StbImage.h"
#include "ui/resource/ResourceReader.h"

#include <cstring>
#include <functional>

using namespace Veneer;

namespace {

using Bytes = std::vector<unsigned char>;

// The last figure's labels in ImageLoading spell out the count 14, so adding or removing a name
// here means changing them too.
const wchar_t* const kSkinPictures[] = {L"loginBg.png", L"minimize_n.png", L"minimize_h.png", L"minimize_p.png",
                                        L"close_n.png", L"close_h.png",    L"close_p.png",    L"PlayGameBg.png",
                                        L"kefubtn.png", L"refreshbtn.png", L"minibtn.png",    L"restorebtn.png",
                                        L"maxbtn.png",  L"closebtn.png"};

std::wstring SkinFile(const wchar_t* name)
{
    return std::wstring(L"" VELMORA_SKIN_DIR) + L"/" + name;
}

Bytes ReadSkinFile(const wchar_t* name)
{
    Bytes bytes;
    ReadWholeFile(SkinFile(name).c_str(), bytes);
    return bytes;
}

// Freeing the picture is part of the timed work, as it is in LoadOf. Both use the same mask, so
// the two differ only in how the bytes are reached.
void Decode(const Bytes& bytes)
{
    CRenderEngine::FreeImage(DecodeImage(bytes.data(), bytes.size(), 0xFFFF00FF));
}

// The body holds a reference, so bytes must outlive every call of it.
std::function<void()> DecodeOf(const Bytes& bytes)
{
    return [&bytes] { Decode(bytes); };
}

// Having the bytes at all: a copy of them.
std::function<void()> CopyOf(const Bytes& bytes, Bytes& copy)
{
    // Sized here, outside the returned body, so that the timing covers the memcpy and no
    // allocation.
    copy.resize(bytes.size());
    return [&bytes, &copy] {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        bench::Consume(copy.data());
    };
}

// The last argument, 4, asks for four channels per pixel whatever the file stores.
std::function<void()> StbDecodeOf(const Bytes& bytes)
{
    return [&bytes] {
        int width = 0, height = 0, channels = 0;
        stbi_image_free(
            stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4));
    };
}

// The name is looked up at each call in the resource location then set, so the same body measures
// the directory first and the archive later.
std::function<void()> LoadOf(const wchar_t* name)
{
    return [name] { CRenderEngine::FreeImage(CRenderEngine::LoadImage(name, nullptr, 0xFFFF00FF)); };
}

void LoadAll()
{
    for (const wchar_t* name : kSkinPictures)
        CRenderEngine::FreeImage(CRenderEngine::LoadImage(name, nullptr, 0xFFFF00FF));
}

// The floor for LoadAll: the same members in the same order, unpacked into one reused buffer and
// not decoded. It needs the archive set by SetResourceZip.
void InflateAll()
{
    Bytes bytes;
    for (const wchar_t* name : kSkinPictures) ReadZipMember(CPaintManagerUI::GetResourceZipHandle(), name, bytes);
}

// Run untimed before the archive figures, so that a picture that fails to load ends the group
// instead of being timed as a quick load.
bool AllLoad()
{
    for (const wchar_t* name : kSkinPictures) {
        TImageInfo* image = CRenderEngine::LoadImage(name);
        if (image == nullptr) return false;
        CRenderEngine::FreeImage(image);
    }
    return true;
}

std::vector<bench::Figure> ImageLoading()
{
    const Bytes background = ReadSkinFile(L"loginBg.png");
    const Bytes button = ReadSkinFile(L"close_n.png");
    // Static because the archive remains the resource location after this function returns, and
    // its bytes must still be there.
    static Bytes archive;
    ReadWholeFile(L"" VELMORA_SKIN_ARCHIVE, archive);
    if (background.empty() || button.empty() || archive.empty()) return {};

    Bytes backgroundCopy, buttonCopy;
    std::vector<bench::Figure> figures = {
        {"decode loginBg.png 1024x545", "copy of its bytes",
         bench::TimePairs(CopyOf(background, backgroundCopy), DecodeOf(background))},
        {"decode loginBg.png 1024x545", "stb_image decode alone",
         bench::TimePairs(StbDecodeOf(background), DecodeOf(background))},
        {"decode close_n.png 41x42", "copy of its bytes",
         bench::TimePairs(CopyOf(button, buttonCopy), DecodeOf(button))},
    };

    // The directory is timed before SetResourceZip, which would otherwise take over the lookups.
    CPaintManagerUI::SetResourcePath(L"" VELMORA_SKIN_DIR);
    figures.push_back({"load loginBg.png, resource dir", "decode from memory",
                       bench::TimePairs(DecodeOf(background), LoadOf(L"loginBg.png"))});

    // The skinned windows' form: the archive in memory, kept open.
    CPaintManagerUI::SetResourceZip(archive.data(), static_cast<unsigned>(archive.size()));
    // Returning empty here also drops the figures already measured.
    if (!AllLoad()) return {};
    figures.push_back({"load loginBg.png, memory archive", "decode from memory",
                       bench::TimePairs(DecodeOf(background), LoadOf(L"loginBg.png"))});
    figures.push_back(
        {"load all 14 skin pictures, archive", "inflate the 14 members", bench::TimePairs(InflateAll, LoadAll)});
    return figures;
}

// The filter "image" selects this group and the image drawing one; "image loading" selects this
// one alone.
const bench::Registration kImageLoading("image loading", &ImageLoading);

} // namespace
