#pragma once
// What skinshot was asked to render, read from its command line.
#include <string>
#include <utility>
#include <vector>

namespace skinshot {

enum class SkinSource {
    File,      // the document is a file
    Archive,   // the document is a member of a zip file
    Executable // the document is a member of an executable's skin archive
};

struct Options
{
    SkinSource source = SkinSource::File;
    // The zip file or the executable; empty for a plain file.
    std::wstring container;
    // The document's path, or its member name inside the container.
    std::wstring document;
    std::wstring output;
    // 0 x 0 keeps the size the skin gives.
    int width = 0;
    int height = 0;
    std::wstring hover;
    std::wstring press;
    // Attribute lists applied to named controls before the first layout,
    // for what the application itself sets (the login buttons' places).
    std::vector<std::pair<std::wstring, std::wstring>> attributes;
};

// False, with a message for the user, when the arguments do not make a
// request.
bool ParseOptions(int argc, wchar_t** argv, Options& options, std::wstring& error);

const wchar_t* Usage();

} // namespace skinshot
