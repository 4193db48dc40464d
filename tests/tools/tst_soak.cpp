// The soak as the test suite runs it: four workstations for 24 seconds on the
// private server, one of them killed in the middle of a save and others'
// connections cut, and every check of the soak holding. The run starts a few
// days before a month's end, so that the month is closed while the others
// post. The figures it prints go to the test's output.

#include "support/TestDb.h"

#include <QProcess>
#include <QtTest>

class TestSoak : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fourWorkstationsWithFaultsLoseNothing()
    {
        if (testdb::engine() != db::Engine::PostgreSQL)
            QSKIP("the soak runs against a PostgreSQL server");
        const QString alias = testdb::freshAlias(true);
        QProcess soak;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGUSER"), testdb::user());
        env.insert(QStringLiteral("PGPASSWORD"), testdb::password());
        soak.setProcessEnvironment(env);
        soak.setProcessChannelMode(QProcess::MergedChannels);
        soak.start(QStringLiteral(PURCHASING_BIN_DIR "/purchasing-soak"),
                   {QStringLiteral("--workstations"), QStringLiteral("4"), QStringLiteral("--minutes"), QStringLiteral("0.4"),
                    QStringLiteral("--start"), QStringLiteral("2030-01-29"),
                    QStringLiteral("--day-seconds"), QStringLiteral("2"),
                    QStringLiteral("--logs"), testdb::scratchDir() + QStringLiteral("/soak"), alias});
        QVERIFY(soak.waitForFinished(480000));
        const QString report = QString::fromUtf8(soak.readAll());
        std::fputs(qPrintable(report), stdout);
        QCOMPARE(soak.exitStatus(), QProcess::NormalExit);
        QVERIFY2(soak.exitCode() == 0 && report.contains(QLatin1String("SOAK PASSED")), "the soak failed: see its report above");
    }
};

QTEST_GUILESS_MAIN(TestSoak)
#include "tst_soak.moc"
