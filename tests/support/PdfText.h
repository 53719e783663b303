#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// What a PDF file says, as poppler's tools read it: its text, the size of
// its first page in points, and that page as a picture.
namespace PdfText {

inline QString run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString text(const QString &pdf)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// "842 x 595" style, from pdfinfo's "Page size:" line; empty when unreadable.
inline QString pageSize(const QString &pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    for (const QString &line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Page size:")))
            return line.mid(10).trimmed();
    return QString();
}

// Renders the first page into a PNG file at dpi dots per inch; answers
// whether it was written.
inline bool renderPng(const QString &pdf, int dpi, const QString &png)
{
    QString prefix = png;
    if (prefix.endsWith(QLatin1String(".png")))
        prefix.chop(4);
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                               QStringLiteral("-r"), QString::number(dpi), pdf, prefix});
    return process.waitForFinished(30000) && process.exitCode() == 0;
}

} // namespace PdfText
