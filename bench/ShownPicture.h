#pragma once
// Tells from the screen whether a window shows a given picture yet: a
// layered window is visible from ShowWindow on, but its face appears only
// with its first UpdateLayeredWindow, so only the pixels tell.
#include <windows.h>
#include <vector>

namespace bench {

class ShownPicture
{
public:
    // Samples the picture in the encoded bytes (any format the toolkit
    // reads) at opaque points of its left band, away from whatever another
    // window or a button may cover. No samples when it cannot be decoded.
    explicit ShownPicture(const std::vector<unsigned char>& encoded);
    ~ShownPicture();
    ShownPicture(const ShownPicture&) = delete;
    ShownPicture& operator=(const ShownPicture&) = delete;

    bool HasSamples() const { return m_samples.size() >= kFewestSamples; }
    // Every sample is on the screen where hwnd's top-left corner puts it.
    bool IsShownBy(HWND hwnd) const;

private:
    struct Sample
    {
        POINT at;
        COLORREF colour;
    };
    static constexpr size_t kFewestSamples = 8;

    std::vector<Sample> m_samples;
    HDC m_screen;
};

} // namespace bench
