/*
 * Parses a skin's image text into a descriptor that is passed along and changed key by key. The
 * caller seeds it with InitialImageDescriptor, then runs ScanImageDescriptor over one or more
 * texts, and settings carry from one text to the next. A key that starts another picture first
 * hands the current state to the sink. The last picture is never handed over, so the caller must
 * use what the descriptor holds after the final scan.
 */
#include "ui/render/ImageDescriptor.h"

#include <cwchar>

namespace Veneer {
namespace {

bool IsBlank(wchar_t ch)
{
    // The terminator is not blank, so skipping stops at the end of the text.
    return ch >= 1 && ch <= 32;
}

const wchar_t* SkipBlanks(const wchar_t* p)
{
    while (IsBlank(*p)) p = CharNextW(p);
    return p;
}

LONG ClampToLong(long long value)
{
    if (value > 0x7FFFFFFFLL) return 0x7FFFFFFF;
    if (value < -0x7FFFFFFFLL - 1) return -0x7FFFFFFF - 1;
    return static_cast<LONG>(value);
}

// Four decimal numbers, each followed by exactly one separator character;
// numbers missing at the end read as 0.
RECT ReadFourNumbers(const wchar_t* value)
{
    LONG numbers[4] = {};
    const wchar_t* p = value;
    for (LONG& number : numbers) {
        wchar_t* end = nullptr;
        // Without digits wcstol leaves end at p, giving 0, and the step below still consumes one
        // character: "1 ,2" reads as 1, 0, 2, 0.
        number = wcstol(p, &end, 10);
        if (*end == L'\0') break;
        p = end + 1;
    }
    return RECT{numbers[0], numbers[1], numbers[2], numbers[3]};
}

RECT RelativeDest(const wchar_t* value, const RECT& item, const CDpiScale& scale)
{
    const RECT offsets = scale.Scale(ReadFourNumbers(value));
    // All four offsets count from item's left-top corner, so right and bottom are positions, not
    // insets. At 100 %, "5,5,200,30" in item {10,20,110,70} gives {15,25,210,50}, and the cut
    // below makes right 110.
    RECT dest = {ClampToLong(static_cast<long long>(item.left) + offsets.left),
                 ClampToLong(static_cast<long long>(item.top) + offsets.top),
                 ClampToLong(static_cast<long long>(item.left) + offsets.right),
                 ClampToLong(static_cast<long long>(item.top) + offsets.bottom)};
    if (dest.right > item.right) dest.right = item.right;
    if (dest.bottom > item.bottom) dest.bottom = item.bottom;
    return dest;
}

DWORD ReadColor(const wchar_t* value)
{
    if (*value == L'#') ++value;
    return wcstoul(value, nullptr, 16);
}

// A key that names a picture finishes the one named before it, if any.
void StartImage(TImageDescriptor& descriptor, const ImageDescriptorSink& pending)
{
    if (descriptor.imageCount > 0) pending(descriptor);
}

void ApplyKey(const CUiString& key, const CUiString& value, const RECT& item, const CDpiScale& scale,
              TImageDescriptor& descriptor, const ImageDescriptorSink& pending)
{
    if (key == L"file") {
        StartImage(descriptor, pending);
        descriptor.name = value;
        ++descriptor.imageCount;
    } else if (key == L"res") {
        StartImage(descriptor, pending);
        // Not counted, so in "res='5' restype='PNG'" the type joins the name before anything is
        // handed on.
        descriptor.name = value;
    } else if (key == L"restype") {
        StartImage(descriptor, pending);
        descriptor.resType = value;
        ++descriptor.imageCount;
    } else if (key == L"dest") {
        descriptor.dest = RelativeDest(value, item, scale);
    } else if (key == L"source") {
        descriptor.source = ReadFourNumbers(value);
    } else if (key == L"corner") {
        descriptor.corner = ReadFourNumbers(value);
    } else if (key == L"mask") {
        descriptor.mask = ReadColor(value);
    } else if (key == L"fade") {
        descriptor.fade = static_cast<BYTE>(wcstol(value, nullptr, 10));
    } else if (key == L"hole") {
        descriptor.hole = value == L"true";
    } else if (key == L"xtiled") {
        descriptor.xtiled = value == L"true";
    } else if (key == L"ytiled") {
        descriptor.ytiled = value == L"true";
    }
}

} // namespace

TImageDescriptor InitialImageDescriptor(const RECT& item, const wchar_t* image)
{
    TImageDescriptor descriptor;
    if (image != nullptr) descriptor.name = image;
    descriptor.dest = item;
    return descriptor;
}

void ScanImageDescriptor(const wchar_t* text, const RECT& item, TImageDescriptor& descriptor,
                         const ImageDescriptorSink& pending, const CDpiScale& scale)
{
    // Restarting the count lets the first naming key of a second text replace the earlier picture
    // instead of handing it on.
    descriptor.imageCount = 0;
    if (text == nullptr) return;
    const wchar_t* p = text;
    for (;;) {
        p = SkipBlanks(p);
        if (*p == L'\0') return;
        const wchar_t* key = p;
        while (*p != L'\0' && *p != L'=' && !IsBlank(*p)) p = CharNextW(p);
        const CUiString keyText(key, static_cast<int>(p - key));
        p = SkipBlanks(p);
        // A bare name such as "a.png" ends here, leaving the descriptor as it was.
        if (*p != L'=') return;
        p = SkipBlanks(p + 1);
        if (*p != L'\'') return;
        const wchar_t* value = ++p;
        while (*p != L'\0' && *p != L'\'') p = CharNextW(p);
        if (*p != L'\'') return;
        const CUiString valueText(value, static_cast<int>(p - value));
        // An empty value changes nothing and starts no picture, but scanning continues.
        if (!valueText.IsEmpty()) ApplyKey(keyText, valueText, item, scale, descriptor, pending);
        // Only a plain space lets the list go on.
        if (*++p != L' ') return;
    }
}

} // namespace Veneer
