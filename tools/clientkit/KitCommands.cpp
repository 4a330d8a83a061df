/*
 * Turns a command line into one call of a command and passes that command's exit code back.
 * RunClientKit matches the first word together with the exact number of arguments, so a known
 * command with a wrong count falls through to the usage text just as an unknown one does. The
 * usage text goes to err. Checking a folder is done here by printing to out what CheckFolder
 * collected; the other commands are only called from here.
 */
#include "tools/clientkit/KitCommands.h"

#include "tools/clientkit/FolderCheck.h"

namespace clientkit {

namespace {

const wchar_t kUsageText[] = L"usage: clientkit init <folder> [--from <client.exe>]\n"
                             L"       clientkit check <folder>\n"
                             L"       clientkit preview <folder> <picture folder>\n"
                             L"       clientkit build <client.exe> <folder> <out.exe>\n"
                             L"\n"
                             L"init     writes a new publisher folder from a built client (by default the\n"
                             L"         velmora.exe beside clientkit): settings, skin, icon, pages, README\n"
                             L"check    names every problem of the folder as file:line:column: error|warning\n"
                             L"preview  draws the folder's login and game windows into PNG pictures\n"
                             L"build    writes a copy of the client with the folder's settings, skin, icon,\n"
                             L"         pages and names; refuses a folder with errors and a signed client";

void Usage(Output& err)
{
    const std::wstring text = kUsageText;
    size_t start = 0;
    // Prints one line per call of Line. For a, a newline and b, of size 3, the first pass prints a
    // and moves start to 2, the second prints b and moves it to 4, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        err.Line(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

std::wstring DefaultClient()
{
    wchar_t path[MAX_PATH + 1] = L"";
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    const size_t slash = folder.find_last_of(L"\\/");
    // The separator stays on the folder, so the name can be appended directly; a path without one
    // leaves the bare file name.
    folder = slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash + 1);
    return folder + L"velmora.exe";
}

int CheckFolderCommand(const std::wstring& folder, Output& out, Output&)
{
    Problems problems;
    FolderContents contents;
    CheckFolder(folder, problems, contents);
    for (const Problem& problem : problems.All()) out.Line(FormatProblem(problem, folder));
    const int errors = problems.Errors();
    const int warnings = problems.Warnings();
    out.Line(L"check: " + folder + L": " + std::to_wstring(errors) + (errors == 1 ? L" error, " : L" errors, ") +
             std::to_wstring(warnings) + (warnings == 1 ? L" warning" : L" warnings"));
    // Warnings alone still count as success.
    return errors > 0 ? kFailed : kDone;
}

int RunClientKit(const std::vector<std::wstring>& arguments, Output& out, Output& err)
{
    const size_t count = arguments.size();
    const std::wstring command = count > 0 ? arguments[0] : std::wstring();
    // init takes two words, or four when the third is --from.
    if (command == L"init" && (count == 2 || (count == 4 && arguments[2] == L"--from"))) {
        return InitFolder(arguments[1], count == 4 ? arguments[3] : DefaultClient(), out, err);
    }
    if (command == L"check" && count == 2) return CheckFolderCommand(arguments[1], out, err);
    if (command == L"preview" && count == 3) return PreviewFolder(arguments[1], arguments[2], out, err);
    if (command == L"build" && count == 4) return BuildClient(arguments[1], arguments[2], arguments[3], out, err);
    Usage(err);
    return kUsage;
}

} // namespace clientkit
