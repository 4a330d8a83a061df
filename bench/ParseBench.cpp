// The markup parser on whole documents, from their bytes as a file or an
// archive member holds them to the parsed tree, set against one conversion
// of the same document from UTF-8 to UTF-16 (MultiByteToWideChar): the one
// pass over its characters that no parser of this text can do without.
// Each conversion writes into a new buffer of the size a parse allocates for
// the same bytes, as a parse does: a buffer kept from one call to the next
// would spare the conversion the fresh memory (on a large document, mostly
// its page faults) that every parse pays.
// The documents: the three shipped skins, and a generated one of about
// 2 MB in UTF-8 and in UTF-16. The parser decodes UTF-8 itself (the same
// result as the conversion, quicker on ASCII); a figure of that decoding
// alone shows how much of a parse's lead it makes.
#include "bench/BenchHarness.h"
#include "ui/resource/Markup.h"
#include "ui/resource/ResourceReader.h"
#include "ui/resource/Utf8Decoder.h"

#include <windows.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Veneer;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes SkinFile(const wchar_t* name)
{
    Bytes bytes;
    ReadWholeFile((std::wstring(L"" VELMORA_SKIN_DIR) + L"\\" + name).c_str(), bytes);
    return bytes;
}

// A large skin of the shipped skins' kind: nested layouts of buttons and
// labels with the attributes they carry there, Chinese texts and tooltips
// among them, an entity now and then, and a comment per section.
Bytes GeneratedSkin(size_t atLeast)
{
    std::string text = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Window size=\"1286,768\" "
                       "sizebox=\"4,4,6,6\" caption=\"0,0,0,98\" roundcorner=\"5,5\">\n"
                       "  <Font name=\"\xE6\x96\xB0\xE5\xAE\x8B\xE4\xBD\x93\" size=\"15\" bold=\"true\" />\n"
                       "  <VerticalLayout bkimage=\"file='PlayGameBg.png' corner='10,32,10,10' "
                       "mask='0xffff00ff'\">\n";
    for (int section = 0; text.size() < atLeast; ++section) {
        const std::string n = std::to_string(section);
        text += "    <!-- section " + n + " -->\n    <HorizontalLayout name=\"row" + n +
                "\" height=\"32\" padding=\"2,2,2,2\">\n";
        for (int i = 0; i < 8; ++i) {
            const std::string id = n + "_" + std::to_string(i);
            text += "      <Button name=\"button" + id +
                    "\" width=\"27\" height=\"27\" textcolor=\"#FF000000\" disabledtextcolor=\"#FFA7A6AA\" "
                    "align=\"center\" tooltip=\"\xE5\xAE\xA2\xE6\x9C\x8D &amp; " +
                    id +
                    "\" normalimage=\"file='kefubtn.png' source='0,0,27,27'\" "
                    "hotimage=\"file='kefubtn.png' source='27,0,54,27'\" "
                    "pushedimage=\"file='kefubtn.png' source='54,0,81,27'\" />\n"
                    "      <Label name=\"label" +
                    id + "\" text=\"\xE6\x98\xBE\xE7\xA4\xBA\xE6\xB8\xB8\xE6\x88\x8F\" textcolor=\"#00FFFBF0\" />\n";
        }
        text += "    </HorizontalLayout>\n";
    }
    text += "  </VerticalLayout>\n</Window>\n";
    return Bytes(text.begin(), text.end());
}

// The same document in UTF-16 with its byte-order mark.
Bytes Utf16Of(const Bytes& utf8)
{
    const char* source = reinterpret_cast<const char*>(utf8.data()) + 3; // past the UTF-8 mark
    const int size = static_cast<int>(utf8.size()) - 3;
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, source, size, nullptr, 0);
    Bytes utf16(2 + static_cast<size_t>(length) * 2);
    utf16[0] = 0xFF;
    utf16[1] = 0xFE;
    ::MultiByteToWideChar(CP_UTF8, 0, source, size, reinterpret_cast<wchar_t*>(utf16.data() + 2), length);
    return utf16;
}

std::function<void()> ConvertOnce(const Bytes& utf8)
{
    return [&utf8] {
        const int size = static_cast<int>(utf8.size());
        const std::unique_ptr<wchar_t[]> into(new wchar_t[utf8.size() + 1]);
        ::MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(utf8.data()), size, into.get(), size + 1);
        bench::Consume(into.get());
    };
}

// The parser's own decoding alone, into a new buffer like the conversion's.
std::function<void()> DecodeOnce(const Bytes& utf8)
{
    return [&utf8] {
        const std::unique_ptr<wchar_t[]> into(new wchar_t[utf8.size() + 1]);
        size_t length = 0;
        DecodeUtf8(utf8.data(), utf8.size(), into.get(), length);
        bench::Consume(into.get());
    };
}

std::function<void()> ParseOf(const Bytes& bytes, int encoding)
{
    return [&bytes, encoding] {
        CMarkup markup;
        bench::Consume(reinterpret_cast<const void*>(static_cast<uintptr_t>(
            markup.LoadFromMem(bytes.data(), static_cast<unsigned long>(bytes.size()), encoding))));
    };
}

bool Parses(const Bytes& bytes, int encoding)
{
    CMarkup markup;
    return markup.LoadFromMem(bytes.data(), static_cast<unsigned long>(bytes.size()), encoding) &&
           markup.GetRoot().IsValid();
}

std::string Kilobytes(const Bytes& bytes)
{
    return std::to_string((bytes.size() + 512) / 1024) + " KiB";
}

std::vector<bench::Figure> Parsing()
{
    std::vector<bench::Figure> figures;
    for (const wchar_t* name : {L"login.xml", L"loginWebWnd.xml", L"playGameWindow.xml"}) {
        const Bytes bytes = SkinFile(name);
        if (bytes.empty() || !Parses(bytes, MARKUP_ENCODING_UTF8)) return {};
        std::string label = "parse ";
        for (const wchar_t* p = name; *p; ++p) label += static_cast<char>(*p);
        figures.push_back({label + " (" + std::to_string(bytes.size()) + " bytes)", "one UTF-8 conversion, new buffer",
                           bench::TimePairs(ConvertOnce(bytes), ParseOf(bytes, MARKUP_ENCODING_UTF8))});
    }
    // Where a parse's decoding stands against the conversion (ASCII with a
    // few Chinese names).
    const Bytes game = SkinFile(L"playGameWindow.xml");
    figures.push_back({"the parser's decoding, playGameWindow.xml", "one UTF-8 conversion, new buffer",
                       bench::TimePairs(ConvertOnce(game), DecodeOnce(game))});
    const Bytes large = GeneratedSkin(2 * 1024 * 1024);
    const Bytes large16 = Utf16Of(large);
    if (!Parses(large, MARKUP_ENCODING_UTF8) || !Parses(large16, MARKUP_ENCODING_UTF16)) return {};
    figures.push_back({"parse a generated skin, UTF-8, " + Kilobytes(large), "one UTF-8 conversion, new buffer",
                       bench::TimePairs(ConvertOnce(large), ParseOf(large, MARKUP_ENCODING_UTF8))});
    figures.push_back({"parse the same skin, UTF-16, " + Kilobytes(large16), "one UTF-8 conversion, new buffer",
                       bench::TimePairs(ConvertOnce(large), ParseOf(large16, MARKUP_ENCODING_UTF16))});
    return figures;
}

const bench::Registration kParsing("markup parsing, from the document's bytes (target: 2x one conversion)", &Parsing);

} // namespace
