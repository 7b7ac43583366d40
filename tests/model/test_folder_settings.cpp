// Wortquell's own settings file of a data folder, on real files in a
// temporary folder: the defaults, the direction of each language, unknown
// lines kept, damaged files, and a change that cannot be written.

#include "model/folder_settings.h"
#include "fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using Directions = std::array<Direction, 3>;

namespace {

constexpr Direction D = Direction::ToForeign;
constexpr Direction F = Direction::ToNative;

QByteArray settingsBytes()
{
    return fileBytes("wortquell.ini");
}

}  // namespace

class TestFolderSettings : public QObject {
    Q_OBJECT
private slots:
    void missingFileIsTheDefaults()
    {
        WorkDir dir;
        QCOMPARE(FolderSettings::read(here()).directions(), (Directions{D, D, D}));
        QVERIFY(!QFile::exists("wortquell.ini"));
    }

    void directionsWrittenAndReadBack()
    {
        WorkDir dir;
        FolderSettings::change(here(), [](FolderSettings& s) { s.setDirection(2, F); });
        QCOMPARE(settingsBytes(), QByteArray("[Sprache2]\nRichtung=F\n"));
        FolderSettings::change(here(), [](FolderSettings& s) {
            s.setDirection(1, F);
            s.setDirection(2, D);
        });
        QCOMPARE(settingsBytes(), QByteArray("[Sprache2]\nRichtung=D\n[Sprache1]\nRichtung=F\n"));
        QCOMPARE(FolderSettings::read(here()).directions(), (Directions{F, D, D}));
        // Written whole: nothing else is left in the folder.
        QCOMPARE(QDir(".").entryList(QDir::Files), QStringList{"wortquell.ini"});
    }

    // What another version wrote stays as it was: other keys, other
    // sections, comments, blank lines, even lines it cannot read.
    void unknownLinesKept()
    {
        WorkDir dir;
        const QByteArray before =
            "# von Hand\r\n"
            "[Sprache1]\n"
            "Stimme = es-ES\n"
            "\n"
            "[Zeitplan]\n"
            "w = 0.2, 1.3\n"
            "kein Eintrag\n";
        writeBytes("wortquell.ini", before);
        QCOMPARE(FolderSettings::read(here()).direction(1), D);
        FolderSettings::change(here(), [](FolderSettings& s) { s.setDirection(1, F); });
        QCOMPARE(settingsBytes(), QByteArray("# von Hand\n"
                                             "[Sprache1]\n"
                                             "Stimme = es-ES\n"
                                             "\n"
                                             "Richtung=F\n"
                                             "[Zeitplan]\n"
                                             "w = 0.2, 1.3\n"
                                             "kein Eintrag\n"));
        QCOMPARE(FolderSettings::read(here()).value("Sprache1", "Stimme"), QStringLiteral("es-ES"));
        QCOMPARE(FolderSettings::read(here()).value("Zeitplan", "w"), QStringLiteral("0.2, 1.3"));
        FolderSettings::change(here(), [](FolderSettings& s) { s.setDirection(1, D); });
        QVERIFY(settingsBytes().contains("\nRichtung=D\n[Zeitplan]"));
    }

    void damagedFilesAreTheDefaults_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not UTF-8") << QByteArray("[Sprache1]\nRichtung=F\n\xFF\xFE");
        QTest::newRow("a NUL byte") << QByteArray("[Sprache1]\nRichtung=F\0", 22);
        QTest::newRow("another letter") << QByteArray("[Sprache1]\nRichtung=X\n");
        QTest::newRow("lower case") << QByteArray("[Sprache1]\nRichtung=f\n");
        QTest::newRow("no section") << QByteArray("Richtung=F\n");
        QTest::newRow("empty") << QByteArray();
    }
    void damagedFilesAreTheDefaults()
    {
        QFETCH(QByteArray, bytes);
        WorkDir dir;
        writeBytes("wortquell.ini", bytes);
        QCOMPARE(FolderSettings::read(here()).directions(), (Directions{D, D, D}));
        // A file that is a folder reads as the defaults, too.
        QVERIFY(QFile::remove("wortquell.ini"));
        QVERIFY(QDir().mkdir("wortquell.ini"));
        QCOMPARE(FolderSettings::read(here()).directions(), (Directions{D, D, D}));
    }

    // The retention's bounds are themselves in range; a value beyond them
    // is the default, and said once.
    void retentionBounds_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<double>("retention");
        QTest::newRow("lowest") << QByteArray("0.7") << 0.7;
        QTest::newRow("highest") << QByteArray("0.97") << 0.97;
        QTest::newRow("below") << QByteArray("0.69") << fsrs::kRetention;
        QTest::newRow("above") << QByteArray("0.971") << fsrs::kRetention;
    }
    void retentionBounds()
    {
        QFETCH(QByteArray, value);
        QFETCH(double, retention);
        WorkDir dir;
        writeBytes("wortquell.ini", "[Sprache1]\nBehalten=" + value + "\n");
        QString problem;
        QCOMPARE(FolderSettings::read(here()).schedule(1, &problem).retention, retention);
        QCOMPARE(problem.isEmpty(), retention != fsrs::kRetention);
    }

    // A change that cannot be written throws and leaves the file as it was.
    void unwritableChangeLeavesTheFile()
    {
        WorkDir dir;
        QVERIFY(QDir().mkdir("wortquell.ini"));
        QVERIFY_THROWS_EXCEPTION(
            InOutError, FolderSettings::change(here(), [](FolderSettings& s) { s.setDirection(3, F); }));
        QVERIFY(QFileInfo("wortquell.ini").isDir());
    }
};

QTEST_GUILESS_MAIN(TestFolderSettings)
#include "test_folder_settings.moc"
