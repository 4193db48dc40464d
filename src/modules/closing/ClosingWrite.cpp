#include "modules/closing/ClosingWrite.h"

#include "db/ProcedureCalls.h"
#include "db/Query.h"
#include "db/procedures/ClosingSupport.h"
#include "framework/Checks.h"
#include "framework/ErrorDisplay.h"
#include "framework/SharedSql.h"
#include "session/Session.h"

namespace closing {

namespace {

const char *const kReopenDay =
    "UPDATE OZ060MS SET CLOS_CHK = 'N', U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP "
    " WHERE CLOS_DATE = :CLOS_DATE";

// The closing procedure knows no employee: who closed the day, and where, is written here.
const char *const kStampDay = "UPDATE OZ060MS SET U_EMP_NO = :U_EMP_NO, U_IP = :U_IP WHERE CLOS_DATE = :CLOS_DATE";

// The cancels test the state again as they take the month's row: a closing
// another workstation ran since the check is not undone half (a purchase
// cancel after a system closing would leave a month no screen can leave).
const char *const kCancelPurchase =
    "UPDATE OZ030MS SET ORDE_CLOSE = 'N', U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP "
    " WHERE CLOS_YYMM = :CLOS_YYMM AND ORDE_CLOSE = 'Y' AND COALESCE(COMP_CLOSE, 'N') <> 'Y'";
const char *const kCancelSystem =
    "UPDATE OZ030MS SET COMP_CLOSE = 'N', U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP "
    " WHERE CLOS_YYMM = :CLOS_YYMM AND ORDE_CLOSE = 'Y' AND COMP_CLOSE = 'Y'";

QString yymm(const QString &month) { return QString(month).remove(QLatin1Char('-')).left(6); }

// Refuses with the month's state unless it is `state`.
void requireMonthState(db::Connection &conn, const QString &month, int state)
{
    QString message;
    if (CheckMonthClose(month + QStringLiteral("-01"), message, conn) != state)
        throw ERefusal(message);
}

void cancelMonth(db::Connection &conn, const QString &month, const char *cancel)
{
    db::Transaction tx(conn);
    db::Query q(conn, QString::fromLatin1(cancel));
    q.bind(QStringLiteral("CLOS_YYMM"), yymm(month));
    if (sql::BindAudit(q).exec().rowsAffected() == 0) {
        QString message;
        CheckMonthClose(month + QStringLiteral("-01"), message, conn);
        throw ERefusal(message);
    }
    tx.commit();
}

} // namespace

QString CloseDay(db::Connection &conn, const QString &day)
{
    try {
        db::Transaction tx(conn);
        db::call::rebuildMonthStock(conn, yymm(day));
        db::call::closeDay(conn, day);
        db::Query stamp(conn, QString::fromLatin1(kStampDay));
        stamp.bind(QStringLiteral("CLOS_DATE"), day);
        sql::BindAudit(stamp).exec();
        tx.commit();
    } catch (const ERefusal &refusal) {
        return QString::fromUtf8(refusal.what());
    }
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

void ClosePurchaseMonth(db::Connection &conn, const QString &month)
{
    db::Transaction tx(conn);
    requireMonthState(conn, month, mcOpen);
    db::call::closePurchaseMonth(conn, yymm(month), gEmpNo);
    tx.commit();
}

void CancelPurchaseMonth(db::Connection &conn, const QString &month) { cancelMonth(conn, month, kCancelPurchase); }

void CloseSystemMonth(db::Connection &conn, const QString &month)
{
    db::Transaction tx(conn);
    requireMonthState(conn, month, mcPurchaseClosed);
    db::call::closeSystemMonth(conn, yymm(month));
    tx.commit();
}

void CancelSystemMonth(db::Connection &conn, const QString &month) { cancelMonth(conn, month, kCancelSystem); }

} // namespace closing
