#pragma once

#include <QColor>

// The colours of the program's message dialog: a pale heading band with black
// letters over a teal text box and button band. The message itself is in a
// very dark green on the teal, which white is too light to be read on.
namespace MessageColours {

inline constexpr QColor Form{0, 128, 64};
inline constexpr QColor Heading{215, 250, 240};
inline constexpr QColor HeadingText{0, 0, 0};
inline constexpr QColor Band{82, 191, 160}; // behind the text and the buttons
inline constexpr QColor Text{0, 40, 32};
inline constexpr QColor Button{215, 250, 240};
inline constexpr QColor ButtonText{0, 0, 0}; // as every styled button

} // namespace MessageColours
