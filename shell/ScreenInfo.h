#pragma once

#include <QSize>
#include <optional>

// The screen the program runs on: its size in pixels and its colour depth in
// bits per pixel. Tests put in a screen of their choice.
struct tScreenInfo
{
    QSize size;
    int depth = 32;
};

tScreenInfo CurrentScreenInfo();
// Replaces what CurrentScreenInfo answers; nullopt restores the real screen.
void SetScreenInfo(std::optional<tScreenInfo> screen);
