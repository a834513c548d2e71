#pragma once
// Sizes of the hospital's forms are given in twips: 15 twips make one logical pixel.

namespace ui {
constexpr int twips(int t)
{
    return t / 15;
}
} // namespace ui
