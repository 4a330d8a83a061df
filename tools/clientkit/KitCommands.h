#pragma once
// The commands of clientkit, each returning the program's exit code:
// 0 done, 1 refused or failed (with the reason), 2 a command line that
// asks for nothing the kit does.
#include "tools/clientkit/KitOutput.h"

#include <string>
#include <vector>

namespace clientkit {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// One command line, without the program's name.
int RunClientKit(const std::vector<std::wstring>& arguments, Output& out, Output& err);

// A new publisher folder from a built client.
int InitFolder(const std::wstring& folder, const std::wstring& client, Output& out, Output& err);
// Every problem of a folder, one to a line, and a count.
int CheckFolderCommand(const std::wstring& folder, Output& out, Output& err);
// Pictures of the folder's login and game windows.
int PreviewFolder(const std::wstring& folder, const std::wstring& pictures, Output& out, Output& err);
// A copy of client made into the folder's game.
int BuildClient(const std::wstring& client, const std::wstring& folder, const std::wstring& output, Output& out,
                Output& err);

// The client beside the running program: velmora.exe.
std::wstring DefaultClient();

} // namespace clientkit
