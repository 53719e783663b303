#pragma once

// The screens ask for the Windows font names they were designed with. On
// other systems those names are mapped to metric-compatible free fonts, so
// text keeps the designed widths.
namespace Fonts {

void installSubstitutes();

} // namespace Fonts

namespace Language {

// The program speaks German throughout, also in the platform's own dialogs
// (input box, message box, file and printer dialogs): loads Qt's German
// texts from the installation, or from a "translations" folder beside the
// program as a deployed copy has it.
void installGermanPlatformTexts();

} // namespace Fonts
