// The declared approval screen as a user meets it, on a small screen over
// the request tables: one run confirms what is not confirmed and cancels
// what is, takes its documents in the order of their keys whatever order the
// list shows, passes over what another workstation changed meanwhile and
// names it once the run is committed, and on a refusal or a failed statement
// leaves the database as it was. No box shows while the run's transaction is
// open.

#include "db/Query.h"
#include "framework/ApprovalScreen.h"
#include "framework/ErrorDisplay.h"
#include "support/DialogRecorder.h"
#include "support/OtherWorkstation.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordSet.h"

#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

const QString kByKey = QStringLiteral(" WHERE PURC_DATE = :PURC_DATE AND STRG_CODE = :STRG_CODE AND PURC_NUM = :PURC_NUM");

// What the screen's action does besides writing the state.
struct Behaviour {
    QString refuse;            // the number of the document it refuses
    QString fail;              // the number of the document whose statement fails
    QStringList acted;         // the numbers it ran, in order
};
Behaviour behaviour;

QString stateName(const QString &code)
{
    return code == QLatin1String("2") ? QStringLiteral("승인") : QStringLiteral("취소");
}

ApprovalSpec tinySpec(FailureForm failure)
{
    using Field = ListSearchField;
    using namespace widgets;
    return {
        .caption = QStringLiteral("시험 승인"),
        .search = {{QStringLiteral("기간"), QStringLiteral("medPURC_DATE_S"), QStringLiteral("PURC_DATE_S"), Field::Date},
                   {QStringLiteral("~"), QStringLiteral("medPURC_DATE_E"), QStringLiteral("PURC_DATE_E"), Field::Date}},
        // Listed by number: the keys' order is another one.
        .listSql = QStringLiteral("SELECT '0' SEL, PURC_DATE, STRG_CODE, PURC_NUM, PURC_NO, APPR_GUBUN, "
                                    "CAST(NULL AS VARCHAR(10)) APPR_GUBUN_NM, APPR_EMP_NO, "
                                    "CAST(NULL AS VARCHAR(20)) APPR_EMP_NO_NM, APPR_DATE FROM OA010MS "
                                    "WHERE PURC_DATE BETWEEN :PURC_DATE_S AND :PURC_DATE_E ORDER BY PURC_NO"),
        .list = {QStringLiteral("rgdDocuments"),
                 {{"SEL", "선택", 36, {}, col::Tick},
                  {"PURC_NO", "번호", 110, {}, col::Sortable},
                  {"PURC_NUM", "", 0},
                  {"APPR_GUBUN", "상태", 40},
                  {"APPR_GUBUN_NM", "상태명", 60},
                  {"APPR_EMP_NO", "사원", 80},
                  {"APPR_DATE", "일자", 80}},
                 {}, 0, {{QStringLiteral("갯수"), 1}}},
        .linesSql = QStringLiteral("SELECT PURC_SEQ, ITEM_CODE, QTY FROM OA010DT") + kByKey + QStringLiteral(" ORDER BY PURC_SEQ"),
        .lines = {QStringLiteral("rgdLines"),
                  {{"PURC_SEQ", "No", 30}, {"ITEM_CODE", "품목", 80}, {"QTY", "수량", 60, "#,##0.0"}},
                  {}, 0, {{QStringLiteral("갯수"), 1}}},
        .panel = {.title = QStringLiteral("[ 승인 ]"),
                  .dateLabel = QStringLiteral("승인일자"),
                  .dateObject = QStringLiteral("medAPPR_DATE"),
                  .employeeObject = QStringLiteral("edtAPPR_EMP_NO"),
                  .confirmCaption = QStringLiteral("승인"),
                  .cancelCaption = QStringLiteral("승인취소"),
                  .dateMissing = QStringLiteral("승인일자를 입력하세요"),
                  .employeeMissing = QStringLiteral("사원번호를 입력하세요"),
                  .tickAll = true},
        .numberField = QStringLiteral("PURC_NO"),
        .numberLabel = QStringLiteral("의뢰번호"),
        .keyFields = {QStringLiteral("PURC_DATE"), QStringLiteral("STRG_CODE"), QStringLiteral("PURC_NUM")},
        .lockSql = QStringLiteral("UPDATE OA010MS SET APPR_GUBUN = APPR_GUBUN") + kByKey,
        .stateSql = QStringLiteral("SELECT PURC_NO, APPR_GUBUN FROM OA010MS") + kByKey,
        .confirmed = ConfirmedWhen(QStringLiteral("APPR_GUBUN"), QStringLiteral("2")),
        .act = [](db::Connection &conn, const ApprovalDocument &doc) {
            const QString no = doc.text(QStringLiteral("PURC_NO"));
            behaviour.acted << no;
            db::exec(conn, QStringLiteral("UPDATE OA010MS SET APPR_GUBUN = :APPR_GUBUN, APPR_EMP_NO = :APPR_EMP_NO, "
                                          "APPR_DATE = :APPR_DATE") + kByKey,
                     doc.key + db::Params{{QStringLiteral("APPR_GUBUN"), doc.confirm ? QStringLiteral("2") : QStringLiteral("1")},
                                          {QStringLiteral("APPR_EMP_NO"), doc.empNo},
                                          {QStringLiteral("APPR_DATE"), doc.date}});
            if (no == behaviour.refuse)
                throw EUserExcept(QStringLiteral("승인할 수 없는 의뢰입니다."));
            if (no == behaviour.fail)
                db::exec(conn, QStringLiteral("UPDATE NO_SUCH_TABLE SET X = 1"));
        },
        .mark = MarkState(&stateName, true),
        .failure = failure,
    };
}

