#include "FakeSoundPlayer.h"
#include "ProgramSound.h"
#include "QtSoundPlayer.h"
#include "SoundCheck.h"
#include "WavBuilder.h"
#include "WavFile.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QtTest>

// The sound player without an audio server: the WAV header that times every
// sound, the failure reported at once when there is no output, and the one
// player of the program that tests replace with a recording double.
class TestSound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void readsHeader_data();
    void readsHeader();
    void refusesHeader_data();
    void refusesHeader();

    void aFileThatIsNoSoundIsNamed_data();
    void aFileThatIsNoSoundIsNamed();
    void reportsMissingOutputAtOnce();
    void theNoSoundMessageEndsEachSentence_data();
    void theNoSoundMessageEndsEachSentence();
    void playWithoutOpenFileFails();

    void programWidePlayerCanBeReplaced();
    void fakeRecordsWhatWasPlayed();
    void fakeWaitEndsOnStop();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);
    QTemporaryDir m_dir;
};

void TestSound::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString TestSound::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestSound::readsHeader_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<qint64>("frames");
    QTest::addColumn<qint64>("durationMs");

    WavBuilder w;
    w.frames = 22050;
    QTest::newRow("16-bit mono, one second")
        << w.build() << int(WavFile::Int16) << 1 << 22050 << qint64(22050) << qint64(1000);
    // One frame more than a whole number of milliseconds: waiting must not
    // end before the last frame.
    w.frames = 22051;
    QTest::newRow("duration rounded up")
        << w.build() << int(WavFile::Int16) << 1 << 22050 << qint64(22051) << qint64(1001);
    WavBuilder u8;
    u8.bitsPerSample = 8;
    u8.channels = 2;
    u8.sampleRate = 11025;
    u8.frames = 5513;
    QTest::newRow("8-bit stereo") << u8.build() << int(WavFile::UInt8) << 2 << 11025 << qint64(5513)
                                  << qint64(501);
    WavBuilder x24;
    x24.formatTag = 0xFFFE;
    x24.subFormat = 1;
    x24.bitsPerSample = 24;
    x24.sampleRate = 48000;
    x24.frames = 24000;
    QTest::newRow("24-bit extensible")
        << x24.build() << int(WavFile::Int24) << 1 << 48000 << qint64(24000) << qint64(500);
    WavBuilder f32;
    f32.formatTag = 3;
    f32.bitsPerSample = 32;
    f32.sampleRate = 44100;
    f32.frames = 4410;
    QTest::newRow("32-bit float") << f32.build() << int(WavFile::Float32) << 1 << 44100 << qint64(4410)
                                  << qint64(100);
    WavBuilder i32;
    i32.bitsPerSample = 32;
    i32.frames = 2205;
    QTest::newRow("32-bit integer") << i32.build() << int(WavFile::Int32) << 1 << 22050 << qint64(2205)
                                    << qint64(100);
    WavBuilder list;
    list.chunkBeforeData = true;
    list.frames = 2205;
    QTest::newRow("odd-sized chunk before the data")
        << list.build() << int(WavFile::Int16) << 1 << 22050 << qint64(2205) << qint64(100);
    // A file cut short plays what it holds, in whole frames: the header's
    // size would make the program wait for sound that is not there.
    WavBuilder cut;
    cut.channels = 2;
    cut.frames = 22050;
    cut.cutBytes = 22050 * 2 + 3; // half a second and part of a frame
    QTest::newRow("file cut short") << cut.build() << int(WavFile::Int16) << 2 << 22050 << qint64(11024)
                                    << qint64(500);
    WavBuilder streamed;
    streamed.frames = 2205;
    streamed.dataSizeField = 0; // written while recording, never filled in
    QTest::newRow("data size left 0")
        << streamed.build() << int(WavFile::Int16) << 1 << 22050 << qint64(2205) << qint64(100);
}

void TestSound::readsHeader()
{
    QFETCH(QByteArray, file);
    QFETCH(int, format);
    QFETCH(int, channels);
    QFETCH(int, rate);
    QFETCH(qint64, frames);
    QFETCH(qint64, durationMs);
    WavFile wav;
    QString error;
    QVERIFY2(WavFile::parse(file, wav, &error), qPrintable(error));
    QCOMPARE(int(wav.format), format);
    QCOMPARE(wav.channels, channels);
    QCOMPARE(wav.sampleRate, rate);
    QCOMPARE(wav.frames(), frames);
    QCOMPARE(wav.durationMs(), durationMs);
    QVERIFY(wav.dataOffset + wav.dataBytes <= file.size());
    QCOMPARE(wav.dataBytes % wav.blockAlign, 0);
}

