#pragma once

#include <QColor>

// The colours of the verdict after a query, the same for words and pictures.
inline constexpr QColor VerdictRight{0, 255, 0};
inline constexpr QColor VerdictWrong{255, 0, 0};