template <FailureForm Failure>
class TinyApproval : public ApprovalScreen {
public:
    TinyApproval() : ApprovalScreen(QStringLiteral("ZZT040"), tinySpec(Failure)) {}
};

// Key order (PURC_NUM 1, 2, 10) is neither the list's order (by number) nor
// the order of the keys as text.
const QString kFirst = QStringLiteral("PU90000003");    // PURC_NUM 1, not confirmed, two lines
const QString kSecond = QStringLiteral("PU90000002");   // PURC_NUM 2, confirmed
const QString kTenth = QStringLiteral("PU90000001");    // PURC_NUM 10, not confirmed

QString today(TestSession &s) { return s.scalar(QStringLiteral("SELECT TO_CHAR(SYSDATE(),'YYYY-MM-DD')")); }

void addRequest(TestSession &s, int num, const QString &no, const QString &state, int lines)
{
    const db::Params key{{QStringLiteral("D"), today(s)}, {QStringLiteral("N"), QString::number(num)}};
    db::exec(s.conn(), QStringLiteral("INSERT INTO OA010MS (PURC_DATE, STRG_CODE, PURC_NUM, PURC_NO, APPR_GUBUN) "
                                      "VALUES (:D, '110', :N, :NO, :A)"),
             key + db::Params{{QStringLiteral("NO"), no}, {QStringLiteral("A"), state}});
    for (int seq = 1; seq <= lines; ++seq)
        db::exec(s.conn(), QStringLiteral("INSERT INTO OA010DT (PURC_DATE, STRG_CODE, PURC_NUM, PURC_SEQ, ITEM_CODE, QTY) "
                                          "VALUES (:D, '110', :N, :S, 'L1010001', 1)"),
                 key + db::Params{{QStringLiteral("S"), QString::number(seq)}});
}

void threeRequests(TestSession &s)
{
    behaviour = {};
    addRequest(s, 1, kFirst, QStringLiteral("3"), 2);
    addRequest(s, 2, kSecond, QStringLiteral("2"), 1);
    addRequest(s, 10, kTenth, QStringLiteral("3"), 0);
}

// Every request as number:state:employee:date, by number.
QString stored(TestSession &s)
{
    db::Query q(s.conn(), QStringLiteral("SELECT PURC_NO, APPR_GUBUN, COALESCE(APPR_EMP_NO,''), "
                                         "COALESCE(TO_CHAR(APPR_DATE,'YYYY-MM-DD'),'') FROM OA010MS ORDER BY PURC_NO"));
    q.exec();
    QStringList rows;
    while (q.next())
        rows << QStringList{q.text(0), q.text(1), q.text(2), q.text(3)}.join(u':');
    return rows.join(u',');
}