void TestSound::refusesHeader_data()
{
    QTest::addColumn<QByteArray>("file");

    WavBuilder w;
    w.frames = 100;
    const QByteArray good = w.build();
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("not RIFF") << QByteArray("MThd") + good.mid(4);
    QTest::newRow("RIFF but not WAVE") << good.left(8) + "AVI " + good.mid(12);
    QTest::newRow("header only") << good.left(12);
    QByteArray noFormat = good;
    noFormat.replace(12, 4, "junk");
    QTest::newRow("no format chunk") << noFormat;
    QTest::newRow("cut inside the format chunk") << good.left(24);
    QTest::newRow("no data chunk") << good.left(36);
    WavBuilder adpcm = w;
    adpcm.formatTag = 2;
    adpcm.bitsPerSample = 4;
    QTest::newRow("compressed (ADPCM)") << adpcm.build();
    WavBuilder bits12 = w;
    bits12.bitsPerSample = 12;
    bits12.blockAlignOverride = 2;
    QTest::newRow("12-bit samples") << bits12.build();
    WavBuilder zeroChannels = w;
    zeroChannels.channels = 0;
    QTest::newRow("no channels") << zeroChannels.build();
    WavBuilder zeroRate = w;
    zeroRate.sampleRate = 0;
    QTest::newRow("sample rate 0") << zeroRate.build();
    WavBuilder badAlign = w;
    badAlign.blockAlignOverride = 3;
    QTest::newRow("frame size not matching the format") << badAlign.build();
    // A size field near 4 GiB must neither overflow nor run past the end.
    QByteArray hugeChunk = good;
    hugeChunk.replace(16, 4, QByteArray("\xF8\xFF\xFF\xFF", 4));
    QTest::newRow("format chunk size near 4 GiB") << hugeChunk;
}

void TestSound::refusesHeader()
{
    QFETCH(QByteArray, file);
    WavFile wav;
    QString error;
    QVERIFY(!WavFile::parse(file, wav, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(wav.durationMs(), qint64(0));
}

// The trainee is told which file to have replaced: an empty, a foreign or
// a damaged sound is named in the player's reason, with or without an
// audio output.
void TestSound::aFileThatIsNoSoundIsNamed_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    WavBuilder w;
    w.frames = 100;
    const QByteArray good = w.build();
    QTest::newRow("zero bytes") << QByteArray() << QStringLiteral("die Datei J7.WAV leer ist");
    QTest::newRow("a picture under a sound's name")
        << QByteArray("BM") + QByteArray(60, '\0') << QStringLiteral("die Datei J7.WAV keine WAV-Datei ist");
    QTest::newRow("no data chunk") << good.left(36)
                                   << QStringLiteral("der Kopf der WAV-Datei J7.WAV beschädigt ist");
    WavBuilder adpcm = w;
    adpcm.formatTag = 2;
    adpcm.bitsPerSample = 4;
    QTest::newRow("compressed")
        << adpcm.build()
        << QStringLiteral("die WAV-Datei J7.WAV ein Format hat, das nicht abgespielt werden kann");
}

void TestSound::aFileThatIsNoSoundIsNamed()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    const QString path = writeFile(QStringLiteral("J7.WAV"), file);
    QVERIFY(!path.isEmpty());
    QtSoundPlayer player;
    QVERIFY(!player.open(path));
    QCOMPARE(player.error(), SoundPlayer::UnsupportedFile);
    QCOMPARE(player.errorText(), reason);
    QVERIFY(!player.isOpen());
    // Read without a name, the reason stays general.
    WavFile wav;
    QString general;
    QVERIFY(!WavFile::parse(file, wav, &general));
    QVERIFY2(!general.contains(QStringLiteral("J7")) && !general.isEmpty(), qPrintable(general));
}

void TestSound::reportsMissingOutputAtOnce()
{
    if (!QMediaDevices::audioOutputs().isEmpty())
        QSKIP("this machine has an audio output; the test needs none");
    // A minute long: a player that waited for the sound before failing
    // would take that long, far beyond the limit below, which only guards
    // against such a wait and holds on the busiest machine.
    WavBuilder w;
    w.frames = 22050 * 60;
    const QString path = writeFile(QStringLiteral("one-minute.wav"), w.build());
    QVERIFY(!path.isEmpty());

    QtSoundPlayer player;
    QElapsedTimer clock;
    clock.start();
    // Without an output the audio system would accept the sound and never
    // end it; the player says so before anything waits.
    QVERIFY(!player.open(path));
    QCOMPARE(player.error(), SoundPlayer::NoOutputDevice);
    QVERIFY(!player.errorText().isEmpty());
    QVERIFY(!player.play(true));
    QVERIFY(!player.playFile(path, true));
    QCOMPARE(player.error(), SoundPlayer::NoOutputDevice);
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!player.isOpen());
}

