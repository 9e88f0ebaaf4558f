// SPDX-License-Identifier: MIT
/// @file
/// Plain value types shared by the whole host layer: points, rectangles, sizes and the
/// small set type used for every "set of enumeration".
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace kovo {

/// A point in pixels; X grows rightwards, Y downwards.
struct TPoint {
    int X = 0;  ///< horizontal position
    int Y = 0;  ///< vertical position
    /// Equal when both coordinates are.
    bool operator==(const TPoint&) const = default;
};

/// A width and height in pixels.
struct TSize {
    int cx = 0;  ///< width
    int cy = 0;  ///< height
    /// Equal when both extents are.
    bool operator==(const TSize&) const = default;
};

/// A rectangle of pixels; it covers [Left, Right) x [Top, Bottom), so Right and Bottom are
/// the first column and row outside it.
struct TRect {
    int Left = 0;    ///< first column inside
    int Top = 0;     ///< first row inside
    int Right = 0;   ///< first column past the right edge
    int Bottom = 0;  ///< first row past the bottom edge
    /// Right - Left (negative for a rectangle whose corners are out of order).
    int Width() const { return Right - Left; }
    /// Bottom - Top (negative for a rectangle whose corners are out of order).
    int Height() const { return Bottom - Top; }
    /// True when the rectangle covers no pixel (Right <= Left or Bottom <= Top).
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    /// True when the pixel p lies inside: Left <= X < Right and Top <= Y < Bottom.
    bool Contains(TPoint p) const {
        return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
    }
    /// Equal when all four sides are.
    bool operator==(const TRect&) const = default;
};

/// The point (x, y).
inline TPoint Point(int x, int y) {
    return TPoint{x, y};
}
/// The rectangle with the sides l, t, r, b (taken as given, not put in order).
inline TRect Rect(int l, int t, int r, int b) {
    return TRect{l, t, r, b};
}
/// The rectangle of width w and height h whose top-left corner is (l, t).
inline TRect Bounds(int l, int t, int w, int h) {
    return TRect{l, t, l + w, t + h};
}

/// The area both rectangles cover; an empty TRect{} (all zero) when they do not overlap.
inline TRect IntersectRect(const TRect& a, const TRect& b) {
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
    if (r.IsEmpty()) return TRect{};
    return r;
}
/// True when the pixel p lies inside r (see TRect::Contains).
inline bool PtInRect(const TRect& r, TPoint p) {
    return r.Contains(p);
}
/// r moved by dx pixels rightwards and dy pixels downwards.
inline TRect OffsetRect(TRect r, int dx, int dy) {
    return TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}
/// r grown by dx pixels on the left and right and dy on the top and bottom (shrunk when
/// negative).
inline TRect InflateRect(TRect r, int dx, int dy) {
    return TRect{r.Left - dx, r.Top - dy, r.Right + dx, r.Bottom + dy};
}
/// r with its corners put in order, so that Left <= Right and Top <= Bottom.
inline TRect NormalizeRect(TRect r) {
    if (r.Left > r.Right) std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
    return r;
}

/// A set of values of an unscoped enumeration whose ordinals are below 64, kept as the bits
/// of one 64-bit word. Empty by default; built from one value or a braced list.
template <typename E>
class TSet {
  public:
    /// The empty set.
    constexpr TSet() = default;
    /// The set holding only e.
    constexpr TSet(E e) : bits_(bit(e)) {}
    /// The set holding the values of the list.
    constexpr TSet(std::initializer_list<E> list) {
        for (E e : list) bits_ |= bit(e);
    }
    /// True when e is in the set.
    constexpr bool contains(E e) const { return (bits_ & bit(e)) != 0; }
    /// True when the set holds no value.
    constexpr bool empty() const { return bits_ == 0; }
    /// Adds e; returns the set itself.
    constexpr TSet& Include(E e) {
        bits_ |= bit(e);
        return *this;
    }
    /// Removes e; returns the set itself.
    constexpr TSet& Exclude(E e) {
        bits_ &= ~bit(e);
        return *this;
    }
    /// The union of both sets.
    constexpr TSet operator|(TSet o) const { return FromBits(bits_ | o.bits_); }
    /// The values of this set that are not in o.
    constexpr TSet operator-(TSet o) const { return FromBits(bits_ & ~o.bits_); }
    /// The values both sets hold.
    constexpr TSet operator&(TSet o) const { return FromBits(bits_ & o.bits_); }
    /// Adds the values of o.
    constexpr TSet& operator|=(TSet o) {
        bits_ |= o.bits_;
        return *this;
    }
    /// Removes the values of o.
    constexpr TSet& operator-=(TSet o) {
        bits_ &= ~o.bits_;
        return *this;
    }
    /// Equal when both hold the same values.
    constexpr bool operator==(const TSet&) const = default;
    /// The set as bits: bit n stands for the value with ordinal n.
    constexpr uint64_t Bits() const { return bits_; }
    /// The set whose bit n stands for the value with ordinal n (the inverse of Bits).
    static constexpr TSet FromBits(uint64_t b) {
        TSet s;
        s.bits_ = b;
        return s;
    }

  private:
    static constexpr uint64_t bit(E e) { return uint64_t{1} << static_cast<unsigned>(e); }
    uint64_t bits_ = 0;
};

}  // namespace kovo