template <FailureForm Failure = FailureForm::Reporting>
struct Screen : ScreenDriver<TinyApproval<Failure>> {
    using ScreenDriver<TinyApproval<Failure>>::form;
    Screen() { this->key(Qt::Key_F3); }
    int rowOf(const QString &no) const { return form.listRecords()->find(QStringLiteral("PURC_NO"), no); }
    QString shown(const QString &no, const char *field) const
    {
        return form.listRecords()->value(rowOf(no), QLatin1String(field)).toString();
    }
    void tick(const QStringList &numbers)
    {
        widgets::DataGrid *grid = form.listGrid();
        grid->setFocus();
        for (const QString &no : numbers) {
            grid->setCurrentCell(0, rowOf(no));
            QTest::keyClick(grid, Qt::Key_Space);
        }
    }
    void run() { QTest::mouseClick(form.runButton(), Qt::LeftButton); }
};

} // namespace

class TestApprovalScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void followsTheCurrentDocument()
    {
        TestSession session;
        threeRequests(session);
        DialogRecorder dialogs;
        Screen<> s;
        QCOMPARE(s.form.listRecords()->recordCount(), 3);
        QCOMPARE(s.form.listGrid()->footerText(0, 1), QStringLiteral("3"));
        QCOMPARE(s.form.employee()->text(), QStringLiteral("A0000001"));
        QCOMPARE(s.form.employeeName()->text(), QStringLiteral("관리자"));
        QCOMPARE(s.form.listRecords()->text(QStringLiteral("PURC_NO")), kTenth);
        QCOMPARE(s.form.lineRecords()->recordCount(), 0);
        QCOMPARE(s.form.runButton()->text(), QStringLiteral("승인"));
        s.form.sbtNext->click();
        QCOMPARE(s.form.lineRecords()->recordCount(), 1);
        QCOMPARE(s.form.runButton()->text(), QStringLiteral("승인취소"));
        s.form.sbtNext->click();
        QCOMPARE(s.form.lineRecords()->recordCount(), 2);
        QCOMPARE(s.form.linesGrid()->footerText(0, 1), QStringLiteral("2"));
        QCOMPARE(s.form.runButton()->text(), QStringLiteral("승인"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // Whatever the caption: the confirmed one is cancelled, the other
    // confirmed; the list shows it, the ticks stay.
    void confirmsAndCancelsInOneRun()
    {
        TestSession session;
        threeRequests(session);
        const QString day = today(session);
        DialogRecorder dialogs;
        Screen<> s;
        s.tick({kFirst, kSecond});
        s.run();
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(stored(session), QStringLiteral("%1:3::,%2:1:A0000001:%4,%3:2:A0000001:%4").arg(kTenth, kSecond, kFirst, day));
        QCOMPARE(s.shown(kFirst, "APPR_GUBUN"), QStringLiteral("2"));
        QCOMPARE(s.shown(kFirst, "APPR_GUBUN_NM"), QStringLiteral("승인"));
        QCOMPARE(s.shown(kSecond, "APPR_GUBUN_NM"), QStringLiteral("취소"));
        QCOMPARE(s.shown(kSecond, "APPR_EMP_NO"), QStringLiteral("A0000001"));
        QCOMPARE(s.shown(kSecond, "APPR_DATE"), day);
        QCOMPARE(s.shown(kFirst, "SEL"), QStringLiteral("1"));
        QCOMPARE(s.shown(kTenth, "SEL"), QStringLiteral("0"));

        // Pressed again: both go back, as the list now shows them.
        s.run();
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(stored(session), QStringLiteral("%1:3::,%2:2:A0000001:%4,%3:1:A0000001:%4").arg(kTenth, kSecond, kFirst, day));
    }

    // Two workstations sort their lists as they like; both take the rows in
    // the order of the keys, numbers compared as numbers.
    void takesItsDocumentsInKeyOrder()
    {
        TestSession session;
        threeRequests(session);
        DialogRecorder dialogs;
        Screen<> s;
        s.form.listGrid()->sortByTitle(1);
        QTest::mouseClick(s.form.findChild<QPushButton *>(QStringLiteral("bbtSelectAll")), Qt::LeftButton);
        s.run();
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(behaviour.acted, (QStringList{kFirst, kSecond, kTenth}));
    }

    void passesOverWhatAnotherWorkstationChanged_data()
    {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after");
        const QString differs = QStringLiteral("] 현재내용과 다릅니다. 확인하시고 처리하십시오.");
        QTest::newRow("confirmed") << QStringLiteral("UPDATE OA010MS SET APPR_GUBUN = '2', APPR_EMP_NO = 'K0000001' WHERE PURC_NUM = 10")
                                   << QStringLiteral("[의뢰번호 : ") + kTenth + differs
                                   << QStringLiteral("%1:2:K0000001:");
        QTest::newRow("deleted") << QStringLiteral("DELETE FROM OA010MS WHERE PURC_NUM = 10")
                                 << QStringLiteral("[의뢰번호 : ") + kTenth + differs << QString();
        // Deleted and another saved under its key: the one shown is gone.
        QTest::newRow("replaced") << QStringLiteral("UPDATE OA010MS SET PURC_NO = 'PU90000009' WHERE PURC_NUM = 10")
                                  << QStringLiteral("[의뢰번호 : ") + kTenth + differs << QStringLiteral("PU90000009:3::");
        // Named together, in the run's order.
        QTest::newRow("two confirmed") << QStringLiteral("UPDATE OA010MS SET APPR_GUBUN = '2' WHERE PURC_NUM IN (1, 10)")
                                       << QStringLiteral("[의뢰번호 : %1, %2").arg(kFirst, kTenth) + differs
                                       << QStringLiteral("%1:2::");
    }
    // The other workstation holds its change while this one runs: this run
    // waits for the rows, sees the change and passes the document over; the
    // rest of the run is committed before the user is told.
    void passesOverWhatAnotherWorkstationChanged()
    {
        QFETCH(QString, elsewhere);
        QFETCH(QString, message);
        QFETCH(QString, after);
        TestSession session;
        threeRequests(session);
        const QString day = today(session);
        DialogRecorder dialogs;
        Screen<> s;
        s.tick({kFirst, kSecond, kTenth});
        {
            OtherWorkstation other(session.alias());
            other.hold([elsewhere](db::Connection &conn) { db::exec(conn, elsewhere); }, 300);
            s.run();
            QVERIFY(other.finish());
            QCOMPARE(other.error, QString());
        }
        QCOMPARE(dialogs.texts(), QStringList{message});
        QVERIFY(!dialogs.shownInTransaction());
        QCOMPARE(session.scalar(QStringLiteral("SELECT APPR_GUBUN || ':' || COALESCE(APPR_EMP_NO,'') FROM OA010MS WHERE PURC_NUM = 2")),
                 QStringLiteral("1:A0000001"));
        const QString tenth = session.scalar(QStringLiteral("SELECT PURC_NO || ':' || APPR_GUBUN || ':' || COALESCE(APPR_EMP_NO,'') "
                                                            "|| ':' FROM OA010MS WHERE PURC_NUM = 10"));
        QCOMPARE(tenth, after.contains(u'%') ? after.arg(kTenth) : after);
        // What was passed over still shows as it was searched.
        QCOMPARE(s.shown(kTenth, "APPR_GUBUN"), QStringLiteral("3"));
        QCOMPARE(s.shown(kSecond, "APPR_DATE"), day);
    }

    // The refusal of one document takes back the documents run before it;
    // the user is told which one was refused once nothing is held.
    void aRefusalTakesTheRunBack()
    {
        TestSession session;
        threeRequests(session);
        behaviour.refuse = kSecond;
        const QString before = stored(session);
        DialogRecorder dialogs;
        Screen<> s;
        s.tick({kFirst, kSecond, kTenth});
        s.run();
        QCOMPARE(behaviour.acted, (QStringList{kFirst, kSecond}));
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("[의뢰번호 : %1] 승인할 수 없는 의뢰입니다.").arg(kSecond)});
        QVERIFY(!dialogs.shownInTransaction());
        QCOMPARE(stored(session), before);
        QCOMPARE(s.shown(kFirst, "APPR_GUBUN"), QStringLiteral("3"));
        QCOMPARE(s.shown(kFirst, "SEL"), QStringLiteral("1"));
    }

    void aFailedStatementWritesNothing_data()
    {
        QTest::addColumn<bool>("quiet");
        QTest::newRow("reporting") << false;
        QTest::newRow("quiet") << true;
    }
    void aFailedStatementWritesNothing()
    {
        QFETCH(bool, quiet);
        TestSession session;
        threeRequests(session);
        behaviour.fail = kTenth;
        const QString before = stored(session);
        DialogRecorder dialogs;
        if (quiet) {
            Screen<FailureForm::Quiet> s;
            s.tick({kFirst, kTenth});
            s.run();
            QCOMPARE(s.shown(kFirst, "APPR_GUBUN"), QStringLiteral("3"));
            QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        } else {
            Screen<FailureForm::Reporting> s;
            s.tick({kFirst, kTenth});
            s.run();
            QCOMPARE(s.shown(kFirst, "APPR_GUBUN"), QStringLiteral("3"));
            QCOMPARE(dialogs.messages.size(), 1);
            QCOMPARE(dialogs.messages.at(0).kind, MessageKind::Error);
            QVERIFY2(dialogs.lastText().contains(QStringLiteral("NO_SUCH_TABLE"), Qt::CaseInsensitive), qPrintable(dialogs.lastText()));
        }
        QVERIFY(!dialogs.shownInTransaction());
        QCOMPARE(behaviour.acted, (QStringList{kFirst, kTenth}));
        QCOMPARE(stored(session), before);
        QVERIFY(!session.conn().inTransaction());
    }

    // A number that names no employee is emptied when it is left, so that
    // the run refuses it as missing: no document records a stranger.
    void employeeWhoDoesNotExistIsNotRecorded()
    {
        TestSession session;
        threeRequests(session);
        const QString before = stored(session);
        DialogRecorder dialogs;
        Screen<> s;
        s.tick({kFirst});
        s.type("edtAPPR_EMP_NO", QStringLiteral("Z9999999"));
        s.key(Qt::Key_Return);
        QCOMPARE(s.form.employee()->text(), QString());
        QCOMPARE(s.form.employeeName()->text(), QString());
        s.run();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("사원번호를 입력하세요")});
        QCOMPARE(stored(session), before);
        QVERIFY(behaviour.acted.isEmpty());
    }

    // The panel's fields and buttons show whole: none is cut off by the
    // header strip it stands in.
    void itsPanelShowsWhole()
    {
        TestSession session;
        Screen<> s;
        auto *strip = s.form.template findChild<QWidget *>(QStringLiteral("panMaster"));
        auto *panel = s.form.template findChild<QWidget *>(QStringLiteral("panAppr"));
        QVERIFY(strip && panel);
        const QList<QWidget *> parts = panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        QVERIFY(parts.size() >= 5);
        for (QWidget *part : parts) {
            if (!part->isVisible())
                continue;
            const QRect shown(part->mapTo(strip, QPoint(0, 0)), part->size());
            QVERIFY2(strip->contentsRect().contains(shown), qPrintable(part->objectName()));
            const bool sized = part->minimumHeight() == part->maximumHeight();   // a height of its own
            QVERIFY2(sized || part->height() >= part->minimumSizeHint().height(), qPrintable(part->objectName()));
        }
    }

    void refusesARunWithoutDateOrEmployee()
    {
        TestSession session;
        threeRequests(session);
        const QString before = stored(session);
        DialogRecorder dialogs;
        Screen<> s;
        s.tick({kFirst});
        s.form.employee()->clear();
        s.run();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("사원번호를 입력하세요")});
        QCOMPARE(QApplication::focusWidget(), s.form.employee());
        s.form.runDate()->clear();
        s.run();
        QCOMPARE(dialogs.lastText(), QStringLiteral("승인일자를 입력하세요"));
        QCOMPARE(QApplication::focusWidget(), s.form.runDate());
        QCOMPARE(stored(session), before);
        QVERIFY(behaviour.acted.isEmpty());
    }
};

QTEST_MAIN(TestApprovalScreen)
#include "tst_ApprovalScreen.moc"
