// The installed program as a desktop meets it: `cmake --install` into a
// fresh prefix gives the client, the launcher stand-in, the administration
// tool, the desktop entry that starts the client through the launcher, and
// the icon of the menu; each program says what it is.

#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    int code = -1;
    QString out;
    QString err;
};

Run run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    if (!p.waitForFinished(120000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The entry's values by key, as the desktop reads its [Desktop Entry] group.
QMap<QString, QString> desktopEntry(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QMap<QString, QString> values;
    bool inEntry = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.contains(QLatin1Char('=')))
            values.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return values;
}

} // namespace

class TestInstall : public QObject {
    Q_OBJECT
    QTemporaryDir prefix;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(prefix.isValid());
        const Run r = run(QStringLiteral(PURCHASING_CMAKE),
                          {QStringLiteral("--install"), QStringLiteral(PURCHASING_BIN_DIR), QStringLiteral("--prefix"), prefix.path()});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
    }

    void installsTheProgramsAndWhatTheMenuShows()
    {
        for (const char *file : {"bin/purchasing", "bin/vemo", "bin/purchasing-db"}) {
            const QFileInfo info(prefix.filePath(QString::fromLatin1(file)));
            QVERIFY2(info.isFile() && info.isExecutable(), file);
        }
        QVERIFY(QFileInfo(prefix.filePath(QStringLiteral("share/purchasing/MainImg.rcc"))).size() > 0);
        QVERIFY(QFileInfo::exists(prefix.filePath(QStringLiteral("share/purchasing/demo/OX010MS.csv"))));

        const QMap<QString, QString> entry = desktopEntry(prefix.filePath(QStringLiteral("share/applications/purchasing.desktop")));
        QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
        QCOMPARE(entry.value(QStringLiteral("Name")), QStringLiteral("구매 자재 관리"));
        QCOMPARE(entry.value(QStringLiteral("Icon")), QStringLiteral("purchasing"));
        // Started through the launcher stand-in of this prefix, wherever it lies.
        const QString vemo = prefix.filePath(QStringLiteral("bin/vemo"));
        QCOMPARE(entry.value(QStringLiteral("Exec")).trimmed(), QLatin1Char('"') + vemo + QLatin1Char('"'));
        QCOMPARE(entry.value(QStringLiteral("TryExec")), vemo);
        QVERIFY(entry.value(QStringLiteral("Categories")).split(QLatin1Char(';')).contains(QStringLiteral("Office")));

        // An icon per size of the hicolor theme, each as large as its folder says.
        for (int size : {16, 32, 48, 256}) {
            const QImage icon(prefix.filePath(QStringLiteral("share/icons/hicolor/%1x%1/apps/purchasing.png").arg(size)));
            QCOMPARE(icon.size(), QSize(size, size));
            QVERIFY(icon.hasAlphaChannel());
            QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);                        // the corner outside the rounded square
            QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
        }

        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed");
        const Run v = run(validator, {prefix.filePath(QStringLiteral("share/applications/purchasing.desktop"))});
        QVERIFY2(v.code == 0 && v.out.isEmpty(), qPrintable(v.out + v.err));
    }

    // Asked on a terminal without any display, the client says what it is.
    void theClientSaysWhatItIs()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("none-at-all"));
        env.remove(QStringLiteral("DISPLAY"));
        const Run r = run(prefix.filePath(QStringLiteral("bin/purchasing")), {QStringLiteral("--version")}, env);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith(QStringLiteral("purchasing 1.0.0.0\n")), qPrintable(r.out));
        QVERIFY2(r.out.contains(QStringLiteral("구매 자재 관리")), qPrintable(r.out));
        QVERIFY2(r.out.contains(QStringLiteral("four values")), qPrintable(r.out));
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    }

    void theLauncherSaysWhatItIs()
    {
        const QString vemo = prefix.filePath(QStringLiteral("bin/vemo"));
        const Run help = run(vemo, {QStringLiteral("--help")});
        QCOMPARE(help.code, 0);
        for (const char *said : {"stand-in for the launcher", "구매 자재 관리", "SBUpdate.ini", "--alias", "--user",
                                 "--password", "--emp-no", "--name", "--client"})
            QVERIFY2(help.out.contains(QString::fromUtf8(said)), said);
        const Run version = run(vemo, {QStringLiteral("--version")});
        QCOMPARE(version.code, 0);
        QVERIFY2(version.out.contains(QStringLiteral("1.0.0.0")), qPrintable(version.out));
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
