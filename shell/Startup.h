#pragma once

// The program's first steps before any window shows: application title,
// program and data folders, message service.
void SettleFoldersAndServices(const char *programPath);

// Reads the media folders and checks the catalogue; reports a failure and
// returns false when the program must end without saving.
bool CheckMediaAtStart();
