#pragma once
// What the checks find: each problem with the file and place it was found
// at, what is wrong and how to fix it, printed one to a line in the form
// compilers use, so that editors can jump to it.
#include <windows.h>

#include <string>
#include <vector>

namespace clientkit {

enum class Severity { Error, Warning };

struct Place
{
    int line = 0;   // 1-based; 0 when the problem has no line
    int column = 0; // 1-based; 0 when only the line is known
};

struct Problem
{
    std::wstring file; // a name inside the publisher folder
    Place place;
    Severity severity = Severity::Error;
    std::wstring what;
    std::wstring fix;
};

class Problems
{
public:
    void Error(const std::wstring& file, Place place, const std::wstring& what, const std::wstring& fix);
    void Warning(const std::wstring& file, Place place, const std::wstring& what, const std::wstring& fix);

    // Each file's problems together, in the order the files first came up,
    // and by line within a file (problems of the whole file first).
    void SortByPlace();

    const std::vector<Problem>& All() const { return m_problems; }
    int Errors() const;
    int Warnings() const;

private:
    std::vector<Problem> m_problems;
};

// "folder\file:line:column: error: what; fix", leaving out the parts that
// are not known.
std::wstring FormatProblem(const Problem& problem, const std::wstring& folder);

// The place of character index of a text written from start on, which
// may span lines.
Place Within(Place start, const std::wstring& text, size_t index);

// The candidate a slip of the keyboard most likely meant: the nearest by
// edit distance with letter case ignored (then with it counted), when it is
// near enough for a slip; empty otherwise.
std::wstring NearestName(const std::wstring& word, const std::vector<std::wstring>& candidates);

// "did you mean `name`?" for a near miss, empty otherwise.
std::wstring DidYouMean(const std::wstring& word, const std::vector<std::wstring>& candidates);

// word quoted for a message: `word`.
std::wstring Quoted(const std::wstring& word);
// "left,top,right,bottom", as settings and skins write rectangles.
std::wstring Numbers(const RECT& rect);
// "width × height".
std::wstring Dimensions(long width, long height);

} // namespace clientkit
