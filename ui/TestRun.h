#pragma once

// Test-run mode: switched on when the program is started with the first
// argument "tl". The exercises then run with very short intervals and show
// extra test controls and texts; the help window becomes an editor.
bool TestRun();
void SetTestRun(bool on);
