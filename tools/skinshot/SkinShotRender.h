#pragma once
// Builds a skin document into a real window of the toolkit, lays it out and
// paints it as its window would, points at its controls as a person's
// pointer would, and photographs it.
#include "tools/skinshot/SkinShotOptions.h"
#include "tools/skinshot/SkinShotWindow.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace skinshot {

// Where a skin document comes from.
struct SkinLocation
{
    Veneer::UILIB_RESOURCETYPE type = Veneer::UILIB_RES_FILE;
    std::wstring folder;   // full path, ending in a separator
    std::wstring document; // inside folder, the archive or the executable
    std::wstring zipName;
    // With UILIB_RES_ZIPRESOURCE: a skin archive in memory in place of the
    // resource module's, which must outlive the pictures drawn from it.
    // Unlike a folder it may lie on any drive.
    const std::vector<unsigned char>* archive = nullptr;
};

// The document options name: a file, a member of a zip file or a member of
// an executable's skin archive (whose module then becomes the toolkit's
// resource module).
bool Locate(const Options& options, SkinLocation& location, std::wstring& message);

// A skin document in a window of its own, far off the screen.
class SkinPicture
{
public:
    // Sets a window up before its first layout, as the application would in
    // its InitWindow; false with a message stops the rendering.
    using Preparation = std::function<bool(SkinShotWindow& window, std::wstring& message)>;

    // Builds the document, prepares the window and lays it out at size
    // (0 x 0: the document's own size, or 800 x 600 without one).
    bool Open(const SkinLocation& location, SIZE size, const Preparation& prepare, std::wstring& message);

    SkinShotWindow& Window() { return *m_window; }
    SIZE Size() const { return m_size; }

    // Moves the pointer to the middle of the named control, and presses the
    // left button there when press is set.
    bool PointAt(const std::wstring& name, bool press, std::wstring& message);
    // Lets go of the button away from every control and leaves the window:
    // no control stays hot or pushed.
    void LetGo();
    // What the window shows: 0xAARRGGBB with straight alpha, rows top first;
    // transparent where a layered window is, or where its region cuts.
    std::vector<uint32_t> Capture();

private:
    std::unique_ptr<SkinShotWindow> m_window;
    SIZE m_size{};
};

// skinshot's whole work: 0 when the picture was written; otherwise message
// says why not.
int RenderSkin(const Options& options, std::wstring& message);

} // namespace skinshot
