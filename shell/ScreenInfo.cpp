/*
 * Answers the primary screen's size and depth, or the replacement set by SetScreenInfo; with no
 * screen at all it falls back to 800 × 600 at 32 bits.
 */
#include "ScreenInfo.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
std::optional<tScreenInfo> &replacement()
{
    static std::optional<tScreenInfo> screen;
    return screen;
}
} // namespace

tScreenInfo CurrentScreenInfo()
{
    if (replacement())
        return *replacement();
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {QSize(800, 600), 32};
    return {screen->geometry().size(), screen->depth()};
}

void SetScreenInfo(std::optional<tScreenInfo> screen)
{
    replacement() = screen;
}
