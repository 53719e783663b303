#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Reads rich text as word processors write it (LibreOffice, Word, WordPad,
// pandoc) into a text document: fonts, colours, bold, italic, underline,
// sizes, alignment, indents, tab stops, headings and lists, with the text in
// the document's code page and its \'xx and \u escapes.
//
// Whatever the reader does not show (style sheets, document information,
// pictures, headers, unknown destinations) is skipped, never shown as text.
// A damaged document is read as far as it goes: unbalanced braces, a cut-off
// end, binary garbage, absurd numbers and deep nesting neither crash nor
// hang the reader.
//
// The document's previous content is replaced; its default font is left as
// it is, so text whose colour the page leaves open takes the colour of the
// box that shows it. Returns false, with the document empty and error set,
// when the data is not RTF at all.
bool ReadRtf(const QByteArray &data, QTextDocument *document, QString *error = nullptr);

// ReadRtf on the content of a file. A file that cannot be read leaves the
// document empty and error holds the system's error text.
bool LoadRtfFile(const QString &path, QTextDocument *document, QString *error = nullptr);
