#pragma once

#include <QString>

// The program's sound player for WAV files: open a file, play it with or
// without waiting, stop, close, and say what went wrong.
//
// Playing with waiting returns when the sound has played to its end; in the
// meantime the event loop keeps running, so the screen stays painted and
// timers, clicks and keys arrive (handlers must expect that). Playing without
// waiting returns at once while the sound goes on; closing cuts it off.
//
// Failures are answered with false and leave a code and a text. The texts
// are German reasons worded to follow "weil", as the telephone exercise shows
// them: "Eine akustische Darstellung ist nicht möglich, weil " + errorText().
class SoundPlayer
{
public:
    enum Error {
        NoError = 0,
        NoOutputDevice,  // the computer has no audio output at all
        FileUnreadable,  // missing or unreadable file
        UnsupportedFile, // not a WAV file, or a sample format that cannot be played
        NotOpen,         // play without a successfully opened file
        DeviceFailure,   // the audio output refused or broke off the sound
    };

    virtual ~SoundPlayer() = default;

    // Opens a WAV file for playing; an open file is closed first.
    virtual bool open(const QString &fileName) = 0;
    // Starts the open file from its beginning. With wait, returns when the
    // sound has played to its end (or was stopped or closed meanwhile).
    virtual bool play(bool wait = false) = 0;
    // Stops a playing sound; the file stays open and can be played again.
    virtual void stop() = 0;
    // Stops and forgets the file. Closing a closed player does nothing.
    virtual void close() = 0;

    virtual bool isOpen() const = 0;
    virtual QString fileName() const = 0;
    // The code and text of the last failure; NoError and an empty text after
    // a call that succeeded.
    virtual Error error() const = 0;
    virtual QString errorText() const = 0;

    // Opens and plays in one step (the common case of the exercises).
    bool playFile(const QString &fileName, bool wait = false) { return open(fileName) && play(wait); }
};
