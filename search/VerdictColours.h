#pragma once

#include <QColor>

// The colours of the verdict after a query, the same for words and pictures,
// on the screens' dark blue: the wrong verdict a light red, since a full red
// is too dark to read there.
inline constexpr QColor VerdictRight{0, 255, 0};
inline constexpr QColor VerdictWrong{255, 170, 170};
