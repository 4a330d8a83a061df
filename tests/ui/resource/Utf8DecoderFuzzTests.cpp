// Random byte strings, mostly ASCII with well-formed and broken sequences
// among them as skins and damaged skins hold them: the decoder must give
// exactly what the system's conversion gives, reading and writing only
// within its bounds (both end at no-access pages). Seeded; a failure names
// its seed.
#include "ui/resource/Utf8Decoder.h"

#include "tests/support/GuardedBuffer.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <random>
#include <string>
#include <vector>

using namespace Veneer;

namespace {

const std::vector<std::string> kPieces = {
    "<Button name=\"close\" />",
    " ",
    "\r\n",
    "\xC3\xA9",
    "\xE6\x96\xB0",
    "\xF0\x9F\x98\x80",
    "\xEF\xBB\xBF",
    "\xED\xA0\x80",
    "\xC0\xAF",
    "\xE4\xB8",
    "\x80",
    "\xF4\x90\x80\x80",
    "\xFF",
    "\xEF\xBF\xBF",
    "\xEF\xBF\xBE",
    "\xF4\x8F\xBF\xBF",
    "\xF1",
    std::string("\0", 1),
};

std::string RandomText(std::mt19937& random)
{
    std::string text;
    const size_t pieces = random() % 40;
    for (size_t i = 0; i < pieces; ++i) {
        switch (random() % 4) {
        case 0:
            text += std::string(random() % 40, static_cast<char>('a' + random() % 26));
            break;
        case 1:
            text += static_cast<char>(random() % 256);
            break;
        default:
            text += kPieces[random() % kPieces.size()];
            break;
        }
    }
    return text;
}

TEST(Utf8DecodeFuzz, GivesWhatTheSystemGivesForRandomText)
{
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        std::mt19937 random(seed);
        const std::string bytes = RandomText(random);
        std::wstring expected(bytes.size(), L'\0');
        if (!bytes.empty()) {
            const int length = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()),
                                                     &expected[0], static_cast<int>(expected.size()));
            ASSERT_GT(length, 0) << "seed " << seed;
            expected.resize(static_cast<size_t>(length));
        }
        testsupport::GuardedBuffer input(bytes.size() + 1);
        testsupport::GuardedBuffer output(bytes.size() * sizeof(wchar_t) + 2);
        wchar_t* out = reinterpret_cast<wchar_t*>(output.Tail(bytes.size() * sizeof(wchar_t)));
        size_t length = 0;
        ASSERT_TRUE(DecodeUtf8(input.Place(bytes.data(), bytes.size()), bytes.size(), out, length)) << "seed " << seed;
        ASSERT_EQ(expected, std::wstring(out, length)) << "seed " << seed;
    }
}

} // namespace
