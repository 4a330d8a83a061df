/*
 * Strict readers for values written as text: number lists, single attribute values and lists of
 * name="value" pairs. Each walks the text with an index and must account for all of it, so
 * leftover characters count as a mistake. Number, Size and Rect values in JudgeValue all go
 * through ReadNumberList, differing only in the count they ask for. Positions in messages count
 * from 1, although the index counts from 0.
 */
#include "tools/clientkit/ValueForms.h"

#include "tools/clientkit/Problems.h"

#include <cwctype>

namespace clientkit {

namespace {

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool IsHexDigit(wchar_t c)
{
    return IsDigit(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

// One number as wcstol reads it: blanks, a sign, digits.
bool ReadNumber(const std::wstring& text, size_t& at, long& number)
{
    while (at < text.size() && std::iswspace(text[at])) ++at;
    // Taken after the blanks, so a failure leaves the index on the character that is not a number
    // and the message can point at it.
    const size_t start = at;
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) ++at;
    if (at >= text.size() || !IsDigit(text[at])) {
        at = start;
        return false;
    }
    // A number too large for long comes back as the nearest limit, not as a failure; the index
    // still passes all its digits.
    number = std::wcstol(text.c_str() + start, nullptr, 10);
    while (at < text.size() && IsDigit(text[at])) ++at;
    return true;
}

const wchar_t* const kAlignWords[] = {L"left", L"center", L"right", L"top", L"vcenter", L"bottom"};

// Error and Warning each set one flag and leave the other false; a verdict with neither flag set
// is a pass.
ValueVerdict Error(std::wstring what, std::wstring fix)
{
    ValueVerdict verdict;
    verdict.error = true;
    verdict.what = std::move(what);
    verdict.fix = std::move(fix);
    return verdict;
}

ValueVerdict Warning(std::wstring what, std::wstring fix)
{
    ValueVerdict verdict;
    verdict.warning = true;
    verdict.what = std::move(what);
    verdict.fix = std::move(fix);
    return verdict;
}

} // namespace

// On failure, numbers keeps those read so far. `0,0,27` asked for four stops with three read,
// while `0,0,27,` gets past the last comma and fails at character 8.
bool ReadNumberList(const std::wstring& text, int count, std::vector<long>& numbers, std::wstring& why)
{
    numbers.clear();
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            if (at >= text.size()) {
                why = L"holds " + std::to_wstring(i) + L" of " + std::to_wstring(count) + L" numbers";
                return false;
            }
            // Whatever stands here is taken as the separator, even a sign: `12-5` reads as 12 and
            // 5. In `1 ,2` the blank is the separator, so the comma is reported at character 3.
            ++at;
        }
        long number = 0;
        if (!ReadNumber(text, at, number)) {
            why = L"has no number at character " + std::to_wstring(at + 1) +
                  L" (one character stands between two numbers)";
            return false;
        }
        numbers.push_back(number);
    }
    if (at != text.size()) {
        why = L"goes on after its " + std::to_wstring(count) + L" numbers at character " + std::to_wstring(at + 1);
        return false;
    }
    return true;
}

// Bool, Colour and Align can draw a warning, where the value still reads as something; a malformed
// number or colour is an error.
ValueVerdict JudgeValue(ValueKind kind, const std::wstring& value)
{
    std::vector<long> numbers;
    std::wstring why;
    switch (kind) {
    case ValueKind::Bool:
        if (value != L"true" && value != L"false") {
            return Warning(Quoted(value) + L" reads as false: only the exact text `true` is true",
                           L"write true or false");
        }
        break;
    case ValueKind::Number:
        if (!ReadNumberList(value, 1, numbers, why)) {
            return Error(Quoted(value) + L" is not a whole number", L"write digits only, such as 12");
        }
        break;
    case ValueKind::Size:
        if (!ReadNumberList(value, 2, numbers, why)) {
            return Error(Quoted(value) + L" " + why, L"write two numbers, such as 637,523");
        }
        break;
    case ValueKind::Rect:
        if (!ReadNumberList(value, 4, numbers, why)) {
            return Error(Quoted(value) + L" " + why, L"write four numbers left,top,right,bottom, such as 0,0,27,27");
        }
        break;
    case ValueKind::Colour: {
        // The `#` and the `0x` are each optional and may stand together, so the digits start at
        // index 0, 1, 2 or 3.
        size_t at = value.compare(0, 1, L"#") == 0 ? 1 : 0;
        if (value.compare(at, 2, L"0x") == 0 || value.compare(at, 2, L"0X") == 0) at += 2;
        size_t digits = 0;
        while (at + digits < value.size() && IsHexDigit(value[at + digits])) ++digits;
        if (digits == 0 || at + digits != value.size() || digits > 8) {
            return Error(Quoted(value) + L" is not a colour", L"write #AARRGGBB in hexadecimal, such as #FF000000");
        }
        // Missing digits count as leading zeros: `#FFFFFF` has six, so it reads as 0x00FFFFFF with
        // alpha 0.
        if (digits < 8) {
            return Warning(Quoted(value) + L" has no alpha byte: it reads as 0x" + std::wstring(8 - digits, L'0') +
                               value.substr(at) + L", transparent wherever alpha counts",
                           L"write all eight digits #AARRGGBB, FF first for an opaque colour");
        }
        break;
    }
    case ValueKind::Align: {
        // One known word anywhere in the value is enough, since a value may combine several, such
        // as `center vcenter`.
        bool known = false;
        for (const wchar_t* word : kAlignWords) known = known || value.find(word) != std::wstring::npos;
        if (!known) {
            return Warning(Quoted(value) + L" names no alignment the label knows",
                           L"use left, center or right, and top, vcenter or bottom");
        }
        break;
    }
    default:
        break;
    }
    return ValueVerdict();
}

// For `width="10" height="20"`, the first pair has its `=` at index 5 and its closing quote at 9,
// giving `width` and `10`; the next name starts at 11. An empty list succeeds with no pairs, and a
// value cannot contain a double quote.
bool SplitAttributeList(const std::wstring& list, std::vector<ListedAttribute>& pairs, std::wstring& why)
{
    pairs.clear();
    size_t at = 0;
    while (at < list.size()) {
        const size_t equals = list.find(L'=', at);
        if (equals == std::wstring::npos) {
            why = L"stops at character " + std::to_wstring(at + 1) + L": no `=` follows the name";
            return false;
        }
        if (equals + 1 >= list.size() || list[equals + 1] != L'"') {
            why = L"stops at character " + std::to_wstring(equals + 2) + L": the value must be in double quotes";
            return false;
        }
        const size_t close = list.find(L'"', equals + 2);
        if (close == std::wstring::npos) {
            why = L"stops at character " + std::to_wstring(equals + 2) + L": the value has no closing quote";
            return false;
        }
        pairs.push_back(ListedAttribute{list.substr(at, equals - at), list.substr(equals + 2, close - equals - 2)});
        at = close + 1;
        if (at >= list.size()) break;
        // A second blank would otherwise become part of the next name. A single blank at the very
        // end is accepted.
        if (list[at] != L' ' || (at + 1 < list.size() && list[at + 1] == L' ')) {
            why = L"stops at character " + std::to_wstring(at + 1) + L": one blank must separate the pairs";
            return false;
        }
        ++at;
    }
    return true;
}

} // namespace clientkit
