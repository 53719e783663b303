#include "ProgramSound.h"

#include "QtSoundPlayer.h"

#include <QCoreApplication>

namespace {

SoundPlayer *installed = nullptr;
QtSoundPlayer *realPlayer = nullptr;

// The real player holds audio objects that must go before the application
// object does.
void releaseRealPlayer()
{
    if (installed == realPlayer)
        installed = nullptr;
    delete realPlayer;
    realPlayer = nullptr;
}

SoundPlayer *real()
{
    if (!realPlayer) {
        realPlayer = new QtSoundPlayer;
        qAddPostRoutine(releaseRealPlayer);
    }
    return realPlayer;
}

} // namespace

SoundPlayer &soundPlayer()
{
    if (!installed)
        installed = real();
    return *installed;
}

SoundPlayer *setSoundPlayer(SoundPlayer *player)
{
    SoundPlayer *previous = installed ? installed : real();
    installed = player;
    return previous;
}
