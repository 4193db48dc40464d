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

} // namespace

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
