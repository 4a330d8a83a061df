// The client's start-up as a player meets it, watched from the outside on
// the built velmora.exe: the time from the process start to the first
// UpdateLayeredWindow of its login window, and its private bytes once that
// window has settled. The baseline is velmora_startup_floor.exe, the least
// program that shows the same picture the same way, started and watched
// alike in the same run, the two taking turns.
#include "bench/BenchHarness.h"
#include "bench/ShownPicture.h"
#include "bench/StartedProgram.h"
#include "ui/skin/ResourceReader.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const wchar_t kClientExe[] = L"" VELMORA_CLIENT_EXE;
const wchar_t kFloorExe[] = L"" VELMORA_FLOOR_EXE;
const wchar_t kLoginPicture[] = L"" VELMORA_SKIN_DIR L"/loginBg.png";
const wchar_t kLoginTitle[] = L"Velmora";
constexpr int kRuns = 15;
constexpr double kShowTimeoutSeconds = 30;
constexpr DWORD kSettleMs = 500;
constexpr DWORD kCloseTimeoutMs = 10000;

struct Series {
    std::vector<double> fromCreate;
    std::vector<double> fromResume;
    std::vector<double> privateBytes;
    std::vector<double> privateRegions;
};

std::string Narrow(const wchar_t* text)
{
    std::string narrow;
    for (; *text; ++text) narrow += static_cast<char>(*text);
    return narrow;
}

bool Fail(const wchar_t* exe, const char* why)
{
    std::printf("start-up: %s %s\n", Narrow(exe).c_str(), why);
    return false;
}

// The harness clock when program's window first shows the picture; 0 when
// it did not within the time allowed.
double WaitUntilShown(bench::StartedProgram& program, const bench::ShownPicture& picture)
{
    HWND window = nullptr;
    while (bench::Now() - program.CreatedAt() < kShowTimeoutSeconds && !program.HasEnded()) {
        if (!window) window = program.FindLayeredWindow(kLoginTitle);
        if (window && picture.IsShownBy(window)) return bench::Now();
        ::Sleep(1);
    }
    return 0;
}

// One start of exe, added to series; a leftover copy would refuse the next
// start of the client, so the program must end before the next one begins.
bool MeasureOnce(const wchar_t* exe, const bench::ShownPicture& picture, Series& series)
{
    bench::StartedProgram program(exe);
    if (!program.Started()) return Fail(exe, "could not be started");
    const double shownAt = WaitUntilShown(program, picture);
    if (shownAt == 0) return Fail(exe, "showed no login picture in its layered window \"Velmora\"");
    ::Sleep(kSettleMs);
    const double privateBytes = program.PrivateBytes();
    const double privateRegions = program.CommittedPrivateRegions();
    if (!program.CloseAndWait(kCloseTimeoutMs)) return Fail(exe, "did not end on WM_CLOSE");
    if (privateBytes <= 0) return Fail(exe, "gave no private byte count");
    series.fromCreate.push_back(shownAt - program.CreatedAt());
    series.fromResume.push_back(shownAt - program.ResumedAt());
    series.privateBytes.push_back(privateBytes);
    series.privateRegions.push_back(privateRegions);
    return true;
}

double FileBytes(const wchar_t* path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExW(path, GetFileExInfoStandard, &data)) return 0;
    return static_cast<double>(data.nFileSizeHigh) * 4294967296.0 + data.nFileSizeLow;
}

std::vector<bench::Figure> StartUp()
{
    std::vector<unsigned char> encoded;
    Veneer::ReadWholeFile(kLoginPicture, encoded);
    const bench::ShownPicture picture(encoded);
    if (!picture.HasSamples()) {
        Fail(kLoginPicture, "cannot be decoded, or has too few opaque points to watch");
        return {};
    }
    Series client, floor;
    for (int run = 0; run < kRuns; ++run) {
        if (!MeasureOnce(kClientExe, picture, client) || !MeasureOnce(kFloorExe, picture, floor)) return {};
    }
    using bench::Median;
    return {
        {"process start to first picture", Median(client.fromCreate), "the floor", Median(floor.fromCreate)},
        {"resumed thread to first picture", Median(client.fromResume), "the floor", Median(floor.fromResume)},
        {"private bytes, settled", Median(client.privateBytes), "the floor", Median(floor.privateBytes),
         bench::Unit::Bytes},
        {"committed private regions, settled", Median(client.privateRegions), "the floor",
         Median(floor.privateRegions), bench::Unit::Bytes},
        {"velmora.exe, this build's file", FileBytes(kClientExe), "the floor's file", FileBytes(kFloorExe),
         bench::Unit::Bytes},
    };
}

const bench::Registration kStartUp(
    "startup: velmora.exe against a program that only shows its login picture (targets: time 1.5x, "
    "private bytes 2x)",
    &StartUp);

} // namespace
