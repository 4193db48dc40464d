#pragma once
// Work requests and records written straight into the database, and the
// answers to the code search windows, for the tests of the work screens.

#include "db/Query.h"
#include "framework/PopupWnd.h"
#include "support/DialogRecorder.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"

#include <QtTest>

namespace fixtures {

inline QString today(TestSession &session)
{
    return session.scalar(QStringLiteral("SELECT TO_CHAR(SYSDATE(),'YYYY-MM-DD')"));
}

// A request of 총무팀 (1100) to 시설팀 (6100), received on `workDate` by
// 윤성호 when that is given.
inline void request(db::Connection &conn, const QString &date, int seq, const QString &jobNo, const QString &workDate = {})
{
    db::exec(conn,
             QStringLiteral("INSERT INTO OF010MS (JOB_DATE, DEPT_CODE, JOB_SEQ, JOB_NO, JOB_EMP_NO, JOB_TEL, JOB_STORY, "
                            "WORK_DEPT, WORK_YN, WORK_DATE, WORK_EMP_NO, WORK_TEL) "
                            "VALUES (:D, '1100', :S, :NO, 'P0000001', '033-330-1100', :STORY, '6100', :YN, :W, :E, :T)"),
             {{QStringLiteral("D"), date}, {QStringLiteral("S"), QString::number(seq)}, {QStringLiteral("NO"), jobNo},
              {QStringLiteral("STORY"), QStringLiteral("의뢰 %1").arg(jobNo)},
              {QStringLiteral("YN"), workDate.isEmpty() ? QStringLiteral("N") : QStringLiteral("Y")},
              {QStringLiteral("W"), workDate},
              {QStringLiteral("E"), workDate.isEmpty() ? QString() : QStringLiteral("M0000001")},
              {QStringLiteral("T"), workDate.isEmpty() ? QString() : QStringLiteral("033-330-6100")}});
}

// A work record of 시설팀 for the request `jobNo` (empty: none).
inline void workRecord(db::Connection &conn, const QString &date, int num, const QString &jobNo)
{
    db::exec(conn,
             QStringLiteral("INSERT INTO OF020MS (WORK_DATE, DEPT_CODE, WORK_NUM, JOB_NO, WORK_EMP_NO, WORK_STORY) "
                            "VALUES (:D, '6100', :N, :NO, 'M0000001', '처리함')"),
             {{QStringLiteral("D"), date}, {QStringLiteral("N"), QString::number(num)}, {QStringLiteral("NO"), jobNo}});
}

inline QStringList rows(TestSession &session, const QString &sql)
{
    db::Query q(session.conn(), sql);
    q.exec();
    QStringList result;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.columns().size(); ++i)
            values << q.text(i);
        result << values.join(u'|');
    }
    return result;
}

// Answers the next code search window: what its column `col` listed goes
// into `listed`, the row whose column `col` shows `choose` is taken (none
// given or none found: the window is closed without a choice).
inline void answerWindow(DialogRecorder &dialogs, QStringList *listed, int col, const QString &choose = {})
{
    dialogs.dialogHandlers.enqueue([listed, col, choose](QDialog *d) {
        auto *wnd = qobject_cast<TfrmPopupWnd *>(d);
        if (!wnd)
            return int(QDialog::Rejected);
        for (int row = 0; row < wnd->DBGrid->rowCount(); ++row) {
            if (listed)
                *listed << wnd->DBGrid->cellText(col, row);
            if (!choose.isEmpty() && wnd->DBGrid->cellText(col, row) == choose) {
                wnd->DBGrid->setCurrentRow(row);
                QTest::keyClick(wnd->DBGrid, Qt::Key_Return);
                return wnd->result();
            }
        }
        return int(QDialog::Rejected);
    });
}

} // namespace fixtures
