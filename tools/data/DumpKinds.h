#pragma once

// The kinds of file "kopfwerk-data dump" can print. Each kind lives in its
// own source file and registers itself with a static DumpKindRegistration:
// a name for --kind, a recogniser that tells from the file's name and size
// whether the file is of this kind, and a printer that turns the file into
// JSON or answers a clear reason why it cannot.

#include "DayCount.h"

#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <concepts>
#include <functional>
#include <vector>

// A JSON value whose objects keep their members in the order they were
// added, so a record prints in the order of its fields.
class JsonNode
{
public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Object };

    JsonNode() = default;
    JsonNode(bool value) : m_type(Type::Bool), m_integer(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) JsonNode(T value) : m_type(Type::Integer), m_integer(qint64(value)) {}
    JsonNode(double value) : m_type(Type::Real), m_real(value) {}
    JsonNode(const QString &value) : m_type(Type::String), m_text(value) {}
    JsonNode(const char *value) : m_type(Type::String), m_text(QString::fromUtf8(value)) {}

    static JsonNode object()
    {
        JsonNode n;
        n.m_type = Type::Object;
        return n;
    }
    static JsonNode array()
    {
        JsonNode n;
        n.m_type = Type::Array;
        return n;
    }
    template <typename Container> static JsonNode arrayOf(const Container &values)
    {
        JsonNode n = array();
        for (const auto &v : values)
            n.append(JsonNode(v));
        return n;
    }

    JsonNode &add(const QString &key, JsonNode value)
    {
        m_members.append({key, std::move(value)});
        return *this;
    }
    JsonNode &append(JsonNode value)
    {
        m_items.append(std::move(value));
        return *this;
    }

    // Objects one member a line; arrays of plain values on one line.
    QString toText(int indent = 0) const
    {
        const QString inner(indent + 2, u' ');
        switch (m_type) {
        case Type::Null:
            return QStringLiteral("null");
        case Type::Bool:
            return m_integer ? QStringLiteral("true") : QStringLiteral("false");
        case Type::Integer:
            return QString::number(m_integer);
        case Type::Real:
            return realText(m_real);
        case Type::String:
            return quoted(m_text);
        case Type::Array: {
            if (m_items.isEmpty())
                return QStringLiteral("[]");
            const bool flat = std::all_of(m_items.begin(), m_items.end(), [](const JsonNode &n) {
                return n.m_type != Type::Array && n.m_type != Type::Object;
            });
            QStringList parts;
            for (const JsonNode &item : m_items)
                parts << (flat ? item.toText() : inner + item.toText(indent + 2));
            return flat ? u'[' + parts.join(QStringLiteral(", ")) + u']'
                        : QStringLiteral("[\n") + parts.join(QStringLiteral(",\n")) + u'\n' +
                              QString(indent, u' ') + u']';
        }
        case Type::Object: {
            if (m_members.isEmpty())
                return QStringLiteral("{}");
            QStringList parts;
            for (const auto &[key, value] : m_members)
                parts << inner + quoted(key) + QStringLiteral(": ") + value.toText(indent + 2);
            return QStringLiteral("{\n") + parts.join(QStringLiteral(",\n")) + u'\n' + QString(indent, u' ') +
                   u'}';
        }
        }
        return {};
    }

private:
    static QString realText(double v)
    {
        if (!std::isfinite(v))
            return QStringLiteral("null");
        // Whole numbers such as -999 and counts print without a fraction.
        if (v == std::trunc(v) && std::fabs(v) < 1e15)
            return QString::number(qint64(v));
        return QString::number(v, 'g', QLocale::FloatingPointShortest);
    }
    static QString quoted(const QString &text)
    {
        QString out = QStringLiteral("\"");
        for (QChar c : text) {
            if (c == u'"' || c == u'\\')
                out += u'\\' + QString(c);
            else if (c == u'\n')
                out += QStringLiteral("\\n");
            else if (c == u'\r')
                out += QStringLiteral("\\r");
            else if (c == u'\t')
                out += QStringLiteral("\\t");
            else if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
        return out + u'"';
    }

    Type m_type = Type::Null;
    qint64 m_integer = 0;
    double m_real = 0;
    QString m_text;
    QList<QPair<QString, JsonNode>> m_members;
    QList<JsonNode> m_items;
};

// A stored date as ISO-8601 local date-time text (milliseconds only when
// there are some); null when the stored count is no date at all. Date and
// time are taken apart, without a time zone, so that an hour skipped by a
// daylight-saving change still prints as stored.
inline JsonNode DumpDate(tDateTime days)
{
    QDate date;
    QTime time;
    if (!SplitDayCount(days, date, time))
        return {};
    return date.toString(Qt::ISODate) + u'T' +
           time.toString(time.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
}

struct DumpKind
{
    QString name;
    QString description;
    // From the file's name (without folder) and size in bytes.
    std::function<bool(const QString &fileName, qint64 size)> recognises;
    // Fills result, or answers false with a reason for the user.
    std::function<bool(const QString &path, JsonNode &result, QString &error)> print;
};

inline std::vector<DumpKind> &DumpKinds()
{
    static std::vector<DumpKind> kinds;
    return kinds;
}

inline const DumpKind *FindDumpKind(const QString &name)
{
    for (const DumpKind &kind : DumpKinds())
        if (kind.name == name)
            return &kind;
    return nullptr;
}

inline const DumpKind *RecogniseDumpKind(const QFileInfo &file)
{
    for (const DumpKind &kind : DumpKinds())
        if (kind.recognises(file.fileName(), file.size()))
            return &kind;
    return nullptr;
}

struct DumpKindRegistration
{
    explicit DumpKindRegistration(DumpKind kind) { DumpKinds().push_back(std::move(kind)); }
};
