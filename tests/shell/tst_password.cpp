/*
 * Checks that a password survives ScramblePassword and DescramblePassword with the same start key,
 * which malformed stored strings DescramblePassword rejects, and how the SBUpdate.ini password
 * file is read and written. ReadStoredPassword finds the file through gAppDir and returns the name
 * it is given when the file or its PROGRAM/PASS value is missing or empty. WriteStoredPassword
 * takes the directory directly and leaves the file with owner-only read and write, even when the
 * file was open to others before.
 */
#include "shell/Password.h"
#include "session/Session.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestPassword : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("empty") << QString();
        QTest::newRow("short") << QStringLiteral("vm");
        QTest::newRow("fills the 32-digit block") << QStringLiteral("1234567890abcdef");
        QTest::newRow("longer than the block") << QStringLiteral("a much longer password than sixteen");
        QTest::newRow("blanks inside") << QStringLiteral("pass word");
        QTest::newRow("korean") << QStringLiteral("비밀번호");
    }
    void roundTrip()
    {
        QFETCH(QString, password);
        const QString stored = ScramblePassword(password, kPasswordStartKey);
        // Even an empty password is stored as at least 64 characters, so the length of the stored
        // text does not show how long the password is.
        QVERIFY(stored.size() >= 64);
        QCOMPARE(DescramblePassword(stored, kPasswordStartKey), password);
        // Descrambling with a different start key must not give the password back; the empty
        // password is let through because a wrong key may also decode it to empty.
        QVERIFY(DescramblePassword(stored, 1234) != password || password.isEmpty());
    }

    // Only PasswordFormatError counts as thrown; any other exception type leaves
    // malformedStoredValues and fails the test instead of setting threw.
    void malformedStoredValues_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("throws");
        QTest::newRow("not hex") << QStringLiteral("ZZ11") << true;
        QTest::newRow("blank inside a pair") << QStringLiteral("1 22") << true;
        QTest::newRow("odd length: last digit ignored") << QStringLiteral("A") << false;
        QTest::newRow("shorter than the block: only its bytes are used") << QStringLiteral("0A0B") << true;
    }
    void malformedStoredValues()
    {
        QFETCH(QString, stored);
        QFETCH(bool, throws);
        bool threw = false;
        try {
            DescramblePassword(stored, kPasswordStartKey);
        } catch (const PasswordFormatError &) {
            threw = true;
        }
        QCOMPARE(threw, throws);
    }

    void storedPasswordFile()
    {
        QTemporaryDir dir;
        // ReadStoredPassword looks in gAppDir, so it must end with a slash; WriteStoredPassword is
        // given the directory itself.
        gAppDir = dir.path() + QLatin1Char('/');
        QCOMPARE(ReadStoredPassword(QStringLiteral("VMUSER")), QStringLiteral("VMUSER"));   // no file
        {
            QSettings ini(dir.filePath(QStringLiteral("SBUpdate.ini")), QSettings::IniFormat);
            // The QSettings object lives in its own block so the empty PASS is written to disk
            // when it is destroyed, before the next read.
            ini.setValue(QStringLiteral("PROGRAM/PASS"), QString());
        }
        QCOMPARE(ReadStoredPassword(QStringLiteral("VMUSER")), QStringLiteral("VMUSER"));   // empty PASS
        WriteStoredPassword(dir.path(), QStringLiteral("secret!"));
        QCOMPARE(ReadStoredPassword(QStringLiteral("VMUSER")), QStringLiteral("secret!"));
    }

    // The password file is its owner's alone, whether it is new or one that
    // others could read before.
    void passwordFileIsReadableByItsOwnerOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("SBUpdate.ini"));
        constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        WriteStoredPassword(dir.path(), QStringLiteral("secret!"));
        // ReadUser and WriteUser describe the current user, who owns the file, so they are masked
        // off and only the owner, group and other bits are compared.
        QCOMPARE(QFile::permissions(path) & ~QFileDevice::Permissions(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);

        // The file is first opened to group and others to check that rewriting it narrows the
        // permissions again, not only that a new file starts narrow.
        QVERIFY(QFile::setPermissions(path, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        WriteStoredPassword(dir.path(), QStringLiteral("another"));
        QCOMPARE(QFile::permissions(path) & ~QFileDevice::Permissions(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
        gAppDir = dir.path() + QLatin1Char('/');
        QCOMPARE(ReadStoredPassword(QStringLiteral("VMUSER")), QStringLiteral("another"));
    }
};

QTEST_GUILESS_MAIN(TestPassword)
#include "tst_password.moc"
