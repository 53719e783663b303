#pragma once

#include <QByteArray>
#include <QString>

// What the player needs to know of a WAV file: the sample format, where the
// samples are and how long they sound. Only the header is trusted for the
// length, never a signal of the audio system.
struct WavFile
{
    enum SampleFormat { Unknown, UInt8, Int16, Int24, Int32, Float32 };

    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0; // bytes of one frame (all channels of one sample)
    SampleFormat format = Unknown;
    qint64 dataOffset = 0; // position of the first sample in the file
    qint64 dataBytes = 0;  // whole frames only, clipped to what the file holds

    qint64 frames() const { return blockAlign > 0 ? dataBytes / blockAlign : 0; }
    // Playing time in milliseconds, rounded up so that waiting for it never
    // cuts the last frames off.
    qint64 durationMs() const;

    // Reads the header of a RIFF/WAVE file held in memory. On failure returns
    // false and leaves a reason worded to follow "weil" in error, if given;
    // the reason names the file when fileName is given.
    static bool parse(const QByteArray &bytes, WavFile &result, QString *error = nullptr,
                      const QString &fileName = QString());
    // The playing time of the sound file at path; -1 when it cannot be
    // read as one.
    static qint64 fileDurationMs(const QString &path);
};
