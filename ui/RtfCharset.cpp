/*
 * Turns RTF code page and \fcharset numbers into decoded text. codePageOfCharset maps a charset to
 * a code page, decode looks up a platform converter by name for that page, and the Win1252
 * functions take over whenever the page is 1252, not positive, unknown to the platform or fails on
 * the bytes.
 */
#include "RtfCharset.h"

#include "Codec1252.h"

#include <QStringDecoder>
#include <array>

namespace RtfCharset {

namespace {

// Converter names as the platform knows them; a page not listed becomes "windows-" plus its
// number, so 1251 gives "windows-1251".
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
        return Win1252::decode(bytes);
    QStringDecoder decoder(converterName(codePage).constData());
    if (!decoder.isValid())
        return Win1252::decode(bytes);
    QString text = decoder.decode(bytes);
    // A converter that stumbles on the bytes gives the whole text as Windows-1252 rather than text
    // with gaps.
    if (decoder.hasError())
        return Win1252::decode(bytes);
    return text;
}

std::optional<char> encode1252(QChar c)
{
    // C1 controls have no business in a page; the writer escapes them as \u.
    if (c.unicode() >= 0x80 && c.unicode() <= 0x9F)
        return std::nullopt;
    return Win1252::encodeChar(c);
}

} // namespace RtfCharset
