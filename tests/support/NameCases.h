#pragma once

#include <QString>
#include <QTest>

// Names typed at the doors and whether a detective can be called so: the
// name rules of the store and the door sign-in both run through them.
// Names that leave the data folder or that the files cannot store are
// refused; what the Windows-1252 files and every file system can hold is
// taken as typed.
namespace NameCases {

inline void addRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");
    QTest::newRow("blank inside") << "Anna Maria" << true;
    QTest::newRow("umlauts and sharp s") << "Jürgen Groß" << true;
    QTest::newRow("apostrophe and hyphen") << "O'Neil-Meier" << true;
    QTest::newRow("euro sign of Windows-1252") << "€uro" << true;
    QTest::newRow("dots inside") << "Dr. No" << true;
    QTest::newRow("200 characters") << QString(200, 'a') << true;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("parent folder") << ".." << false;
    QTest::newRow("this folder") << "." << false;
    QTest::newRow("colon") << "C:Max" << false;
    QTest::newRow("star") << "Max*" << false;
    QTest::newRow("question mark") << "Max?" << false;
    QTest::newRow("quotes") << "\"Max\"" << false;
    QTest::newRow("angle brackets") << "<Max>" << false;
    QTest::newRow("bar") << "Max|Moritz" << false;
    QTest::newRow("tab") << "Max\tMoritz" << false;
    QTest::newRow("line feed") << "Max\nMoritz" << false;
    QTest::newRow("delete character") << QStringLiteral("Max\x7f") << false;
    QTest::newRow("C1 control") << QString("Ma") + QChar(0x85) + "x" << false;
    QTest::newRow("not in Windows-1252") << "Ωmega" << false;
    QTest::newRow("outside the basic plane") << QString::fromUtf8("Max \xF0\x9F\x98\x80") << false;
    QTest::newRow("device name") << "CON" << false;
    QTest::newRow("device name in small letters with dot") << "nul.x" << false;
    QTest::newRow("device name as part is fine") << "Conrad" << true;
    QTest::newRow("the free plate's text") << "Neuer Detektiv..." << false;
    // "-" stands for nobody: a detective of that name was created and then
    // counted as not signed in.
    QTest::newRow("nobody's sign") << "-" << false;
    QTest::newRow("256 characters") << QString(256, 'a') << false;
    QTest::newRow("too long for the monthly files") << QString(244, 'a') << false;
}

} // namespace NameCases
