#pragma once

#include <QFont>

#include <string>

namespace platform {

// Maps the skin's font "Arial Unicode MS" onto installed fonts: an Arial-metric sans for Latin
// scripts with a CJK sans behind it, so all nine languages render. Call once at start.
void installFontSubstitutes();

// A template font: face and size in points.
QFont dialogFont(const std::string& face, int points);

// The heavy label font: cell height in pixels, weight 900, Swiss family.
QFont heavyLabelFont(int pixelHeight);

} // namespace platform
