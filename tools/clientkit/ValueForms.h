#pragma once
// The forms of attribute and setting values, read strictly: where the
// client's lenient readers would quietly take a slip for 0 or false, these
// say what is wrong.
#include "tools/clientkit/SkinVocabulary.h"

#include <string>
#include <vector>

namespace clientkit {

// Exactly count decimal numbers, each after one separator character (blanks
// may follow the separator), as the client reads rectangles and sizes.
// False with why when the text does not hold them.
bool ReadNumberList(const std::wstring& text, int count, std::vector<long>& numbers, std::wstring& why);

struct ValueVerdict
{
    bool error = false;   // the client reads something else than was meant
    bool warning = false; // it reads what is written, which is likely not what was meant
    std::wstring what;
    std::wstring fix;
};

// How the value of an attribute of that kind reads. Image descriptors,
// pictures, documents, class names and attribute lists are judged by their
// own checks, and always pass here.
ValueVerdict JudgeValue(ValueKind kind, const std::wstring& value);

// One name="value" pair of an attribute list, as controls apply them.
struct ListedAttribute
{
    std::wstring name;
    std::wstring value;
};

// Splits an attribute list the way controls apply it: pairs separated by
// one blank; false with why when the list stops early, with the pairs read
// before that in pairs.
bool SplitAttributeList(const std::wstring& list, std::vector<ListedAttribute>& pairs, std::wstring& why);

} // namespace clientkit
