#pragma once
// The bound on the font sizes that skins and "HTML" text tags ask for.
// GDI renders a glyph at whatever size it is given, and a 65535-pixel one
// takes seconds; no skin text comes near this many pixels.
namespace Veneer {

constexpr int kMaxFontSize = 256;

// size cut to the bound either way: a negative size asks for a cell height
// rather than a character height, and is bounded the same.
constexpr int BoundFontSize(int size)
{
    return size > kMaxFontSize ? kMaxFontSize : size < -kMaxFontSize ? -kMaxFontSize : size;
}

} // namespace Veneer
