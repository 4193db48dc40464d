#include "modules/closing/DayClosing.h"

#include "db/Query.h"
#include "db/procedures/ClosingSupport.h"
#include "framework/ErrorDisplay.h"
#include "framework/SharedSql.h"
#include "session/Session.h"

namespace closing {

namespace {

const char *const kReopenDay =
    "UPDATE OZ060MS SET CLOS_CHK = 'N', U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP "
    " WHERE CLOS_DATE = :CLOS_DATE";

bool isYes(const QString &answer) { return answer.trimmed() == QLatin1String("Y"); }

} // namespace

QString CloseDay(db::Connection &conn, const QString &day)
{
    db::Transaction tx(conn);
    const QString month = QString(day).remove(QLatin1Char('-')).left(6);
    QString answer = conn.callProcedure(QStringLiteral("PR_O_OZ010MS_RESET"), {{QStringLiteral("I_DATE"), month}})
                         .value(QStringLiteral("O_CHK"));
    if (!isYes(answer))
        return answer;
    answer = conn.callProcedure(QStringLiteral("PR_O_DAY_END"), {{QStringLiteral("I_DATE"), day}})
                 .value(QStringLiteral("O_CHK"));
    if (!isYes(answer))
        return answer;
    // The closing procedure knows no employee: who closed the day, and where, is written here.
    db::Query stamp(conn, QStringLiteral("UPDATE OZ060MS SET U_EMP_NO = :U_EMP_NO, U_IP = :U_IP WHERE CLOS_DATE = :CLOS_DATE"));
    stamp.bind(QStringLiteral("CLOS_DATE"), day);
    sql::BindAudit(stamp).exec();
    tx.commit();
    return {};
}

void ReopenDays(db::Connection &conn, const QStringList &days)
{
    db::Transaction tx(conn);
    for (const QString &day : days) {
        const QDate date = QDate::fromString(day, Qt::ISODate);
        // The month's row is taken, so that a purchase closing of it waits
        // for this reopening, or this waits for it and sees it done.
        const db::closing::MonthFlags flags = db::closing::lockMonthFlags(conn, db::closing::monthKey(date), gEmpNo);
        if (flags.purchaseClosed || flags.systemClosed)
            throw ERefusal(db::closing::monthStateText(date, flags));
        db::Query q(conn, QString::fromLatin1(kReopenDay));
        q.bind(QStringLiteral("CLOS_DATE"), day);
        sql::BindAudit(q).exec();
    }
    tx.commit();
}

} // namespace closing
