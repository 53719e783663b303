#pragma once

// Helpers of the shell tests: a complete installation in a temporary folder,
// clicks and keys as a user gives them, and the files of a detective.

#include "Folders.h"
#include "MediaCatalogue.h"
#include "ModalDriver.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <functional>

namespace ShellFixture {

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(bytes);
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The machine-wide settings file; the test harness points XDG_CONFIG_DIRS
// at a folder of the test's own.
inline QString settingsFile()
{
    return qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':')).first() +
           QStringLiteral("/Haselob/KopfWerkHome.conf");
}

// A small Windows bitmap.
inline QByteArray bitmapBytes(QSize size = QSize(8, 8))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Every catalogued file and the word task file, below root, and
// installation settings that name them. Content does not matter for the
// check; only the main window's picture of the doors is a real picture.
inline void makeInstallation(const QString &root, const QStringList &leaveOut = {}, bool withStdCfg = true)
{
    const std::array<std::pair<const char *, const QStringList *>, 3> lists = {
        std::pair{"BMP", &BmpFileList}, std::pair{"WAV", &WavFileList}, std::pair{"HLP", &RtfFileList}};
    for (const auto &[folder, names] : lists)
        for (const QString &name : *names)
            if (!leaveOut.contains(name))
                writeFile(root + QLatin1Char('/') + QLatin1String(folder) + QLatin1Char('/') + name,
                          name.compare(QLatin1String("tueren2.bmp"), Qt::CaseInsensitive) == 0 ? bitmapBytes()
                                                                                               : "x");
    if (withStdCfg)
        writeFile(root + QStringLiteral("/std.cfg"), "x");
    writeFile(settingsFile(),
              QStringLiteral("[General]\nPath=%1\nWav=%1/WAV\nBmp=%1/BMP\nHlp=%1/HLP\n").arg(root).toUtf8());
}

inline void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Acts on the next modal screen that is not the one given (the screen that
// opens on top of it).
inline ModalDriver onNextModalAbove(QWidget *below, std::function<void(QWidget *)> action,
                                    int timeoutMs = 5000,
                                    const QString &awaited = QStringLiteral("a modal screen"),
                                    std::source_location where = std::source_location::current())
{
    return onNextModal(std::move(action), timeoutMs, below, awaited, where);
}

// Types a name into the input box and confirms it with Enter.
inline void typeIntoInputBox(QWidget *box, const QString &text)
{
    QWidget *edit = box->focusWidget();
    if (!edit)
        edit = box;
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Offset of Door in the first user record of a registry file whose lists
// are empty: name 256, date 8, reserved 1, four list counts 8, four summary
// names 1024, four entries 1056.
inline constexpr int FirstDoorOffset = 12 + 256 + 8 + 1 + 8 + 1024 + 1056;

inline qint16 doorOfFirstUser(const QByteArray &registry)
{
    if (registry.size() < FirstDoorOffset + 2)
        return -1;
    return qint16(quint8(registry.at(FirstDoorOffset)) | (quint8(registry.at(FirstDoorOffset + 1)) << 8));
}

inline quint16 userCount(const QByteArray &registry)
{
    if (registry.size() < 12)
        return 0xFFFF;
    return quint16(quint8(registry.at(10)) | (quint8(registry.at(11)) << 8));
}

} // namespace ShellFixture