// The message of a heard run without sound: the reason as a sentence of
// its own with its full stop, each line without a blank in front, then
// what the run does instead.
void TestSound::theNoSoundMessageEndsEachSentence_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("message");
    const QString instead = QStringLiteral("Stattdessen werden die Ereignisse als Bilder gezeigt.");
    const QString because = QStringLiteral("Eine akustische Darstellung ist nicht möglich, weil\n\r");
    QTest::newRow("no output, broken over two lines")
        << QStringLiteral(
               "kein Audioausgang gefunden wurde oder \n\r die Soundkarte nicht korrekt installiert ist")
        << because +
               QStringLiteral("kein Audioausgang gefunden wurde oder\n\rdie Soundkarte nicht korrekt "
                              "installiert ist.\n\r") +
               instead;
    QTest::newRow("a format the output cannot play")
        << QStringLiteral("der Audioausgang das Format der Datei Kuh.WAV nicht abspielen kann")
        << because +
               QStringLiteral("der Audioausgang das Format der Datei Kuh.WAV nicht abspielen kann.\n\r") +
               instead;
    QTest::newRow("a reason with its own full stop gets no second one")
        << QStringLiteral("die Sounddateien nicht verfügbar sind.")
        << because + QStringLiteral("die Sounddateien nicht verfügbar sind.\n\r") + instead;
}

void TestSound::theNoSoundMessageEndsEachSentence()
{
    QFETCH(QString, reason);
    QFETCH(QString, message);
    QCOMPARE(NoSoundMessage(reason, QStringLiteral("Stattdessen werden die Ereignisse als Bilder gezeigt.")),
             message);
}

void TestSound::playWithoutOpenFileFails()
{
    QtSoundPlayer player;
    QVERIFY(!player.play(true));
    QCOMPARE(player.error(), SoundPlayer::NotOpen);
    QVERIFY(!player.errorText().isEmpty());
    player.stop();
    player.close();
    QVERIFY(!player.isOpen());
}

void TestSound::programWidePlayerCanBeReplaced()
{
    SoundPlayer *real = &soundPlayer();
    QVERIFY(dynamic_cast<QtSoundPlayer *>(real));
    QCOMPARE(&soundPlayer(), real);
    {
        FakeSoundPlayer fake;
        QCOMPARE(&soundPlayer(), static_cast<SoundPlayer *>(&fake));
        {
            FakeSoundPlayer inner;
            QCOMPARE(&soundPlayer(), static_cast<SoundPlayer *>(&inner));
        }
        QCOMPARE(&soundPlayer(), static_cast<SoundPlayer *>(&fake));
    }
    QCOMPARE(&soundPlayer(), real);
    FakeSoundPlayer other;
    QCOMPARE(setSoundPlayer(nullptr), static_cast<SoundPlayer *>(&other));
    QCOMPARE(&soundPlayer(), real);
    setSoundPlayer(&other); // the double's destructor puts the real one back
}

void TestSound::fakeRecordsWhatWasPlayed()
{
    WavBuilder w;
    w.frames = 100;
    const QString one = writeFile(QStringLiteral("1.wav"), w.build());
    const QString two = writeFile(QStringLiteral("2.wav"), w.build());

    FakeSoundPlayer fake;
    SoundPlayer &player = soundPlayer();
    QVERIFY(player.playFile(one, true));
    player.close();
    QVERIFY(player.open(two));
    QVERIFY(player.play());
    player.stop();
    QVERIFY(!player.open(m_dir.filePath(QStringLiteral("missing.wav"))));
    QCOMPARE(player.error(), SoundPlayer::FileUnreadable);
    QVERIFY(!player.play());
    QCOMPARE(player.error(), SoundPlayer::NotOpen);

    QCOMPARE(fake.playedNames(), QStringList({QStringLiteral("1.wav"), QStringLiteral("2.wav")}));
    QCOMPARE(fake.waited, QList<bool>({true, false}));
    QList<FakeSoundPlayer::Action> actions;
    for (const FakeSoundPlayer::Call &call : fake.calls)
        actions.append(call.action);
    using F = FakeSoundPlayer;
    QCOMPARE(actions, QList<F::Action>({F::Open, F::Play, F::Close, F::Open, F::Play, F::Stop, F::Close,
                                        F::Open, F::Play}));

    fake.failOpen = true;
    fake.failError = SoundPlayer::NoOutputDevice;
    QVERIFY(!player.open(one));
    QCOMPARE(player.error(), SoundPlayer::NoOutputDevice);
    QCOMPARE(player.errorText(), fake.failText);
}

void TestSound::fakeWaitEndsOnStop()
{
    WavBuilder w;
    w.frames = 100;
    const QString path = writeFile(QStringLiteral("wait.wav"), w.build());
    FakeSoundPlayer fake;
    fake.waitMs = 5000;
    QVERIFY(fake.open(path));
    int ticks = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] {
        if (++ticks == 3)
            fake.stop();
    });
    tick.start(20);
    QVERIFY(fake.play(true));
    // The ticks go on during a wait: a wait that outlived the stop would
    // have counted far more of them in its 5 s.
    QCOMPARE(ticks, 3);
}

int main(int argc, char *argv[])
{
    // No audio server for this test, whatever the machine offers: the one
    // named here does not exist, and naming one keeps the audio library from
    // starting a server of its own.
    qputenv("PULSE_SERVER", "unix:/nonexistent/kopfwerk-test-no-audio");
    QCoreApplication app(argc, argv);
    TestSound test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_sound.moc"
