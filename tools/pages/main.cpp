// kopfwerk-pages build SOURCE_DIR OUT_DIR
//     Writes OUT_DIR/<name>.rtf for every page SOURCE_DIR/<name>.md (hlp*,
//     tip*, stat; Markdown: headings, paragraphs, lists, *italic*, **bold**),
//     styled as a help or tip page, and checks that the program's reader
//     gets the same text back.
// kopfwerk-pages preview PAGE.rtf PICTURE.png [help|tip] [WIDTH]
//     Renders a page as the help window (dark on silver) or the tips window
//     (white bold on blue) shows it.
//
// The pages are written with the program's own writer rather than pandoc,
// so that they are exactly what the help-page editor of test-run mode saves
// and reads back: Comic Sans MS at the help window's size, real lists.

#include "Fonts.h"
#include "PageStyle.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QTextStream>

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

int build(const QString &sourceDir, const QString &outDir)
{
    // The catalogue's pages only; notes such as README.md stay sources.
    const QFileInfoList sources = QDir(sourceDir).entryInfoList(
        {QStringLiteral("hlp*.md"), QStringLiteral("tip*.md"), QStringLiteral("stat.md")}, QDir::Files,
        QDir::Name);
    if (sources.isEmpty()) {
        err() << "no pages in " << sourceDir << Qt::endl;
        return 1;
    }
    QDir().mkpath(outDir);
    for (const QFileInfo &source : sources) {
        QFile file(source.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            err() << source.filePath() << ": " << file.errorString() << Qt::endl;
            return 1;
        }
        const QString markdown = QString::fromUtf8(file.readAll());
        QTextDocument document;
        document.setMarkdown(markdown, QTextDocument::MarkdownNoHTML);
        ApplyPageStyle(&document, PageStyle::forPage(source.baseName()));

        const QString target = QDir(outDir).filePath(source.baseName() + QStringLiteral(".rtf"));
        QString error;
        if (!SaveRtfFile(target, &document, &error)) {
            err() << target << ": " << error << Qt::endl;
            return 1;
        }
        QTextDocument check;
        if (!LoadRtfFile(target, &check, &error) || check.toPlainText() != document.toPlainText()) {
            err() << target << ": the reader does not give the page's text back" << Qt::endl;
            return 1;
        }
        QTextStream(stdout) << target << Qt::endl;
    }
    return 0;
}

int preview(const QString &page, const QString &picture, bool tip, int width)
{
    QTextDocument document;
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(tip ? 23 : 19);
    font.setBold(tip);
    document.setDefaultFont(font);
    QString error;
    if (!LoadRtfFile(page, &document, &error)) {
        err() << page << ": " << error << Qt::endl;
        return 1;
    }
    if (tip) {
        QTextOption option = document.defaultTextOption();
        option.setAlignment(Qt::AlignHCenter);
        document.setDefaultTextOption(option);
    }
    document.setTextWidth(width);
    const QSize size(width, int(document.size().height()) + 1);
    QImage image(size, QImage::Format_RGB32);
    image.fill(tip ? QColor(31, 73, 116) : QColor(192, 192, 192));
    QPainter painter(&image);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, tip ? Qt::white : Qt::black);
    document.documentLayout()->draw(&painter, context);
    painter.end();
    if (!image.save(picture)) {
        err() << picture << ": cannot be written" << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    Fonts::installSubstitutes();
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args.at(0) == QStringLiteral("build"))
        return build(args.at(1), args.at(2));
    if ((args.size() >= 3 && args.size() <= 5) && args.at(0) == QStringLiteral("preview"))
        return preview(args.at(1), args.at(2), args.value(3) == QStringLiteral("tip"),
                       args.size() == 5 ? args.at(4).toInt() : 800);
    err() << "usage: kopfwerk-pages build SOURCE_DIR OUT_DIR\n"
             "       kopfwerk-pages preview PAGE.rtf PICTURE.png [help|tip] [WIDTH]"
          << Qt::endl;
    return 2;
}
