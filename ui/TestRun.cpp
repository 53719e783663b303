/*
 * Keeps the test-run switch in one file-local flag, initially off.
 */
#include "TestRun.h"

namespace {
bool testRunMode = false;
}

bool TestRun()
{
    return testRunMode;
}

void SetTestRun(bool on)
{
    testRunMode = on;
}
