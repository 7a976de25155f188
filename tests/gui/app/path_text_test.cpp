// File names held as QStrings: every byte string comes back unchanged, well-formed UTF-8 reads
// as its characters, and what is shown is one line, with U+FFFD where a byte was not UTF-8 and
// for each control character.
#include <QTest>

#include "gui/platform/path_text.h"

using namespace mw::gui;

// The first test is table-driven, so a new case needs just a row of raw bytes and the text they
// show as. The second starts from a QString that no byte string produces.
class PathTextTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesComeBackByteForByte_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        // One r stands for one replaced byte or control character, so the number of them in a row
        // is part of what is checked.
        const QString r(QChar(0xFFFD));
        QTest::newRow("plain ASCII") << QByteArray("/days/monday.mwr") << QStringLiteral("/days/monday.mwr");
        QTest::newRow("accents in UTF-8")
            << QByteArray("/days/K\xc3\xa4se \xc3\xbc.mwr") << QStringLiteral("/days/K\u00e4se \u00fc.mwr");
        QTest::newRow("four-byte character")
            << QByteArray("/days/\xf0\x9f\x8d\x8e.mwr") << QStringLiteral("/days/\U0001F34E.mwr");
        QTest::newRow("0xFF") << QByteArray("/days/\xff.mwr")
                              << QStringLiteral("/days/") + r + QStringLiteral(".mwr");
        QTest::newRow("Latin-1 accent")
            << QByteArray("/days/caf\xe9.mwr") << QStringLiteral("/days/caf") + r + QStringLiteral(".mwr");
        QTest::newRow("lone continuation byte")
            << QByteArray("/days/\x80.mwr") << QStringLiteral("/days/") + r + QStringLiteral(".mwr");
        // E2 82 lacks its third byte. Each of the two bytes is replaced on its own, not the broken
        // sequence as a whole.
        QTest::newRow("truncated three-byte sequence")
            << QByteArray("/days/\xe2\x82.mwr") << QStringLiteral("/days/") + r + r + QStringLiteral(".mwr");
        QTest::newRow("truncated at the end")
            << QByteArray("/days/a\xe2\x82") << QStringLiteral("/days/a") + r + r;
        // Decoded leniently, C0 AF would give 0x2F, a slash, and the name would seem to have one
        // more folder.
        QTest::newRow("overlong slash")
            << QByteArray("/days/\xc0\xaf.mwr") << QStringLiteral("/days/") + r + r + QStringLiteral(".mwr");
        QTest::newRow("overlong three-byte form")
            << QByteArray("/days/\xe0\x80\xaf.mwr")
            << QStringLiteral("/days/") + r + r + r + QStringLiteral(".mwr");
        // ED A0 80 works out to U+D800, a surrogate, which UTF-8 does not allow.
        QTest::newRow("encoded surrogate") << QByteArray("/days/\xed\xa0\x80.mwr")
                                           << QStringLiteral("/days/") + r + r + r + QStringLiteral(".mwr");
        // These four bytes work out to 0x110000, one more than the last code point.
        QTest::newRow("past U+10FFFF")
            << QByteArray("/days/\xf4\x90\x80\x80") << QStringLiteral("/days/") + r + r + r + r;
        // What an escape stands for, written as UTF-8, must not read as that escape.
        QTest::newRow("escape written as bytes")
            << QByteArray("/days/\xed\xb3\xbf") << QStringLiteral("/days/") + r + r + r;
        // The first C3 is followed by another lead byte, so it alone is replaced; reading resumes
        // at the second C3, which pairs with A9.
        QTest::newRow("invalid byte before a valid character")
            << QByteArray("/days/\xc3\xc3\xa9") << QStringLiteral("/days/") + r + QStringLiteral("\u00e9");
        // The length is given because the array would otherwise end at the NUL and hold just "a".
        QTest::newRow("NUL, line feed and DEL")
            << QByteArray("a\0\n\x7f", 4) << QStringLiteral("a") + r + r + r;
        QTest::newRow("tab, carriage return, escape, unit separator")
            << QByteArray("/days/\t\r\x1b\x1f.mwr")
            << QStringLiteral("/days/") + r + r + r + r + QStringLiteral(".mwr");
        // Each pair is well-formed UTF-8 for one control character, hence one replacement for two
        // bytes.
        QTest::newRow("C1 controls in UTF-8")
            << QByteArray("/days/\xc2\x80\xc2\x85\xc2\x9f.mwr")
            << QStringLiteral("/days/") + r + r + r + QStringLiteral(".mwr");
        QTest::newRow("line and paragraph separators")
            << QByteArray("/days/a\xe2\x80\xa8\xe2\x80\xa9.mwr")
            << QStringLiteral("/days/a") + r + r + QStringLiteral(".mwr");
        // Space, tilde, U+00A0 and U+2027 each sit right beside a replaced character, which
        // catches a range that is one too wide.
        QTest::newRow("characters next to the controls stay")
            << QByteArray("/days/ ~\xc2\xa0\xe2\x80\xa7\xe2\x80\xb0.mwr")
            << QStringLiteral("/days/ ~\u00a0\u2027\u2030.mwr");
    }

    void namesComeBackByteForByte()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const std::string name = bytes.toStdString();
        const QString held = BytesToQString(name);
        QCOMPARE(QStringToBytes(held), name);
        // The way through std::filesystem::path must be lossless too; native() gives the stored
        // bytes without another conversion.
        QCOMPARE(QStringToPath(PathToQString(std::filesystem::path(name))).native(), name);
        QCOMPARE(ShownPath(held), shown);
        // Names that are UTF-8 are held as the characters they spell, as Qt reads them.
        if (QString::fromUtf8(bytes).toUtf8() == bytes)
            QCOMPARE(held, QString::fromUtf8(bytes));
    }

    void surrogatesNoByteMadeAreWrittenAsReplacement()
    {
        // Neither surrogate has a partner. 0x41 is plain ASCII, valid by itself, so 0xDC41 is no
        // escape for a byte.
        const QString text = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDC41);
        // The literal is split because b is a hex digit and would be read as part of \xbd.
        QCOMPARE(QStringToBytes(text), std::string("a\xef\xbf\xbd"
                                                   "b\xef\xbf\xbd"));
        QCOMPARE(ShownPath(text), QStringLiteral("a\uFFFDb\uFFFD"));
    }
};

QTEST_MAIN(PathTextTest)
#include "path_text_test.moc"
