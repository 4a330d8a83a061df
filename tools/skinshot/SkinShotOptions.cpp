/*
 * Reads the command line into an Options value in one pass from left to right, each option
 * consuming the values that follow it. What depends on several arguments together is checked after
 * the pass, so options and document may come in any order. Failures set a message and return false
 * at once, leaving options partly filled.
 */
#include "tools/skinshot/SkinShotOptions.h"

#include <cwchar>

namespace skinshot {

namespace {

bool ParseSize(const std::wstring& text, int& width, int& height)
{
    // For "640x480" the first number stops at the x and the second must stop at the end of the
    // text, so "640x480px" is refused. A number too large for long is clamped by wcstol and then
    // fails the range check. width and height change only on success.
    wchar_t* end = nullptr;
    const long w = std::wcstol(text.c_str(), &end, 10);
    if (end == text.c_str() || (*end != L'x' && *end != L'X')) return false;
    const wchar_t* rest = end + 1;
    const long h = std::wcstol(rest, &end, 10);
    if (end == rest || *end != L'\0') return false;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace

const wchar_t* Usage()
{
    return L"usage: skinshot [--zip ARCHIVE | --exe EXECUTABLE] [--size WIDTHxHEIGHT]\n"
           L"                [--attr NAME 'name=\"value\" ...']... [--hover NAME | --press NAME]\n"
           L"                --out PICTURE.png DOCUMENT\n"
           L"  DOCUMENT is a skin file, or a member of ARCHIVE or of EXECUTABLE's skin archive.\n";
}

bool ParseOptions(int argc, wchar_t** argv, Options& options, std::wstring& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == L"--zip" || arg == L"--exe") {
            // A container already set means --zip or --exe came before; a second one is refused
            // rather than replacing the first.
            if (!hasValue || !options.container.empty()) {
                error = L"give one archive or executable";
                return false;
            }
            options.source = arg == L"--zip" ? SkinSource::Archive : SkinSource::Executable;
            options.container = argv[++i];
        } else if (arg == L"--size") {
            // The order of the tests matters: argv is advanced only when a value is there.
            if (!hasValue || !ParseSize(argv[++i], options.width, options.height)) {
                error = L"--size takes WIDTHxHEIGHT, each 1 to 16384";
                return false;
            }
        } else if (arg == L"--attr") {
            if (i + 2 >= argc) {
                error = L"--attr needs a control name and an attribute list";
                return false;
            }
            // Pairs are kept in the order given, and --attr may be repeated, also for the same
            // control.
            options.attributes.emplace_back(argv[i + 1], argv[i + 2]);
            i += 2;
        } else if (arg == L"--hover" || arg == L"--press" || arg == L"--out") {
            if (!hasValue) {
                error = arg + L" needs a value";
                return false;
            }
            std::wstring& target = arg == L"--hover"   ? options.hover
                                   : arg == L"--press" ? options.press
                                                       : options.output;
            // The next argument is taken as it is, even when it starts with a dash; a repeated
            // option keeps its last value.
            target = argv[++i];
        } else if (!arg.empty() && arg[0] == L'-') {
            error = L"unknown option " + arg;
            return false;
        } else if (options.document.empty()) {
            options.document = arg;
        } else {
            error = L"only one document";
            return false;
        }
    }
    if (options.document.empty() || options.output.empty()) {
        error = L"a document and --out are needed";
        return false;
    }
    if (!options.hover.empty() && !options.press.empty()) {
        error = L"--hover and --press exclude each other";
        return false;
    }
    return true;
}

} // namespace skinshot
