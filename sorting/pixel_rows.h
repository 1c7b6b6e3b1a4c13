// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include <QtGlobal>

#include <cstdint>
#include <cstring>
#include <type_traits>

// Filling and copying the rows of a rectangle of 32-bit pixels. Bars are 5 pixels wide and hundreds
// of rows tall, so a row of up to 16 pixels is written with a fixed number of 8-byte moves, the last
// one ending at the row's end and overlapping the one before, instead of a loop or a library call
// per row.
namespace pixel_rows {

namespace detail {

// Calls rows(std::integral_constant<int, N>) with the N 8-byte moves that a row of BYTES takes,
// 8 <= BYTES <= 64; returns false for other rows.
template <typename Rows> bool withMoves(std::size_t bytes, Rows rows)
{
    if (bytes < 8 || bytes > 64)
        return false;
    switch ((bytes + 7) / 8) {
    case 1:
        rows(std::integral_constant<int, 1>{});
        break;
    case 2:
        rows(std::integral_constant<int, 2>{});
        break;
    case 3:
        rows(std::integral_constant<int, 3>{});
        break;
    case 4:
        rows(std::integral_constant<int, 4>{});
        break;
    case 5:
        rows(std::integral_constant<int, 5>{});
        break;
    case 6:
        rows(std::integral_constant<int, 6>{});
        break;
    case 7:
        rows(std::integral_constant<int, 7>{});
        break;
    default:
        rows(std::integral_constant<int, 8>{});
        break;
    }
    return true;
}

// Where move I of a row of BYTES starts: every 8 bytes, the last one flush with the row's end.
template <int Moves> constexpr std::size_t offsetOf(int i, std::size_t bytes)
{
    return i < Moves - 1 ? std::size_t(8 * i) : bytes - 8;
}

} // namespace detail

// Sets WIDTH pixels in each of ROWS rows, the first starting at LINE, to COLOUR.
inline void fill(uchar *line, qsizetype stride, int width, int rows, std::uint32_t colour)
{
    const auto bytes = std::size_t(width) * sizeof(colour);
    const std::uint64_t twoPixels = (std::uint64_t(colour) << 32) | colour;
    const bool done = detail::withMoves(bytes, [&](auto moves) {
        constexpr int Moves = decltype(moves)::value;
        for (int row = 0; row < rows; ++row, line += stride)
            for (int i = 0; i < Moves; ++i)
                std::memcpy(line + detail::offsetOf<Moves>(i, bytes), &twoPixels, 8);
    });
    if (done)
        return;
    for (int row = 0; row < rows; ++row, line += stride)
        for (int column = 0; column < width; ++column)
            std::memcpy(line + column * sizeof(colour), &colour, sizeof(colour));
}

// Copies WIDTH pixels of each of ROWS rows from FROM to TO; the two areas do not overlap.
inline void copy(uchar *to, qsizetype toStride, const uchar *from, qsizetype fromStride, int width, int rows)
{
    const auto bytes = std::size_t(width) * sizeof(std::uint32_t);
    const bool done = detail::withMoves(bytes, [&](auto moves) {
        constexpr int Moves = decltype(moves)::value;
        for (int row = 0; row < rows; ++row, to += toStride, from += fromStride) {
            std::uint64_t chunks[Moves];
            for (int i = 0; i < Moves; ++i)
                std::memcpy(&chunks[i], from + detail::offsetOf<Moves>(i, bytes), 8);
            for (int i = 0; i < Moves; ++i)
                std::memcpy(to + detail::offsetOf<Moves>(i, bytes), &chunks[i], 8);
        }
    });
    if (done)
        return;
    for (int row = 0; row < rows; ++row, to += toStride, from += fromStride)
        std::memcpy(to, from, bytes);
}

} // namespace pixel_rows
