// The launcher stand-in hands the password to the client through the
// password file alone: never on the client's command line, and the file is
// its owner's.

#include "session/Session.h"
#include "shell/Password.h"
#include "support/TestDb.h"

#include <QProcess>
#include <QtTest>

// Runs the real vemo with a shell script as its client, so the test needs a POSIX shell to start
// that script.
class TestLauncher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void passwordTravelsThroughTheFileOnly()
    {
        const QString dir = testdb::scratchDir() + QStringLiteral("/client");
        QVERIFY(QDir().mkpath(dir));
        // A client that writes down the values it was started with.
        const QString client = dir + QStringLiteral("/purchasing");
        {
            QFile script(client);
            QVERIFY(script.open(QIODevice::WriteOnly));
            // The script writes each argument it gets on a line of its own into a file named
            // arguments beside itself, so the test reads back exactly what vemo passed.
            script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/arguments\"\n");
        }
        QVERIFY(QFile::setPermissions(client, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        const QString secret = QStringLiteral("s3cret-of-the-file");
        const QString passwordFile = dir + QStringLiteral("/password");
        {
            QFile f(passwordFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(secret.toUtf8() + "\n");
        }

        QProcess vemo;
        // Only the alias, the password file and the client are given; the user, number and name
        // checked below are values vemo supplies itself.
        vemo.start(QStringLiteral(PURCHASING_BIN_DIR "/vemo"),
                   {QStringLiteral("--alias"), QStringLiteral("resort"), QStringLiteral("--password-file"), passwordFile,
                    QStringLiteral("--client"), client});
        QVERIFY(vemo.waitForFinished(30000));
        QCOMPARE(vemo.exitCode(), 0);

        QFile arguments(dir + QStringLiteral("/arguments"));
        QVERIFY(arguments.open(QIODevice::ReadOnly));
        const QString given = QString::fromUtf8(arguments.readAll());
        QCOMPARE(given.split(u'\n', Qt::SkipEmptyParts),
                 QStringList({"resort", "VMUSER", "A0000001", "관리자"}));
        QVERIFY(!given.contains(secret));

        const QString ini = dir + QStringLiteral("/SBUpdate.ini");
        // For the owner running the test the User bits mirror the Owner bits, so masking them out
        // must leave owner read and write alone: no execute, group or other bits.
        QCOMPARE(QFile::permissions(ini) & ~QFileDevice::Permissions(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // With gAppDir pointing at the client's folder, ReadStoredPassword must give back the
        // secret of the password file from what vemo stored there for VMUSER.
        gAppDir = dir + QLatin1Char('/');
        QCOMPARE(ReadStoredPassword(QStringLiteral("VMUSER")), secret);
    }
};

QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_launcher.moc"
