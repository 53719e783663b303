/*
 * Holds the single program-wide window list, made on first call.
 */
#include "ProgramWindowList.h"

tProgramWindows &ProgramWindows()
{
    static tProgramWindows windows;
    return windows;
}
