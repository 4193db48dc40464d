// The material type tree: the item class register's shape over the material
// types, driven as a user drives it.

#include "framework/TreePanel.h"
#include "modules/materials/OPI030.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QLabel>
#include <QtTest>

namespace {

struct Screen : ScreenDriver<TfrmOPI030> {
    QStringList listedCodes()
    {
        QStringList codes;
        for (int r = 0; r < form.records()->recordCount(); ++r)
            codes << form.records()->value(r, QStringLiteral("DIVIDE_CODE")).toString();
        return codes;
    }
};

int rowOf(TestSession &session, const QString &code)
{
    return session.scalar(QStringLiteral("SELECT ROWCNT FROM OP020MS_VIEW WHERE DIVIDE_CODE = :C"), {{"C", code}}).toInt();
}

} // namespace

class TestOPI030 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typesAreKeptInTheirOwnTree()
    {
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        QCOMPARE(s.form.windowTitle(), QStringLiteral("자재유형코드등록"));
        QCOMPARE(s.form.tree->nodeCount(), session.scalar(QStringLiteral("SELECT COUNT(*) FROM OP030MS")).toInt());

        // A middle type lists itself and the minor types below it, in sort order.
        s.form.tree->selectRow(rowOf(session, QStringLiteral("M10")));
        QCOMPARE(s.listedCodes(), (QStringList{"M10", "M1010", "M1020"}));
        QCOMPARE(s.form.cboGubun->currentIndex(), 1);

        // A new minor type under it: saved among the material types, drawn in the tree.
        s.key(Qt::Key_F4);
        QCOMPARE(s.field("dbeParent_code")->text(), QStringLiteral("M10"));
        s.form.cboGubun->setCurrentIndex(2);
        s.type("dbeDivide_code", QStringLiteral("M1030"));
        QTest::keyClick(s.field("dbeDivide_code"), Qt::Key_Return);
        s.type("dbeDivide_name", QStringLiteral("베어링"));
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.texts().isEmpty(), qPrintable(dialogs.texts().join(u'|')));
        QCOMPARE(session.scalar(QStringLiteral("SELECT DIVIDE_NAME || '/' || PARENT_CODE || '/' || DIVIDE_NO FROM OP030MS "
                                               "WHERE DIVIDE_CODE = 'M1030' AND DIVIDE_LEVEL = 3")),
                 QStringLiteral("베어링/M10/M1030"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OX030MS WHERE DIVIDE_CODE = 'M1030'")), QStringLiteral("0"));
        QCOMPARE(s.form.tree->nodeCount(), session.scalar(QStringLiteral("SELECT COUNT(*) FROM OP030MS")).toInt());

        // The search reads the material types' view.
        s.type("edtDivide_name", QStringLiteral("베어"));
        s.key(Qt::Key_F3);
        QCOMPARE(s.listedCodes(), QStringList{"M1030"});
        QCOMPARE(s.form.records()->text(QStringLiteral("DIVIDE_PATH")),
                 session.scalar(QStringLiteral("SELECT DIVIDE_PATH FROM OP020MS_VIEW WHERE DIVIDE_CODE = 'M1030'")));
    }
};

QTEST_MAIN(TestOPI030)
#include "tst_OPI030.moc"
