#pragma once

// The contrast of text against its background as the web's accessibility
// guidelines measure it (WCAG 2, 1.4.3): from the relative luminance of two
// sRGB colours, 1 for equal colours up to 21 for black on white. Text needs
// at least 4.5.
namespace Contrast {

struct Rgb
{
    int red = 0; // 0..255 each
    int green = 0;
    int blue = 0;
};

inline constexpr double MinimumTextRatio = 4.5;

// 0 for black up to 1 for white.
double RelativeLuminance(Rgb colour);

// The lighter colour's luminance plus 0.05 over the darker one's plus 0.05;
// the same whichever way round the two are given.
double Ratio(Rgb first, Rgb second);

} // namespace Contrast
