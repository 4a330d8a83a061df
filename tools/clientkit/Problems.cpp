/*
 * Collects what the checks find and turns it into printable lines, with helpers that word the
 * messages. Error and Warning append to one list, which SortByPlace reorders, Errors and Warnings
 * count, and FormatProblem prints an entry at a time. Within turns an index in a text into a
 * place. NearestName and DidYouMean look for the name a misspelt word stands for, using the edit
 * distance at the top.
 */
#include "tools/clientkit/Problems.h"

#include "tools/clientkit/KitFiles.h"

#include <algorithm>
#include <tuple>

namespace clientkit {

namespace {

// Optimal string alignment distance: insertions, deletions, substitutions
// and swaps of neighbours each count one, the slips typing makes.
std::size_t EditDistance(const std::wstring& a, const std::wstring& b)
{
    // d[i][j] is the distance between the first i characters of a and the first j of b; the extra
    // row and column stand for the empty prefix.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // A swap of neighbours costs one instead of two substitutions: `minbnt` is at distance
            // 1 from `minbtn`.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

} // namespace

void Problems::Error(const std::wstring& file, Place place, const std::wstring& what, const std::wstring& fix)
{
    m_problems.push_back(Problem{file, place, Severity::Error, what, fix});
}

void Problems::Warning(const std::wstring& file, Place place, const std::wstring& what, const std::wstring& fix)
{
    m_problems.push_back(Problem{file, place, Severity::Warning, what, fix});
}

void Problems::SortByPlace()
{
    // A file's rank is its position in this list, so files keep the order in which they first came
    // up instead of an alphabetical one.
    std::vector<std::wstring> files;
    for (const Problem& problem : m_problems) {
        if (std::find(files.begin(), files.end(), problem.file) == files.end()) files.push_back(problem.file);
    }
    const auto rank = [&files](const Problem& problem) {
        return std::find(files.begin(), files.end(), problem.file) - files.begin();
    };
    std::stable_sort(m_problems.begin(), m_problems.end(), [&rank](const Problem& a, const Problem& b) {
        return std::make_tuple(rank(a), a.place.line, a.place.column) <
               std::make_tuple(rank(b), b.place.line, b.place.column);
    });
}

int Problems::Errors() const
{
    return static_cast<int>(std::count_if(m_problems.begin(), m_problems.end(),
                                          [](const Problem& p) { return p.severity == Severity::Error; }));
}

int Problems::Warnings() const
{
    // Relies on Severity having just two values; a third would be counted here as a warning.
    return static_cast<int>(m_problems.size()) - Errors();
}

std::wstring FormatProblem(const Problem& problem, const std::wstring& folder)
{
    std::wstring line = folder;
    if (!problem.file.empty()) {
        // A folder given with a trailing slash does not get a second separator.
        if (!line.empty() && line.back() != L'\\' && line.back() != L'/') line += L'\\';
        line += problem.file;
    }
    if (problem.place.line > 0) {
        line += L":" + std::to_wstring(problem.place.line);
        if (problem.place.column > 0) line += L":" + std::to_wstring(problem.place.column);
    }
    line += problem.severity == Severity::Error ? L": error: " : L": warning: ";
    line += problem.what;
    if (!problem.fix.empty()) line += L"; " + problem.fix;
    return line;
}

Place Within(Place start, const std::wstring& text, size_t index)
{
    // An unknown place stays unknown.
    if (start.line == 0) return start;
    index = std::min(index, text.size());
    // The search starts before index, so a line break at index itself does not count yet; index 0
    // is handled apart because index - 1 would wrap around. From 3:10, index 4 of "ab\ncd" finds
    // the break at 2 and gives 4:2, while index 1 gives 3:11.
    const size_t newline = index == 0 ? std::wstring::npos : text.rfind(L'\n', index - 1);
    if (newline == std::wstring::npos) return Place{start.line, start.column + static_cast<int>(index)};
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(index);
    return Place{start.line + static_cast<int>(std::count(text.begin(), end, L'\n')),
                 static_cast<int>(index - newline)};
}

std::wstring NearestName(const std::wstring& word, const std::vector<std::wstring>& candidates)
{
    const std::wstring lowerWord = LowerCase(word);
    // One slip is allowed per four letters, and at least one: 1 for `logo`, 2 for `closebtn`.
    const std::size_t allowed = std::max<std::size_t>(1, word.size() / 4);
    std::wstring best;
    // One more than allowed, so a candidate too far off can never be taken.
    std::size_t bestLoose = allowed + 1;
    std::size_t bestExact = 0;
    for (const std::wstring& candidate : candidates) {
        if (candidate == word) continue;
        const std::size_t loose = EditDistance(lowerWord, LowerCase(candidate));
        const std::size_t exact = EditDistance(word, candidate);
        // Letter case only breaks ties; on a full tie the earlier candidate stays.
        if (loose < bestLoose || (loose == bestLoose && exact < bestExact)) {
            best = candidate;
            bestLoose = loose;
            bestExact = exact;
        }
    }
    return bestLoose <= allowed ? best : std::wstring();
}

std::wstring DidYouMean(const std::wstring& word, const std::vector<std::wstring>& candidates)
{
    const std::wstring nearest = NearestName(word, candidates);
    return nearest.empty() ? std::wstring() : L"did you mean " + Quoted(nearest) + L"?";
}

std::wstring Quoted(const std::wstring& word)
{
    return L"`" + word + L"`";
}

std::wstring Numbers(const RECT& rect)
{
    return std::to_wstring(rect.left) + L"," + std::to_wstring(rect.top) + L"," + std::to_wstring(rect.right) + L"," +
           std::to_wstring(rect.bottom);
}

std::wstring Dimensions(long width, long height)
{
    return std::to_wstring(width) + L" \u00D7 " + std::to_wstring(height);
}

} // namespace clientkit
