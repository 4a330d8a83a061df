#pragma once
// Where the kit's messages go: the console (or whatever the standard
// streams lead to), or a list of lines for the tests.
#include <windows.h>

#include <string>
#include <vector>

namespace clientkit {

class Output
{
public:
    virtual ~Output() = default;
    virtual void Line(const std::wstring& text) = 0;
};

// A standard stream: a console gets the text as it is, anything else (a
// file, a pipe) gets UTF-8.
class StreamOutput : public Output
{
public:
    explicit StreamOutput(DWORD stream)
        : m_stream(stream)
    {}
    void Line(const std::wstring& text) override;

private:
    DWORD m_stream;
};

class LineOutput : public Output
{
public:
    void Line(const std::wstring& text) override { m_lines.push_back(text); }
    const std::vector<std::wstring>& Lines() const { return m_lines; }
    std::wstring Text() const;

private:
    std::vector<std::wstring> m_lines;
};

} // namespace clientkit
