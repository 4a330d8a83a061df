#pragma once
// Rectangles in test failures: a rectangle as text, and a comparison that
// says where a rectangle landed instead of only that it was wrong.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

inline std::string Text(const RECT& rc)
{
    return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom) + ")";
}

inline ::testing::AssertionResult SameRect(const RECT& actual, const RECT& expected)
{
    if (::EqualRect(&actual, &expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Text(actual) << " instead of " << Text(expected);
}

} // namespace testsupport
