// Rebuilds a month's stock from its documents before a day of it is closed.
// The month is checked against its documents on the server; whatever drifted
// is mended, and a month that agrees with its documents is left as it is.
// Asked for the whole month (I_WHOLE 'Y', the stock repair), every row of it
// is derived from its documents again, also one changed from outside the
// program that still agrees with itself.

#include "db/Procedures.h"
#include "db/procedures/StockModel.h"

namespace db {

namespace {
const char *const kName = "PR_O_OZ010MS_RESET";
} // namespace

ProcOutputs PR_O_OZ010MS_RESET(Connection &conn, const ProcArgs &args)
{
    const QString month = args.text(QStringLiteral("I_DATE")).trimmed();
    const QString answer = stock::postAtomically(conn, kName, [&]() -> QString {
        if (!stock::isMonth(month))
            return stock::refusal(kName, QStringLiteral("년월 오류 (%1)").arg(month));
        if (args.text(QStringLiteral("I_WHOLE")).trimmed().toUpper() == QLatin1String("Y"))
            stock::rederiveMonth(conn, month);
        else
            stock::rebuildMonth(conn, month);
        return QStringLiteral("Y");
    });
    return {{QStringLiteral("O_CHK"), answer}};
}

} // namespace db
