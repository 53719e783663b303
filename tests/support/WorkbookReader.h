#pragma once

// Reads an .xlsx workbook back the way a spreadsheet program does, without
// the library that wrote it: the parts are unpacked with unzip and their
// XML read here (the sheet's cells, the shared or inline strings, the
// styles' number formats and bold fonts, the sheet's frozen rows and
// column widths, the document's title and creation date).

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QXmlStreamReader>

#include <cmath>

namespace Wb {

struct Cell
{
    enum Kind { Empty, Number, Text, Other };
    Kind kind = Empty;
    double number = 0;
    QString text;
    QString format; // the number format's code, "General" when none
    bool bold = false;
};

struct Workbook
{
    QString error; // empty when the workbook was read
    QStringList sheets;
    QList<QList<Cell>> rows; // the first sheet, row by row from row 1
    int frozenRows = 0;
    QMap<int, double> widths; // column index (0 = A) -> width in characters
    QString title;
    QString created;

    Cell cell(int row, int col) const { return rows.value(row).value(col); }
};

// One part of the zip file; empty (and missing set) when it is not there.
inline QByteArray unzipPart(const QString &file, const QString &part, bool *missing = nullptr)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    const bool ran = unzip.waitForFinished(30000) && unzip.exitStatus() == QProcess::NormalExit;
    if (missing)
        *missing = !ran || unzip.exitCode() != 0;
    return unzip.readAllStandardOutput();
}

// "B12" -> column 1 (row is not needed: rows carry their number).
inline int columnOf(const QString &ref)
{
    int col = 0;
    for (QChar c : ref) {
        if (!c.isLetter())
            break;
        col = col * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return col - 1;
}

// The text of an element and all its <t> children (rich or plain runs).
inline QString textOf(QXmlStreamReader &xml)
{
    QString text;
    const QString endName = xml.name().toString();
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement() && xml.name() == endName)
            break;
        if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            text += xml.readElementText();
    }
    return text;
}

