// Stock norms driven as a user: a warehouse's list saved, read back and
// replaced whole by the next save; an item applied again changes its norm.

#include "db/Query.h"
#include "modules/master/NormWrite.h"
#include "modules/master/OXI050.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QPushButton>
#include <QtTest>

namespace {

struct Screen : ScreenDriver<TfrmOXI050> {
    Screen() { form.resize(1400, 900); }
    void warehouse(const QString &code)
    {
        type("edtSTRG_CODE_S", code);
        key(Qt::Key_Tab);
        key(Qt::Key_F3);
    }
    void norm(const QString &name, const QString &qty)
    {
        type("edtITEM_NAME", name);
        key(Qt::Key_Tab);
        type("edtQTY", qty);
        key(Qt::Key_Tab);
        form.btnLineAppend->click();
    }
};

QString norms(TestSession &session)
{
    db::Query q(session.conn(), QStringLiteral("SELECT STRG_CODE, ITEM_CODE, LIMI_STOCK FROM OX050MS ORDER BY STRG_CODE, ITEM_CODE"));
    q.exec();
    QStringList rows;
    while (q.next())
        rows << q.text(0) + u':' + q.text(1) + u':' + q.text(2);
    return rows.join(u',');
}

} // namespace

class TestOXI050 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void normsAreSavedAndReadBack()
    {
        TestSession session;
        DialogRecorder dialogs;
        master::writeNorms(session.conn(), QStringLiteral("110"), {{QStringLiteral("L1010001"), 3}});
        master::writeNorms(session.conn(), QStringLiteral("120"), {{QStringLiteral("L1010001"), 9}});
        Screen s;
        s.key(Qt::Key_F3);
        QCOMPARE(dialogs.lastText(), QStringLiteral("창고를 선택하고 조회하세요."));
        s.warehouse(QStringLiteral("110"));
        QCOMPARE(s.form.rgdOX050MS->rowCount(), 1);
        QCOMPARE(s.form.RecordCount, 1);

        s.key(Qt::Key_F5);
        s.norm(QStringLiteral("한우 채끝"), QStringLiteral("2.5"));
        s.norm(QStringLiteral("한우 채끝"), QStringLiteral("4.5"));   // the same item: its norm changes
        s.norm(QStringLiteral("한우 안심"), QStringLiteral("1"));
        QCOMPARE(s.form.cdsOX050MS->find(QStringLiteral("ITEM_CODE"), QStringLiteral("L1010003")) >= 0, true);
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.size() == 1, qPrintable(dialogs.lastText()));
        QCOMPARE(s.form.statusText(1), QStringLiteral("수정이 정상적으로 완료되었습니다."));
        QCOMPARE(norms(session), QStringLiteral("110:L1010001:3,110:L1010002:1,110:L1010003:4.5,120:L1010001:9"));

        // Read back: the list as stored; a list of one replaces all of them.
        s.warehouse(QStringLiteral("110"));
        QCOMPARE(s.form.rgdOX050MS->rowCount(), 3);
        QCOMPARE(s.form.rgdOX050MS->cellText(s.form.rgdOX050MS->columnIndex(QStringLiteral("LIMI_STOCK")),
                                             s.form.cdsOX050MS->find(QStringLiteral("ITEM_CODE"), QStringLiteral("L1010003"))),
                 QStringLiteral("4.5"));
        s.key(Qt::Key_F5);
        for (int i = 0; i < 2; ++i) {
            s.form.rgdOX050MS->setCurrentRow(0);
            s.form.btnLineDelete->click();
        }
        s.key(Qt::Key_F2);
        QCOMPARE(norms(session).count(QStringLiteral("110:")), 1);
        QVERIFY(norms(session).contains(QStringLiteral("120:L1010001:9")));
    }

    // A warehouse typed over after a search never receives the list shown:
    // while a list is edited its warehouse is locked, and an edit or a
    // delete acts on the list of the warehouse in the box, shown first.
    void anotherWarehouseNeverTakesTheListShown()
    {
        TestSession session;
        DialogRecorder dialogs;
        master::writeNorms(session.conn(), QStringLiteral("110"), {{QStringLiteral("L1010001"), 3}});
        master::writeNorms(session.conn(), QStringLiteral("120"), {{QStringLiteral("L1010002"), 9}});
        Screen s;
        s.warehouse(QStringLiteral("110"));
        s.key(Qt::Key_F5);
        QVERIFY(s.field<QLineEdit>("edtSTRG_CODE_S")->isReadOnly());
        s.key(Qt::Key_F8);
        QVERIFY(!s.field<QLineEdit>("edtSTRG_CODE_S")->isReadOnly());

        s.type("edtSTRG_CODE_S", QStringLiteral("120"));
        s.key(Qt::Key_Tab);
        s.key(Qt::Key_F5);   // the list of 120 is shown before it is edited
        QCOMPARE(s.form.cdsOX050MS->value(0, QStringLiteral("ITEM_CODE")).toString(), QStringLiteral("L1010002"));
        s.key(Qt::Key_F2);
        QCOMPARE(norms(session), QStringLiteral("110:L1010001:3,120:L1010002:9"));

        s.type("edtSTRG_CODE_S", QStringLiteral("110"));
        s.key(Qt::Key_Tab);
        dialogs.answerNo();
        s.key(Qt::Key_F9);   // the question stands over the list of 110
        QCOMPARE(s.form.cdsOX050MS->value(0, QStringLiteral("ITEM_CODE")).toString(), QStringLiteral("L1010001"));
        QCOMPARE(norms(session), QStringLiteral("110:L1010001:3,120:L1010002:9"));
    }

    // New and edit both take up the warehouse's list as stored: new adds to
    // it instead of replacing it. A save writes the list as edited, a cancel
    // writes nothing and shows the stored list again, the warehouse free.
    void newAndEditContinueTheStoredList_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("stored");
        const QString before = QStringLiteral("110:L1010001:3,110:L1010002:5");
        const QString edited = QStringLiteral("110:L1010001:7,110:L1010002:5,110:L1010003:2");
        QTest::newRow("new, saved") << int(Qt::Key_F4) << false << edited;
        QTest::newRow("edit, saved") << int(Qt::Key_F5) << false << edited;
        QTest::newRow("new, cancelled") << int(Qt::Key_F4) << true << before;
        QTest::newRow("edit, cancelled") << int(Qt::Key_F5) << true << before;
    }
    void newAndEditContinueTheStoredList()
    {
        QFETCH(int, start);
        QFETCH(bool, cancelled);
        QFETCH(QString, stored);
        TestSession session;
        DialogRecorder dialogs;
        master::writeNorms(session.conn(), QStringLiteral("110"), {{QStringLiteral("L1010001"), 3}, {QStringLiteral("L1010002"), 5}});
        Screen s;
        s.warehouse(QStringLiteral("110"));
        s.key(Qt::Key(start));
        QCOMPARE(s.form.cdsOX050MS->find(QStringLiteral("ITEM_CODE"), QStringLiteral("L1010002")) >= 0, true);
        s.norm(QStringLiteral("한우 등심 1+"), QStringLiteral("7"));
        s.norm(QStringLiteral("한우 채끝"), QStringLiteral("2"));
        s.key(cancelled ? Qt::Key_F8 : Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(norms(session), stored);
        // The list shown is the one stored.
        QCOMPARE(s.form.RecordCount, int(stored.count(u',') + 1));
        const int l1 = s.form.cdsOX050MS->find(QStringLiteral("ITEM_CODE"), QStringLiteral("L1010001"));
        QCOMPARE(s.form.cdsOX050MS->value(l1, QStringLiteral("LIMI_STOCK")).toDouble(), cancelled ? 3.0 : 7.0);
        QVERIFY(!s.field<QLineEdit>("edtSTRG_CODE_S")->isReadOnly());
    }

    // A delete takes the list of the warehouse in the box, that one only.
    void aDeleteTakesTheListOfTheWarehouseInTheBox()
    {
        TestSession session;
        DialogRecorder dialogs;
        master::writeNorms(session.conn(), QStringLiteral("110"), {{QStringLiteral("L1010001"), 3}});
        master::writeNorms(session.conn(), QStringLiteral("120"), {{QStringLiteral("L1010002"), 9}});
        Screen s;
        s.warehouse(QStringLiteral("110"));
        s.type("edtSTRG_CODE_S", QStringLiteral("120"));
        s.key(Qt::Key_Tab);
        dialogs.answerYes();
        s.key(Qt::Key_F9);
        QCOMPARE(dialogs.lastText(), QStringLiteral("선택된 자료를 삭제하시겠습니까?"));
        QCOMPARE(norms(session), QStringLiteral("110:L1010001:3"));
        QCOMPARE(s.form.cdsOX050MS->recordCount(), 0);
        QCOMPARE(s.form.RecordCount, 0);
    }

    void anEmptyListIsRefused()
    {
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        s.warehouse(QStringLiteral("110"));
        s.key(Qt::Key_F4);
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.lastText(), QStringLiteral("품목을 입력하세요"));
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
    }
};

QTEST_MAIN(TestOXI050)
#include "tst_OXI050.moc"
