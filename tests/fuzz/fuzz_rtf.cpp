// Rich text pages (help, memo and intro pages): any bytes are read into a
// document or refused as "not RTF", never crashing or hanging, and a page
// the reader accepted survives the program's writer and reader with the
// same text, since the editor saves what it showed.

#include "FuzzSupport.h"

#include "RtfReader.h"
#include "RtfWriter.h"

#include <QGuiApplication>
#include <QTextDocument>

namespace {

// Text documents need fonts, and fonts a window-system connection; the
// offscreen one needs no display.
void ensureApplication()
{
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives as long as the process
}

// What the reader's header promises: an optional byte-order mark and
// blanks, then the group that starts every page.
bool looksLikeRtf(const QByteArray &data)
{
    qsizetype at = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (at < data.size() &&
           (data.at(at) == ' ' || data.at(at) == '\r' || data.at(at) == '\n' || data.at(at) == '\t'))
        ++at;
    return data.mid(at).startsWith("{\\rtf");
}

// The document's text as a page can hold it: the writer leaves out control
// characters other than the tab, and object replacement characters (the
// place of a picture), which a page of text cannot show.
QString storableText(const QTextDocument &document)
{
    QString text = document.toRawText();
    text.removeIf(
        [](QChar c) { return (c.unicode() < 0x20 && c != u'\t') || c == QChar::ObjectReplacementCharacter; });
    return text;
}

// Text for a report, every character outside printable ASCII as \uXXXX.
QByteArray escaped(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out += char(c.unicode());
        else
            out += "\\u" + QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::messages();
    ensureApplication();
    const QByteArray input = Fuzz::bytesOf(data, size);

    QTextDocument document;
    QString error;
    const bool read = ReadRtf(input, &document, &error);
    FUZZ_CHECK(read == looksLikeRtf(input), "RTF accepted or refused against its start");
    if (!read) {
        FUZZ_CHECK(document.isEmpty() && !error.isEmpty(), "a refused page leaves text or no reason");
        return 0;
    }

    const QByteArray written = WriteRtf(&document);
    QTextDocument again;
    FUZZ_CHECK(ReadRtf(written, &again, &error), "the page the program wrote is not RTF");
    const QString shown = storableText(document);
    if (storableText(again) != shown) {
        std::fprintf(stderr, "read:    %s\nwritten: %s\nagain:   %s\n", escaped(shown).constData(),
                     written.constData(), escaped(storableText(again)).constData());
        FUZZ_CHECK(false, "writing and reading a page changes its text");
    }
    return 0;
}
