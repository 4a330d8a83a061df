#pragma once
// RECT, SIZE and POINT with the helpers that layout code keeps needing.
#include "ui/base/UiBase.h"

namespace Veneer {

class UILIB_API CUiRect : public tagRECT
{
public:
    CUiRect();
    CUiRect(const RECT& src);
    CUiRect(int iLeft, int iTop, int iRight, int iBottom);

    int GetWidth() const;
    int GetHeight() const;
    void Empty();
    bool IsNull() const;
    void Join(const RECT& rc);
    void ResetOffset();
    void Normalize();
    void Offset(int cx, int cy);
    void Inflate(int cx, int cy);
    void Deflate(int cx, int cy);
    void Union(const RECT& rc);
};

class UILIB_API CSize : public tagSIZE
{
public:
    CSize();
    CSize(const SIZE& src);
    CSize(int cx, int cy);
    CSize(RECT rc);
};

class UILIB_API CPoint : public tagPOINT
{
public:
    CPoint();
    CPoint(const POINT& src);
    CPoint(int x, int y);
    // The position packed into a mouse message: signed 16-bit halves.
    CPoint(LPARAM lParam);
};

} // namespace Veneer
