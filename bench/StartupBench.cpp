// The client's start-up as a player meets it, watched from the outside on
// the built velmora.exe: the time from the process start to the first
// UpdateLayeredWindow of its login window, and its private bytes once that
// window has settled. The baseline is velmora_startup_floor.exe, the least
// program that shows the same picture the same way, started and watched
// alike in the same run: the two take turns, and which of them starts first
// changes from one pair of starts to the next.
#include "bench/BenchHarness.h"
#include "bench/ShownPicture.h"
#include "bench/StartedProgram.h"
#include "ui/resource/ResourceReader.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const wchar_t kClientExe[] = L"" VELMORA_CLIENT_EXE;
const wchar_t kFloorExe[] = L"" VELMORA_FLOOR_EXE;
const wchar_t kLoginPicture[] = L"" VELMORA_SKIN_DIR L"/loginBg.png";
const wchar_t kLoginTitle[] = L"Velmora";
constexpr double kShowTimeoutSeconds = 30;
constexpr DWORD kSettleMs = 500;
constexpr DWORD kCloseTimeoutMs = 10000;

// One start's figures.
struct Start
{
    double fromCreate = 0;
    double fromResume = 0;
    double privateBytes = 0;
    double privateRegions = 0;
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

// One start of exe; a leftover copy would refuse the next start of the
// client, so the program must end before the next one begins.
bool MeasureOnce(const wchar_t* exe, const bench::ShownPicture& picture, Start& start)
{
    bench::StartedProgram program(exe);
    if (!program.Started()) return Fail(exe, "could not be started");
    const double shownAt = WaitUntilShown(program, picture);
    if (shownAt == 0) return Fail(exe, "showed no login picture in its layered window \"Velmora\"");
    ::Sleep(kSettleMs);
    start.privateBytes = program.PrivateBytes();
    start.privateRegions = program.CommittedPrivateRegions();
    if (!program.CloseAndWait(kCloseTimeoutMs)) return Fail(exe, "did not end on WM_CLOSE");
    if (start.privateBytes <= 0) return Fail(exe, "gave no private byte count");
    start.fromCreate = shownAt - program.CreatedAt();
    start.fromResume = shownAt - program.ResumedAt();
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
    // Each start gives four figures; the pairs of starts are kept, and the
    // figures taken apart afterwards.
    std::vector<Start> clientStarts, floorStarts;
    const bench::Pairs started = bench::MeasurePairs([&](bool isClient, double& value) {
        Start start;
        if (!MeasureOnce(isClient ? kClientExe : kFloorExe, picture, start)) return false;
        (isClient ? clientStarts : floorStarts).push_back(start);
        value = start.fromCreate;
        return true;
    });
    if (started.subject.empty()) return {};
    const auto pairsOf = [&](double Start::*figure) {
        bench::Pairs pairs;
        for (const Start& start : floorStarts) pairs.baseline.push_back(start.*figure);
        for (const Start& start : clientStarts) pairs.subject.push_back(start.*figure);
        return pairs;
    };
    return {
        {"process start to first picture", "the floor", started},
        {"resumed thread to first picture", "the floor", pairsOf(&Start::fromResume)},
        {"private bytes, settled", "the floor", pairsOf(&Start::privateBytes), bench::Unit::Bytes},
        {"committed private regions, settled", "the floor", pairsOf(&Start::privateRegions), bench::Unit::Bytes},
        bench::Single("velmora.exe, this build's file", FileBytes(kClientExe), "the floor's file", FileBytes(kFloorExe),
                      bench::Unit::Bytes),
    };
}

const bench::Registration
    kStartUp("startup: velmora.exe against a program that only shows its login picture (targets: time 1.25x, "
             "private bytes 1.6x)",
             &StartUp);

} // namespace
