#pragma once

// The screens ask for the Windows font names they were designed with. On
// other systems those names are mapped to metric-compatible free fonts, so
// text keeps the designed widths.
namespace Fonts {

void installSubstitutes();

} // namespace Fonts
