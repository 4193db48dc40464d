// The administrator's search of the documents' history: by period, employee,
// program and document number, a deleted document found by its number with
// what it held, each event's fields below it.

#include "modules/master/OXS090.h"
#include "modules/orders/OrderWrite.h"
#include "modules/requests/RequestData.h"
#include "session/Session.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QtTest>

namespace {

struct Screen : ScreenDriver<TfrmOXS090> {
    Screen() { form.resize(1280, 860); }
    // Types over the field (nothing: empties it) and leaves it with Enter.
    void enter(const char *name, const QString &text)
    {
        type(name, text);
        if (text.isEmpty())
            key(Qt::Key_Delete);
        key(Qt::Key_Return);
    }
    // Each event listed: number, what, who and where it was done.
    QStringList listed() const
    {
        QStringList rows;
        const widgets::RecordSet &events = *form.cdsHISTORY;
        for (int row = 0; row < events.recordCount(); ++row)
            rows << QStringList{events.text(row, QStringLiteral("DOC_NAME")), events.text(row, QStringLiteral("DOC_NO")),
                                events.text(row, QStringLiteral("EVENT_NM")), events.text(row, QStringLiteral("U_EMP_NO")),
                                events.text(row, QStringLiteral("PROGRAM_ID"))}
                        .join(u' ');
        return rows;
    }
    QStringList fields() const
    {
        QStringList rows;
        const widgets::RecordSet &fields = *form.cdsHISTORY_FIELD;
        for (int row = 0; row < fields.recordCount(); ++row)
            rows << QStringList{fields.text(row, QStringLiteral("LINE_NO")), fields.text(row, QStringLiteral("LINE_CHANGE_NM")),
                                fields.text(row, QStringLiteral("FIELD_CAPTION")), fields.text(row, QStringLiteral("OLD_VALUE")),
                                fields.text(row, QStringLiteral("NEW_VALUE"))}
                        .join(u'|');
        return rows;
    }
};

// A request a buyer wrote on the entry screen, changed and deleted; an order
// the administrator wrote.
QString writeDocuments(TestSession &session, const QString &day)
{
    const QString saved = gEmpNo;
    gEmpNo = QStringLiteral("P0000001");
    requests::RequestHeader request;
    {
        const ActingProgram entry(QStringLiteral("OAI010"));
        request.key = {day, QStringLiteral("110"), {}};
        const requests::RequestLine line{QStringLiteral("L1010001"), QStringLiteral("2"), QStringLiteral("2"), {}, {},
                                         QStringLiteral("98000"), {}, QStringLiteral("N"), {}};
        request.key.purcNum = requests::WriteRequest(session.conn(), request, {line}, true);
        request.charName = QStringLiteral("김주방");
        requests::WriteRequest(session.conn(), request, {line}, false);
        requests::DeleteRequest(session.conn(), request.key);
    }
    gEmpNo = saved;
    const ActingProgram entry(QStringLiteral("OBI010"));
    orders::OrderDraft order;
    order.key = {day, QStringLiteral("100001"), {}};
    order.lines = {{{}, {}, {}, QStringLiteral("L1030005"), 1, 12000, 12000, {}}};
    orders::writeOrder(session.conn(), order);
    return request.purcNo;
}

} // namespace

class TestOXS090 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void searchByPeriodEmployeeProgramAndNumber()
    {
        TestSession session;
        const QString day = session.scalar(QStringLiteral("SELECT TO_CHAR(SYSDATE(),'YYYY-MM-DD')"));
        const QString month = QString(day).remove(u'-').left(6);
        const QString requestNo = writeDocuments(session, day);
        const QString orderNo = QStringLiteral("OR") + month + QStringLiteral("00001");
        DialogRecorder dialogs;
        Screen s;
        // The period opens on today.
        QCOMPARE(s.field<widgets::MaskEdit>("medHIST_DATE_S")->dateText(), day);
        QCOMPARE(s.field<widgets::MaskEdit>("medHIST_DATE_E")->dateText(), day);
        s.key(Qt::Key_F3);
        // In the order they happened (of one moment, by kind and document).
        const QStringList all{"구매의뢰 " + requestNo + " 신규 P0000001 OAI010", "구매의뢰 " + requestNo + " 수정 P0000001 OAI010",
                              "구매의뢰 " + requestNo + " 삭제 P0000001 OAI010", "구매발주 " + orderNo + " 신규 A0000001 OBI010"};
        QCOMPARE(s.listed(), all);
        QCOMPARE(s.form.rgdHISTORY->footerText(0, 3), QStringLiteral("4"));
        // The current event's fields follow it: the change, then what the deleted request held.
        s.form.cdsHISTORY->moveTo(1);
        QCOMPARE(s.fields(), QStringList{"||의뢰담당||김주방"});
        s.form.cdsHISTORY->moveTo(2);
        QCOMPARE(s.fields(), (QStringList{"||의뢰담당|김주방|", "||승인구분|3|", "1|삭제|품목코드|L1010001|",
                                          "1|삭제|필요수량|2|", "1|삭제|구매수량|2|", "1|삭제|예상단가|98000|",
                                          "1|삭제|긴급|N|"}));

        struct Search {
            const char *field;
            QString text;
            QStringList found;
        };
        const QList<Search> searches{
            {"edtU_EMP_NO_S", QStringLiteral("P0000001"), all.mid(0, 3)},
            {"edtPROGRAM_ID_S", QStringLiteral("OBI"), all.mid(3)},
            {"edtDOC_NO_S", requestNo, all.mid(0, 3)},
        };
        for (const Search &search : searches) {
            s.enter(search.field, search.text);
            s.key(Qt::Key_F3);
            QVERIFY2(s.listed() == search.found, search.field);
            s.enter(search.field, QString());
        }
        QCOMPARE(s.field<QLineEdit>("edtU_EMP_NO_NM_S")->text(), QString());

        // A period that ends before today finds none of it.
        const QDate today = QDate::fromString(day, Qt::ISODate);
        s.field<widgets::MaskEdit>("medHIST_DATE_S")->setPlainText(today.addDays(-7).toString(Qt::ISODate));
        s.field<widgets::MaskEdit>("medHIST_DATE_E")->setPlainText(today.addDays(-1).toString(Qt::ISODate));
        s.key(Qt::Key_F3);
        QCOMPARE(s.listed(), QStringList());
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.texts().join(u'|')));
    }
};

QTEST_MAIN(TestOXS090)
#include "tst_OXS090.moc"
