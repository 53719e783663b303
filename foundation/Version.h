#pragma once

#include <QString>

// The program's version, from the one place it is set: the project's
// version in the top CMakeLists.txt ("1.0.0").
QString ProgramVersion();
