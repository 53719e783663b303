// A sound file (WAV, RIFF). Whatever the file holds, the reader either
// refuses it with a reason the player can show, leaving nothing behind, or
// answers a header the player can trust: a format it can play, samples
// that lie inside the file in whole frames, and a playing time that
// follows from them. An independent walk over the chunks finds the same
// samples.

#include "FuzzSupport.h"

#include "WavFile.h"

namespace {

struct Chunks
{
    bool riff = false;
    qint64 formatAt = -1; // body of the last "fmt " chunk before "data"
    qint64 dataAt = -1;   // body of the first "data" chunk
    qint64 dataSize = 0;  // as its header says
};

Chunks walk(const QByteArray &in)
{
    Chunks c;
    c.riff = in.size() >= 12 && in.startsWith("RIFF") && in.mid(8, 4) == "WAVE";
    if (!c.riff)
        return c;
    qint64 pos = 12;
    while (pos + 8 <= in.size()) {
        const QByteArray id = in.mid(pos, 4);
        const qint64 size = qFromLittleEndian<quint32>(in.constData() + pos + 4);
        if (id == "fmt ")
            c.formatAt = pos + 8;
        if (id == "data") {
            c.dataAt = pos + 8;
            c.dataSize = size;
            break;
        }
        pos += 8 + size + (size & 1);
    }
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::messages();
    const QByteArray input = Fuzz::bytesOf(data, size);
    WavFile wav;
    wav.channels = 99; // anything left from before must go
    QString error;
    const bool read = WavFile::parse(input, wav, &error);
    const Chunks chunks = walk(input);
    if (!read) {
        FUZZ_CHECK(!error.isEmpty(), "a refusal without a reason");
        FUZZ_CHECK(wav.channels == 0 && wav.format == WavFile::Unknown && wav.dataBytes == 0 &&
                       wav.dataOffset == 0,
                   "a refused file left a header behind");
        // Without an error text the reader refuses just the same.
        WavFile again;
        FUZZ_CHECK(!WavFile::parse(input, again), "the answer depends on the error text");
        return 0;
    }
    FUZZ_CHECK(chunks.riff, "a file without RIFF and WAVE accepted");
    FUZZ_CHECK(chunks.formatAt >= 0 && chunks.formatAt < chunks.dataAt,
               "samples without a format before them");
    FUZZ_CHECK(wav.dataOffset == chunks.dataAt, "samples looked for elsewhere than the data chunk");
    FUZZ_CHECK(wav.format != WavFile::Unknown, "an unplayable format accepted");
    FUZZ_CHECK(wav.channels >= 1 && wav.channels <= 8, "channels out of range");
    FUZZ_CHECK(wav.sampleRate >= 1000 && wav.sampleRate <= 384000, "sample rate out of range");
    FUZZ_CHECK(wav.blockAlign == wav.channels * wav.bitsPerSample / 8 && wav.blockAlign > 0,
               "frame size does not follow from the format");
    FUZZ_CHECK(wav.dataBytes >= 0 && wav.dataBytes % wav.blockAlign == 0, "samples not in whole frames");
    FUZZ_CHECK(wav.dataOffset + wav.dataBytes <= input.size(), "samples beyond the end of the file");
    // The header's size, unless it is 0 or more than the file holds, cut
    // to whole frames.
    const qint64 available = input.size() - wav.dataOffset;
    const qint64 stated = chunks.dataSize == 0 || chunks.dataSize > available ? available : chunks.dataSize;
    FUZZ_CHECK(wav.dataBytes == stated - stated % wav.blockAlign, "sample bytes differ from the header");
    FUZZ_CHECK(wav.frames() * wav.blockAlign == wav.dataBytes, "frames differ from the sample bytes");
    const qint64 ms = wav.durationMs();
    FUZZ_CHECK(ms * wav.sampleRate >= wav.frames() * 1000 && (ms - 1) * wav.sampleRate < wav.frames() * 1000,
               "playing time not the frames' time rounded up");
    return 0;
}
