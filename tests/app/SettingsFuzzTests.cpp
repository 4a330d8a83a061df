/*
 * Feeds randomly damaged settings documents, number texts, tail blocks and PE headers to the
 * client's parsers. RunWithin calls each test's lambda with a seed, the seed drives a Mutator, and
 * the parser gets the result, mostly from a GuardedBuffer sized closely to the data. Most checks
 * are loose, since damaged input has no single right answer: what counts is that the reading stays
 * in bounds.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/ClientSettings.h"
#include "tests/support/GuardedBuffer.h"
#include "tests/support/Mutator.h"

using namespace Velmora;
using testsupport::GuardedBuffer;
using testsupport::Mutator;
using testsupport::RunWithin;

namespace {

// Applies to each test separately, so the three together may take about 4.5 seconds.
constexpr auto kBudget = std::chrono::milliseconds(1500);

std::string ShippedSettings()
{
    const void* bytes = nullptr;
    unsigned size = 0;
    EXPECT_TRUE(Veneer::LockResourceBytes(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kSettingsResourceId), L"XML",
                                          &bytes, &size));
    // Built with an explicit length, so a zero byte in the resource would not cut the text short.
    return std::string(static_cast<const char*>(bytes), size);
}

// Damaged settings documents either load or fail; whatever loads is read
// into a record without crashing, and every text setting stays terminated
// within reach.
TEST(SettingsFuzz, DamagedDocumentsAreReadOrRefused)
{
    const std::string shipped = ShippedSettings();
    ASSERT_FALSE(shipped.empty());
    int loaded = 0;
    const int runs = RunWithin(kBudget, 200000, 1, [&](uint32_t seed) {
        // Besides pieces of markup the list has a number too large for 32 bits, to reach the
        // overflow handling of numeric settings.
        Mutator mutator(seed, {"<", ">", "/>", "\"", "=", "value", ",", "-", "&amp;", "99999999999"});
        const std::string bytes = mutator.Mutate(shipped, 6);
        GuardedBuffer block(bytes.size() + 1);
        const unsigned char* data = block.Place(bytes.data(), bytes.size());

        Veneer::CMarkup doc;
        ClientSettings settings;
        const bool valid = doc.LoadFromMem(data, static_cast<unsigned long>(bytes.size()));
        // ReadSettings must succeed exactly when the document loaded, however odd its content.
        EXPECT_EQ(valid, ReadSettings(doc, settings)) << "seed " << seed;
        if (valid) ++loaded;
        // No setting can have more characters than the document has bytes; a longer one would mean
        // that reading ran past the end.
        EXPECT_LT(settings.clientName.GetLength(), static_cast<int>(bytes.size()) + 1) << "seed " << seed;
        return !testing::Test::HasFailure();
    });
    EXPECT_GT(runs, 1000);
    // If every document were refused, the test would pass without ever having read a setting.
    EXPECT_GT(loaded, 0);
}

// Random number texts never make the parser read past the value's end.
TEST(SettingsFuzz, NumberTextsStayWithinTheirValue)
{
    const std::string seeds[] = {"292,139,862,489", "1024,545", "-1,+2;3x4", " 5 , 6"};
    const int runs = RunWithin(kBudget, 200000, 1, [&](uint32_t seed) {
        Mutator mutator(seed, {",", "-", "+", " ", "\t", "9999999999"});
        const std::string text = mutator.Mutate(seeds[seed % 4], 4);
        // Sized in bytes for the text and its terminator only: four characters need 10 bytes with
        // the 2-byte wchar_t of Windows.
        GuardedBuffer block((text.size() + 1) * sizeof(wchar_t));
        std::wstring wide(text.begin(), text.end());
        auto* value = reinterpret_cast<wchar_t*>(block.Place(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t)));
        // The results are not checked, as only the reading of the text matters here.
        RECT rect;
        SIZE size;
        ParseRect(value, rect);
        ParseSize(value, size);
        return true;
    });
    EXPECT_GT(runs, 1000);
}

// Random tail blocks split into items that are all non-empty pieces of the
// block, and PE headers with random damage never make the offset reader
// leave the header bytes.
TEST(SettingsFuzz, TailBlocksAndHeadersAreReadSafely)
{
    std::vector<unsigned char> image;
    ASSERT_TRUE(Veneer::ReadWholeFile(GetModulePath(), image));
    const std::string headers(reinterpret_cast<const char*>(image.data()), 1024);
    const int runs = RunWithin(kBudget, 100000, 1, [&](uint32_t seed) {
        // The zero byte is built with a length because the literal "\0" would convert to an empty
        // string.
        Mutator mutator(seed, {"|", "||", std::string(1, '\0'), "PE", "MZ", "\xFF\xFF\xFF\xFF"});
        const std::string block = mutator.Mutate("http://a/login|http://a/service", 6);
        for (const std::string& item : SplitText(block, "|")) {
            EXPECT_FALSE(item.empty());
            EXPECT_NE(std::string::npos, block.find(item));
        }
        Veneer::CUiString item;
        // The undamaged text has two items, so of the indexes 0 to 2 the last asks for one that is
        // normally absent.
        TailBlockItem(block, seed % 3, item);

        const std::string damaged = mutator.Mutate(headers, 3);
        // No spare byte here, unlike the document test: the header reader gets a length and needs
        // no terminator.
        GuardedBuffer guarded(damaged.size());
        TailBlockOffsetFromHeaders(guarded.Place(damaged.data(), damaged.size()), damaged.size());
        return !testing::Test::HasFailure();
    });
    EXPECT_GT(runs, 1000);
}

} // namespace
