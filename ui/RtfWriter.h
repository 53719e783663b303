#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Writes a text document as RTF in the Windows-1252 code page: characters
// of the code page as \'xx, all others as \uN with "?" for old readers.
// Kept: fonts, sizes, bold, italic, underline, strike-out, super- and
// subscript, colours, links, alignment, indents, spacing, tab stops,
// headings and lists. Word processors and ReadRtf read the result back.
QByteArray WriteRtf(const QTextDocument *document);

// WriteRtf into a file. The file is replaced only once the new content is
// completely written, so a failure never leaves a damaged page behind.
bool SaveRtfFile(const QString &path, const QTextDocument *document, QString *error = nullptr);
