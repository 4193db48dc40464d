// Start-up as the launcher drives it: the four values, the stored password,
// the connection and its failures, the single instance.

#include "db/Query.h"
#include "db/Upgrade.h"
#include "shell/LauncherLink.h"
#include "app/O0Main.h"
#include "shell/Password.h"
#include "session/Session.h"
#include "app/Startup.h"
#include "shell/ZZD000.h"
#include "support/DialogRecorder.h"
#include "support/LauncherListener.h"
#include "support/TestDb.h"

#include <QHostAddress>
#include <QSqlQuery>
#include <QtTest>

// Each test slot drives the start-up pieces directly. QtTest calls init before every slot, so each
// test gets an empty program folder in appDir, where the stored password, the settings file and
// the splash files go.
class TestStartup : public QObject {
    Q_OBJECT
    QString appDir;

    void resetAppDir()
    {
        // A random number after "app" makes it unlikely that two tests share a folder, so a
        // password written by one test is not read by the next.
        appDir = testdb::scratchDir() + QStringLiteral("/app%1").arg(QRandomGenerator::global()->generate());
        QDir().mkpath(appDir);
    }

private Q_SLOTS:
    // Runs before each test slot, so no test sees files another test left in its program folder.
    void init() { resetAppDir(); }

    // Only a lone "--version" is a question; the launcher's four values stay
    // its values whatever they read.
    void versionIsAskedByALoneOption_data()
    {
        // The rows cover the lone option, the option as the fourth of four launcher values, the
        // option followed by a value, a different option, and an empty list; only the first is a
        // question.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("asked");
        QTest::newRow("alone") << QStringList{"--version"} << true;
        QTest::newRow("a user named so") << QStringList{"a.db", "VMUSER", "A0000001", "--version"} << false;
        QTest::newRow("with another value") << QStringList{"--version", "a.db"} << false;
        QTest::newRow("another option") << QStringList{"--help"} << false;
        QTest::newRow("none") << QStringList{} << false;
    }
    void versionIsAskedByALoneOption()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, asked);
        // IsVersionRequest alone decides here; no ProgramStart is made, so no dialog or connection
        // takes part.
        QCOMPARE(IsVersionRequest(arguments), asked);
    }

    // The splash pictures beside the program, or in the data folder of an
    // installed one.
    void splashPicturesBesideOrInstalled()
    {
        // bin stands for the program folder and data for the data folder of an installed layout,
        // both under the same scratch root.
        const QString bin = appDir + QStringLiteral("/bin");
        const QString data = appDir + QStringLiteral("/share/purchasing");
        QVERIFY(QDir().mkpath(bin) && QDir().mkpath(data));
        // With the file in neither place, the answer is still the path beside the program.
        QCOMPARE(SplashResourceFile(bin), bin + QStringLiteral("/MainImg.rcc"));   // neither: the usual place
        // Opening for writing creates an empty file; only its existence matters to
        // SplashResourceFile.
        QFile(data + QStringLiteral("/MainImg.rcc")).open(QIODevice::WriteOnly);
        QCOMPARE(SplashResourceFile(bin), data + QStringLiteral("/MainImg.rcc"));
        // Once both files exist, the one beside the program wins over the installed one.
        QFile(bin + QStringLiteral("/MainImg.rcc")).open(QIODevice::WriteOnly);
        QCOMPARE(SplashResourceFile(bin), bin + QStringLiteral("/MainImg.rcc"));
    }

    void refusesAnyOtherNumberOfValues_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Three and five values both miss the four the launcher passes; both rows must give the
        // same single refusal.
        QTest::newRow("three") << QStringList({"a.db", "VMUSER", "A0000001"});
        QTest::newRow("five") << QStringList({"a.db", "VMUSER", "A0000001", "관리자", "extra"});
    }
    void refusesAnyOtherNumberOfValues()
    {
        QFETCH(QStringList, arguments);
        DialogRecorder dialogs;
        ProgramStart program;
        // start returns false and shows only the standalone message, as an error with the program
        // caption, and the database is never opened.
        QVERIFY(!program.start(arguments, appDir));
        QCOMPARE(dialogs.texts(), QStringList(kMsgStandalone));
        QCOMPARE(dialogs.messages.first().kind, MessageKind::Error);
        QCOMPARE(dialogs.messages.first().caption, QStringLiteral(" 구매 자재 관리"));
        QVERIFY(!program.dataModule()->dbsDB.isOpen());
        // Both rows put A0000001 third, so this holds for three values and for five.
        QCOMPARE(gEmpNo, QStringLiteral("A0000001"));   // read even when the count is wrong
    }

    void startsWithTheStoredPassword()
    {
        const QString alias = testdb::freshAlias(true);
        // start reads the password from the program folder, so it must be stored before start is
        // called.
        WriteStoredPassword(appDir, testdb::password());
        DialogRecorder dialogs;
        ProgramStart program;
        // The four values in order: database alias, database user, employee number, employee name.
        QVERIFY(program.start({alias, testdb::user(), QStringLiteral("A0000001"), QStringLiteral("관리자")}, appDir));
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(dbsDB().isOpen());
        QCOMPARE(gEmpName, QStringLiteral("관리자"));
        // gAppDir ends in a slash, so file names can be appended to it directly.
        QVERIFY(gAppDir.endsWith(QLatin1Char('/')));
        // The title must carry text between its parentheses; the empty form is what the role
        // without the 'Z9999' row gets in a later test.
        QVERIFY(program.mainWindow()->windowTitle().startsWith(QStringLiteral("구매 자재 관리(")));
        QVERIFY(program.mainWindow()->windowTitle() != QStringLiteral("구매 자재 관리()"));

        // The audit address: what the server sees, or else an address others
        // can reach this workstation by, never a loopback.
        const QString seen = db::Query::scalar(dbsDB(), testdb::engine() == db::Engine::PostgreSQL
                                                            ? QStringLiteral("SELECT HOST(INET_CLIENT_ADDR())")
                                                            : QStringLiteral("SELECT NULL"));
        // On SQLite the query gives NULL, read as empty, so the server-seen address is compared
        // only on PostgreSQL; if the program found no address either, nothing is checked.
        if (!seen.isEmpty()) {
            QCOMPARE(gLocalIP, seen);
        } else if (!gLocalIP.isEmpty()) {
            // Otherwise the address must parse as IPv4 and must not be a loopback one.
            const QHostAddress address(gLocalIP);
            QCOMPARE(address.protocol(), QAbstractSocket::IPv4Protocol);
            QVERIFY2(!address.isLoopback(), qPrintable(gLocalIP));
        }
    }

    // The server's refusal (a wrong password; on SQLite a file that is not
    // there) is shown, the password nowhere in it.
    void failedConnectionShowsTheErrorWithoutThePassword()
    {
        // The check further down looks for part of this string, so any echo of the stored password
        // in the message fails the test.
        const QString secret = QStringLiteral("Wr0ng-s3cret'x");
        WriteStoredPassword(appDir, secret);
        // On SQLite the alias is a path that is never created, so opening it is refused.
        const QString alias = testdb::engine() == db::Engine::PostgreSQL
            ? testdb::freshAlias()
            : testdb::scratchDir() + QStringLiteral("/missing.db");
        DialogRecorder dialogs;
        ProgramStart program;
        QVERIFY(!program.start({alias, testdb::user(), QStringLiteral("A0000001"), QStringLiteral("관리자")}, appDir));
        // Exactly one dialog: start stops at the refusal and shows nothing after it.
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.lastText().startsWith(kMsgCannotConnect));
        // The text must be longer than the fixed prefix, so the server's own reason is appended to
        // it.
        QVERIFY(dialogs.lastText().size() > kMsgCannotConnect.size());
        QVERIFY2(!dialogs.lastText().contains(QStringLiteral("s3cret")), qPrintable(dialogs.lastText()));
        // The main window exists but is never shown after a failed start.
        QVERIFY(program.mainWindow()->isHidden());
    }

    // A database of another version is not worked on: the message names the
    // command that upgrades it, after which the program starts.
    void databaseOfAnotherVersionIsRefused_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("newer");
        // Three ways to differ: the version table removed, another catalogue sign, or a step one
        // past the program's. Only the last counts as newer.
        QTest::newRow("made before versions were recorded") << "DROP TABLE OZ_SCHEMA_VERSION" << false;
        QTest::newRow("made by an earlier catalogue") << "UPDATE OZ_SCHEMA_VERSION SET CATALOGUE_SIGN = 'earlier'" << false;
        QTest::newRow("upgraded by a newer program") << "UPDATE OZ_SCHEMA_VERSION SET SCHEMA_STEP = SCHEMA_STEP + 1" << true;
    }
    void databaseOfAnotherVersionIsRefused()
    {
        QFETCH(QString, change);
        QFETCH(bool, newer);
        const QString alias = testdb::freshAlias(true);
        auto conn = testdb::connect(alias);
        db::execDdl(*conn, change);
        // found is read after the change and current from the program, so the expected message is
        // built from the same texts the program compares.
        const QString found = db::storedSchemaVersion(*conn).text();
        const QString current = db::programSchemaVersion().text();
        WriteStoredPassword(appDir, testdb::password());
        const QStringList arguments{alias, testdb::user(), QStringLiteral("A0000001"), QStringLiteral("관리자")};
        {
            DialogRecorder dialogs;
            ProgramStart program;
            QVERIFY(!program.start(arguments, appDir));
            // The older-version message also takes the alias, naming the database the upgrade
            // command acts on; the newer one does not.
            QCOMPARE(dialogs.texts(), QStringList(newer ? kMsgNewerSchema.arg(found, current)
                                                        : kMsgOlderSchema.arg(found, current, alias)));
            QCOMPARE(dialogs.messages.first().kind, MessageKind::Error);
            QVERIFY(!dbsDB().isOpen());
            QVERIFY(program.mainWindow()->isHidden());
        }
        // The program cannot bring a newer database back, so only the older rows go on to the
        // upgrade.
        if (newer)
            return;
        // After upgrading through the test's own connection, the same four values start the
        // program with no dialog.
        db::upgradeSchema(*conn);
        DialogRecorder dialogs;
        ProgramStart program;
        QVERIFY(program.start(arguments, appDir));
        QVERIFY(dialogs.messages.isEmpty());
    }

    void withoutStoredPasswordTheUserNameIsThePassword()
    {
        if (testdb::engine() != db::Engine::PostgreSQL)
            QSKIP("a SQLite file has no password");
        const QString alias = testdb::freshAlias();
        // Roles belong to the whole server: a name of this run's own.
        const QString role = QStringLiteral("pwuser%1").arg(QCoreApplication::applicationPid());
        {
            auto admin = testdb::connect(alias);
            // The role's password equals its name, and this test stores no password in its fresh
            // folder, so start can only log in by using the user name as the password.
            QVERIFY(QSqlQuery(admin->handle()).exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%1'").arg(role)));
            // The role gets read rights only, so start must need no more than reading the tables.
            QVERIFY(QSqlQuery(admin->handle()).exec(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(role)));
        }
        DialogRecorder dialogs;
        ProgramStart program;
        QVERIFY(program.start({alias, role, QStringLiteral("A0000001"), QStringLiteral("관리자")}, appDir));
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(program.mainWindow()->windowTitle(), QStringLiteral("구매 자재 관리()"));   // no 'Z9999' row
    }

    void fullServerGivesTheTooManyUsersMessage()
    {
        if (testdb::engine() != db::Engine::PostgreSQL)
            QSKIP("only a server limits its sessions");
        const QString alias = testdb::freshAlias();
        const QString role = QStringLiteral("fulluser%1").arg(QCoreApplication::applicationPid());
        {
            auto admin = testdb::connect(alias);
            // CONNECTION LIMIT 0 makes the server refuse every login of this role as too many
            // connections.
            QVERIFY(QSqlQuery(admin->handle()).exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%1' CONNECTION LIMIT 0").arg(role)));
        }
        DialogRecorder dialogs;
        ProgramStart program;
        QVERIFY(!program.start({alias, role, QStringLiteral("A0000001"), QStringLiteral("관리자")}, appDir));
        QCOMPARE(dialogs.texts(), QStringList(kMsgTooManyUsers));
        // The classifier is also checked directly on two fixed texts, one too-many-clients and one
        // password failure.
        QVERIFY(IsTooManyUsersError(db::DbError(QStringLiteral("FATAL:  sorry, too many clients already"))));
        QVERIFY(!IsTooManyUsersError(db::DbError(QStringLiteral("password authentication failed"))));
    }

    void tooManyUsersInEveryForm_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("tooMany");
        // The rows mix PostgreSQL wordings with ORA- codes, one of them inside a longer text; the
        // last two are ordinary failures that must not count.
        QTest::newRow("reserved slots") << "FATAL:  remaining connection slots are reserved for non-replication "
                                           "superuser connections" << true;
        QTest::newRow("reserved slots, newer wording")
            << "FATAL:  remaining connection slots are reserved for roles with the SUPERUSER attribute" << true;
        QTest::newRow("role limit") << "FATAL:  too many connections for role \"x\"" << true;
        QTest::newRow("sessions exceeded, inside the text") << "connect failed: ORA-00018: maximum number of sessions exceeded" << true;
        QTest::newRow("processes exceeded") << "ORA-00019: maximum number of session licenses exceeded" << true;
        QTest::newRow("wrong password") << "FATAL:  password authentication failed for user \"x\"" << false;
        QTest::newRow("no server") << "could not connect to server: Connection refused" << false;
    }
    void tooManyUsersInEveryForm()
    {
        QFETCH(QString, message);
        QFETCH(bool, tooMany);
        // Only the message text is given, so the verdict rests on the text alone.
        QCOMPARE(IsTooManyUsersError(db::DbError(message)), tooMany);
    }

    void malformedStoredPasswordIsShownAndNothingConnects()
    {
        // The entry is written straight into the settings file under PROGRAM/PASS, bypassing
        // WriteStoredPassword, so start reads a value it cannot use.
        QSettings(appDir + QStringLiteral("/SBUpdate.ini"), QSettings::IniFormat).setValue(QStringLiteral("PROGRAM/PASS"), QStringLiteral("XYZ1"));
        DialogRecorder dialogs;
        ProgramStart program;
        QVERIFY(!program.start({testdb::freshAlias(), testdb::user(), QStringLiteral("A0000001"), QStringLiteral("관리자")}, appDir));
        QCOMPARE(dialogs.messages.size(), 1);
        // The one dialog quotes part of the stored value, so the user can see what was read.
        QVERIFY(dialogs.lastText().contains(QStringLiteral("XY")));
    }

    void secondInstanceBringsTheFirstForward()
    {
        SingleInstance first;
        // The first holder must succeed; the second, in the same process, then finds the place
        // taken.
        QVERIFY(first.acquire());
        int activations = 0;
        // The handler counts activations; the failed acquire below must reach it exactly once.
        first.setActivateHandler([&] { ++activations; });
        SingleInstance second;
        QVERIFY(!second.acquire());
        // QTRY_COMPARE keeps the event loop running while it waits, since the activation arrives
        // later.
        QTRY_COMPARE(activations, 1);
    }

    void launcherHearsTheClose()
    {
        LauncherListener launcher;
        // The listener must already be listening when NotifyLauncherClosed sends its notice.
        QVERIFY(launcher.listening);
        QVERIFY(NotifyLauncherClosed());
        // heard is trimmed, so a line ending around the reply does not matter.
        QTRY_COMPARE(launcher.heard.trimmed(), QByteArray("1924"));
    }
};

// QTEST_MAIN builds the application object and runs every private slot of TestStartup.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
