#include "RtfCharset.h"

#include <QStringDecoder>
#include <array>

namespace RtfCharset {

namespace {

// 0x80..0x9F of Windows-1252; the five undefined bytes decode to the C1
// control of the same value, as Windows does.
constexpr std::array<char16_t, 32> High1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decode1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = quint8(b);
        text.append(u >= 0x80 && u <= 0x9F ? QChar(High1252[u - 0x80]) : QChar(u));
    }
    return text;
}

QByteArray converterName(int codePage)
{
    switch (codePage) {
    case 10000:
        return "macintosh";
    case 65001:
        return "UTF-8";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 437:
    case 850:
    case 852:
    case 866:
        return "IBM" + QByteArray::number(codePage);
    default:
        return "windows-" + QByteArray::number(codePage);
    }
}

} // namespace

int codePageOfCharset(int charset)
{
    switch (charset) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    default:
        return 0;
    }
}

QString decode(const QByteArray &bytes, int codePage)
{
    if (codePage == Cp1252 || codePage <= 0)
        return decode1252(bytes);
    QStringDecoder decoder(converterName(codePage).constData());
    if (!decoder.isValid())
        return decode1252(bytes);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return decode1252(bytes);
    return text;
}

std::optional<char> encode1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (std::size_t i = 0; i < High1252.size(); ++i)
        if (High1252[i] == u && !(u >= 0x80 && u <= 0x9F))
            return char(0x80 + i);
    return std::nullopt;
}

} // namespace RtfCharset