inline Workbook read(const QString &file)
{
    Workbook book;
    bool missing = false;

    // The built-in number formats the writer may refer to by number.
    QHash<int, QString> formats = {{0, "General"}, {1, "0"},        {2, "0.00"},    {3, "#,##0"},
                                   {4, "#,##0.00"}, {14, "mm-dd-yy"}, {20, "h:mm"}, {21, "h:mm:ss"}};
    QList<bool> boldFonts;
    QList<QPair<int, int>> styles; // cell style -> (number format, font)
    {
        QXmlStreamReader xml(unzipPart(file, "xl/styles.xml", &missing));
        if (missing)
            return book.error = "no xl/styles.xml", book;
        bool inFonts = false, inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("numFmt"))
                    formats[xml.attributes().value("numFmtId").toInt()] =
                        xml.attributes().value("formatCode").toString();
                else if (xml.name() == QLatin1String("fonts"))
                    inFonts = true;
                else if (xml.name() == QLatin1String("font") && inFonts)
                    boldFonts << false;
                else if (xml.name() == QLatin1String("b") && inFonts && !boldFonts.isEmpty())
                    boldFonts.last() = xml.attributes().value("val") != QLatin1String("0");
                else if (xml.name() == QLatin1String("cellXfs"))
                    inCellXfs = true;
                else if (xml.name() == QLatin1String("xf") && inCellXfs)
                    styles << qMakePair(xml.attributes().value("numFmtId").toInt(),
                                        xml.attributes().value("fontId").toInt());
            } else if (xml.isEndElement()) {
                if (xml.name() == QLatin1String("fonts"))
                    inFonts = false;
                else if (xml.name() == QLatin1String("cellXfs"))
                    inCellXfs = false;
            }
        }
        if (xml.hasError())
            return book.error = "styles: " + xml.errorString(), book;
    }

    QStringList shared;
    {
        const QByteArray bytes = unzipPart(file, "xl/sharedStrings.xml", &missing);
        QXmlStreamReader xml(bytes);
        while (!missing && !xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si"))
                shared << textOf(xml);
        }
        if (xml.hasError())
            return book.error = "shared strings: " + xml.errorString(), book;
    }

    {
        QXmlStreamReader xml(unzipPart(file, "xl/workbook.xml", &missing));
        if (missing)
            return book.error = "no xl/workbook.xml", book;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
                book.sheets << xml.attributes().value("name").toString();
        }
    }

    {
        QXmlStreamReader xml(unzipPart(file, "xl/worksheets/sheet1.xml", &missing));
        if (missing)
            return book.error = "no xl/worksheets/sheet1.xml", book;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == QLatin1String("pane") && a.value("state") == QLatin1String("frozen")) {
                book.frozenRows = a.value("ySplit").toInt();
            } else if (xml.name() == QLatin1String("col")) {
                // Numbers in the file are always written with a point,
                // whatever the writer's locale: "8,43" is a damaged file.
                bool ok = false;
                const double width = a.value("width").toDouble(&ok);
                if (!ok)
                    return book.error = "column width not a number: " + a.value("width").toString(), book;
                for (int c = a.value("min").toInt(); c <= a.value("max").toInt(); ++c)
                    book.widths[c - 1] = width;
            } else if (xml.name() == QLatin1String("row")) {
                const int r = a.value("r").toInt() - 1;
                while (book.rows.size() <= r)
                    book.rows.append(QList<Cell>());
            } else if (xml.name() == QLatin1String("c")) {
                const int r = book.rows.size() - 1;
                const int col = columnOf(a.value("r").toString());
                const QString type = a.value("t").toString();
                const auto style = styles.value(a.value("s").toInt(), qMakePair(0, 0));
                Cell cell;
                cell.format = formats.value(style.first, "?");
                cell.bold = boldFonts.value(style.second);
                QString value;
                bool hasValue = false;
                while (xml.readNext() != QXmlStreamReader::Invalid &&
                       !(xml.isEndElement() && xml.name() == QLatin1String("c"))) {
                    if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
                        value = xml.readElementText();
                        hasValue = true;
                    } else if (xml.isStartElement() && xml.name() == QLatin1String("is")) {
                        value = textOf(xml);
                        hasValue = true;
                    }
                }
                if (!hasValue)
                    cell.kind = Cell::Empty;
                else if (type == "s")
                    cell.kind = Cell::Text, cell.text = shared.value(value.toInt());
                else if (type == "inlineStr" || type == "str")
                    cell.kind = Cell::Text, cell.text = value;
                else if (type.isEmpty() || type == "n") {
                    bool ok = false;
                    cell.kind = Cell::Number, cell.number = value.toDouble(&ok);
                    if (!ok)
                        return book.error = "cell value not a number: " + value, book;
                }
                else
                    cell.kind = Cell::Other, cell.text = value;
                if (r < 0)
                    return book.error = "cell outside a row", book;
                QList<Cell> &row = book.rows[r];
                while (row.size() <= col)
                    row.append(Cell());
                row[col] = cell;
            }
        }
        if (xml.hasError())
            return book.error = "sheet: " + xml.errorString(), book;
    }

    {
        QXmlStreamReader xml(unzipPart(file, "docProps/core.xml", &missing));
        while (!missing && !xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("title"))
                book.title = xml.readElementText();
            else if (xml.isStartElement() && xml.name() == QLatin1String("created"))
                book.created = xml.readElementText();
        }
    }
    return book;
}

// A date cell's number as the day it stands for (as of March 1900).
inline QDate dateOf(double number)
{
    return QDate(1899, 12, 30).addDays(qint64(std::floor(number)));
}

// A time cell's number (a fraction of a day) as the time of day, to the
// second.
inline QTime timeOf(double number)
{
    return QTime(0, 0).addSecs(int(std::llround(number * 24 * 60 * 60)));
}

} // namespace Wb
