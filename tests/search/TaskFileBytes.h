#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtEndian>

// Builds task files byte by byte, independently of the program's writer:
// a count, text records with a chosen filler after the text, table sizes,
// line counts and the settings block, in any order and cut anywhere.
class TaskFileBytes
{
public:
    explicit TaskFileBytes(char filler = char(0xA5)) : m_filler(filler) {}

    TaskFileBytes &u16(quint16 value)
    {
        char raw[2];
        qToLittleEndian(value, raw);
        bytes.append(raw, 2);
        return *this;
    }
    TaskFileBytes &i32(qint32 value)
    {
        char raw[4];
        qToLittleEndian(value, raw);
        bytes.append(raw, 4);
        return *this;
    }
    // Latin-1 equals Windows-1252 for every character the fixtures use.
    TaskFileBytes &text(const QString &value) { return raw(value.toLatin1()); }
    TaskFileBytes &raw(const QByteArray &value)
    {
        Q_ASSERT(value.size() <= 255);
        bytes.append(char(quint8(value.size())));
        bytes.append(value);
        bytes.append(QByteArray(255 - value.size(), m_filler));
        return *this;
    }
    // One configuration: title, rows, columns, the cells row by row, the
    // line count and the lines.
    TaskFileBytes &config(const QString &title, const QList<QStringList> &rows, const QStringList &lines = {})
    {
        text(title);
        u16(quint16(rows.size()));
        u16(quint16(rows.isEmpty() ? 0 : rows.first().size()));
        for (const QStringList &row : rows)
            for (const QString &cell : row)
                text(cell);
        i32(qint32(lines.size()));
        for (const QString &line : lines)
            text(line);
        return *this;
    }
    TaskFileBytes &settings(qint32 showTime)
    {
        i32(showTime);
        bytes.append(QByteArray(100, m_filler));
        return *this;
    }

    QByteArray bytes;

private:
    char m_filler;
};

// A table of four categories of four items: column 1 labels, row 1 names,
// row 2 articles. Item texts are "<prefix><category><item>", e.g. "A23".
inline QList<QStringList> fourByFour(const QString &prefix = QStringLiteral("A"))
{
    QList<QStringList> rows;
    rows.append({QStringLiteral("Kategorie"), QStringLiteral("Stadt"), QStringLiteral("Tier"),
                 QStringLiteral("Farbe"), QStringLiteral("Beruf")});
    rows.append({QStringLiteral("Artikel"), QStringLiteral("die"), QStringLiteral("das"),
                 QStringLiteral("die"), QStringLiteral("der")});
    for (int item = 1; item <= 4; ++item) {
        QStringList row{QString()};
        for (int category = 1; category <= 4; ++category)
            row.append(prefix + QString::number(category) + QString::number(item));
        rows.append(row);
    }
    return rows;
}
