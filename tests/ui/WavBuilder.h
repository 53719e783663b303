/*
 * Assembles a RIFF/WAVE byte array from its public fields. samples() renders a sine tone in the
 * chosen sample format. build() wraps that tone in a "fmt " chunk, an optional odd-sized chunk and
 * a "data" chunk under a RIFF header. Setting fields before build() distorts the result: a forced
 * data size, a forced block alignment, or bytes chopped off the end.
 */
#pragma once

#include <QByteArray>
#include <QtEndian>
#include <cmath>
#include <cstring>

// Builds WAV files for the sound tests: a sine tone in any of the sample
// formats the player accepts, and headers bent in the ways real files are.
struct WavBuilder
{
    quint16 formatTag = 1; // 1 PCM, 3 float, 0xFFFE extensible
    quint16 subFormat = 1; // tag inside an extensible header
    int channels = 1;
    int sampleRate = 22050;
    int bitsPerSample = 16;
    int frames = 22050;
    double frequency = 440.0;
    double amplitude = 0.4;       // of full scale
    bool chunkBeforeData = false; // an odd-sized "LIST" chunk before "data"
    qint64 dataSizeField = -1;    // -1: the true size
    qint64 cutBytes = 0;          // bytes cut off the end of the file
    int blockAlignOverride = -1;

    static void put16(QByteArray &b, quint16 v)
    {
        char c[2];
        qToLittleEndian(v, c);
        b.append(c, 2);
    }
    static void put32(QByteArray &b, quint32 v)
    {
        char c[4];
        qToLittleEndian(v, c);
        b.append(c, 4);
    }

    QByteArray samples() const
    {
        QByteArray data;
        for (int i = 0; i < frames; ++i) {
            // One value per frame, shared by every channel and ranging between -amplitude and
            // amplitude.
            const double v = amplitude * std::sin(2 * M_PI * frequency * i / sampleRate);
            for (int c = 0; c < channels; ++c) {
                // An extensible header takes its sample format from subFormat.
                const quint16 tag = formatTag == 0xFFFE ? subFormat : formatTag;
                if (tag == 3) {
                    const float f = float(v);
                    quint32 bits;
                    std::memcpy(&bits, &f, 4);
                    put32(data, bits);
                } else if (bitsPerSample == 8) {
                    // 8-bit samples are unsigned and centred on 128; 16, 24 and 32 bits are signed
                    // and little-endian.
                    data.append(char(quint8(128 + std::lround(v * 127))));
                } else if (bitsPerSample == 16) {
                    put16(data, quint16(qint16(std::lround(v * 32767))));
                } else if (bitsPerSample == 24) {
                    const qint32 s = qint32(std::lround(v * 8388607));
                    // A 24-bit sample is written as its three low bytes, lowest first.
                    data.append(char(s & 0xFF)).append(char((s >> 8) & 0xFF)).append(char((s >> 16) & 0xFF));
                } else if (bitsPerSample == 32) {
                    put32(data, quint32(qint32(std::lround(v * 2147483647.0))));
                } else {
                    // Any other width gets silent zero bytes, bitsPerSample / 8 per sample, so 12
                    // bits gives one byte.
                    data.append(QByteArray(bitsPerSample / 8, 0));
                }
            }
        }
        return data;
    }

    QByteArray build() const
    {
        const QByteArray data = samples();
        QByteArray body = "WAVE";
        body += "fmt ";
        const bool extensible = formatTag == 0xFFFE;
        // The format chunk is 16 bytes long, or 40 with the extension.
        put32(body, extensible ? 40 : 16);
        put16(body, formatTag);
        put16(body, quint16(channels));
        put32(body, quint32(sampleRate));
        // For example, 2 channels of 24 bits give a block alignment of 6 and a byte rate of 6
        // times the sample rate.
        const int blockAlign = blockAlignOverride >= 0 ? blockAlignOverride : channels * bitsPerSample / 8;
        put32(body, quint32(sampleRate * blockAlign));
        put16(body, quint16(blockAlign));
        put16(body, quint16(bitsPerSample));
        if (extensible) {
            put16(body, 22);
            put16(body, quint16(bitsPerSample));
            put32(body, 0);
            put16(body, subFormat);
            body.append("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
        }
        if (chunkBeforeData) {
            body += "LIST";
            // The chunk declares 5 bytes; the pad byte that follows is not counted and keeps the
            // "data" chunk at an even offset.
            put32(body, 5);
            body += "INFOx";
            body.append('\0'); // pad byte of the odd-sized chunk
        }
        body += "data";
        // A forced size changes only the declared value; the samples are still written in full.
        put32(body, quint32(dataSizeField >= 0 ? dataSizeField : data.size()));
        body += data;
        QByteArray file = "RIFF";
        // The RIFF size counts everything after its own field, "WAVE" included.
        put32(file, quint32(body.size()));
        file += body;
        // Bytes are chopped after all sizes are written, so the header then claims more than the
        // file holds.
        file.chop(cutBytes);
        return file;
    }
};
