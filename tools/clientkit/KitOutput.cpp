/*
 * Writes each message line to a console as UTF-16 or to a redirected stream as UTF-8, and joins
 * collected lines into one text.
 */
#include "tools/clientkit/KitOutput.h"

namespace clientkit {

void StreamOutput::Line(const std::wstring& text)
{
    HANDLE handle = ::GetStdHandle(m_stream);
    // A program without this standard stream drops its messages silently.
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
    const std::wstring line = text + L"\r\n";
    DWORD mode = 0;
    DWORD written = 0;
    // GetConsoleMode succeeds only on a console, which tells the two cases apart: WriteConsoleW
    // fails on a file or pipe.
    if (::GetConsoleMode(handle, &mode)) {
        ::WriteConsoleW(handle, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        return;
    }
    const int length = static_cast<int>(line.size());
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, line.data(), length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return;
    std::string utf8(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, line.data(), length, &utf8[0], bytes, nullptr, nullptr);
    ::WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

std::wstring LineOutput::Text() const
{
    std::wstring text;
    for (const std::wstring& line : m_lines) text += line + L"\n";
    return text;
}

} // namespace clientkit
