/*
 * Wraps each server procedure in a typed call. The stock and closing calls go through requireYes,
 * which runs Connection::callProcedure and turns any O_CHK other than "Y" into an ERefusal; the
 * two quoting calls pass their inputs and read no answer. drawNumber draws the next document
 * number through PR_GETADMINNO, first on the NumbersApart connection when one is registered on the
 * caller's connection, then in the caller's own transaction. A NumbersApart registers itself when
 * built and unregisters when destroyed, so it must live for the whole run whose numbers it draws.
 */
#include "db/ProcedureCalls.h"
#include "db/Query.h"

namespace db::call {

namespace {

// Gives the I_FLAG text for a Posting; the return after the switch is only reached for a value
// outside the enum, which yields an empty flag.
QString flag(Posting posting)
{
    switch (posting) {
    case Posting::Post:
        return QStringLiteral("INS");
    case Posting::Reverse:
        return QStringLiteral("DEL");
    case Posting::Correct:
        return QStringLiteral("MOD");
    }
    return {};
}

// Runs the procedure; anything but "Y" in O_CHK refuses in its own words.
void requireYes(Connection &conn, const char *procedure, const ProcInputs &inputs)
{
    // The answer is trimmed, so a "Y" padded with blanks still counts as yes. An answer that is
    // empty after trimming gets the generic message naming the procedure, so the user is never
    // shown an empty refusal.
    const QString answer = conn.callProcedure(QLatin1String(procedure), inputs).value(QStringLiteral("O_CHK")).trimmed();
    if (answer != QLatin1String("Y"))
        throw ERefusal(answer.isEmpty() ? QStringLiteral("[%1] 처리시 에러가 발생 했습니다").arg(QLatin1String(procedure))
                                        : answer);
}

// Covers the stock procedures keyed by a single document number: that number goes under the
// procedure's own input name, next to I_FLAG.
void postByNumber(Connection &conn, const char *procedure, const char *numberInput, const QString &number,
                  Posting posting)
{
    requireYes(conn, procedure, {{QLatin1String(numberInput), number}, {QStringLiteral("I_FLAG"), flag(posting)}});
}

} // namespace

// Registers only on PostgreSQL and only when no NumbersApart is registered yet. A nested instance
// leaves the outer one in force, and on SQLite drawNumber keeps drawing on conn itself.
NumbersApart::NumbersApart(Connection &conn) : m_conn(conn)
{
    if (conn.engine() == Engine::PostgreSQL && !conn.numbersApart())
        conn.setNumbersApart(this);
}

// Clears the registration only if it is still this instance, so a nested instance that never
// registered cannot unhook the outer one. The own connection goes with m_own.
NumbersApart::~NumbersApart()
{
    if (m_conn.numbersApart() == this)
        m_conn.setNumbersApart(nullptr);
}

// Opened lazily on the first number drawn, with the caller's connection parameters. lock_timeout
// is set with is_local false, so it holds for the session and for every later transaction on this
// connection.
Connection &NumbersApart::connection()
{
    if (!m_own) {
        auto own = std::make_unique<Connection>();
        own->open(m_conn.params());
        // The run's own transaction may hold what the holder of the counter
        // waits for (a stock lock): the server sees no deadlock across the
        // two sessions, so the number waits only briefly here.
        Query::scalar(*own, QStringLiteral("SELECT set_config('lock_timeout', '500ms', false)"));
        m_own = std::move(own);
    }
    return *m_own;
}

namespace {

QString drawOn(Connection &conn, const ProcInputs &inputs)
{
    return conn.callProcedure(QStringLiteral("PR_GETADMINNO"), inputs).value(QStringLiteral("O_NO"));
}

// Drawn apart and committed at once; empty when the counter is held by
// another workstation's transaction for longer than a moment.
QString drawApart(NumbersApart &apart, const ProcInputs &inputs)
{
    // Each number gets its own transaction that commits at once, so the counter's lock is released
    // immediately. SQLSTATE 55P03 is what PostgreSQL raises when lock_timeout runs out; any other
    // error is rethrown. The empty result tells drawNumber to fall back to the caller's
    // connection.
    Connection &own = apart.connection();
    try {
        Transaction tx(own);
        const QString number = drawOn(own, inputs);
        tx.commit();
        return number;
    } catch (const DbError &e) {
        if (e.sqlState() != QLatin1String("55P03"))   // lock_not_available
            throw;
        return {};
    }
}

} // namespace

QString drawNumber(Connection &conn, const QString &kind, const QString &date)
{
    // A 'YYYY-MM-DD' date loses its dashes and becomes 'YYYYMMDD', then its first six characters
    // 'YYYYMM'. An input already in 'YYYYMM…' form is simply cut to six.
    const QString month = QString(date).remove(QLatin1Char('-')).left(6);
    const ProcInputs inputs{{QStringLiteral("I_GUBUN"), kind}, {QStringLiteral("I_DATE"), month}};
    // A counter held elsewhere is waited for in the caller's transaction,
    // where the server sees a deadlock if there is one.
    QString number;
    if (NumbersApart *apart = conn.numbersApart())
        number = drawApart(*apart, inputs);
    // Reached when no NumbersApart is in force or when drawApart timed out on a held counter. The
    // counter is then waited for in the caller's transaction.
    if (number.isEmpty())
        number = drawOn(conn, inputs);
    // An empty answer, or one starting with "ERR", is not a number. It throws EUserExcept with the
    // answer, or with "ERR" when the answer is empty.
    if (number.isEmpty() || number.startsWith(QLatin1String("ERR")))
        throw EUserExcept(number.isEmpty() ? QStringLiteral("ERR") : number);
    return number;
}

void rebuildMonthStock(Connection &conn, const QString &yymm)
{
    requireYes(conn, "PR_O_OZ010MS_RESET", {{QStringLiteral("I_DATE"), yymm}});
}

void rederiveMonthStock(Connection &conn, const QString &yymm)
{
    // Runs the same procedure as rebuildMonthStock, but adds I_WHOLE "Y", which the registry lists
    // as an optional input.
    requireYes(conn, "PR_O_OZ010MS_RESET", {{QStringLiteral("I_DATE"), yymm}, {QStringLiteral("I_WHOLE"), QStringLiteral("Y")}});
}

void closeDay(Connection &conn, const QString &day)
{
    requireYes(conn, "PR_O_DAY_END", {{QStringLiteral("I_DATE"), day}});
}

void closePurchaseMonth(Connection &conn, const QString &yymm, const QString &empNo)
{
    requireYes(conn, "PR_O_STOCK_TOTAL_AVERAGE", {{QStringLiteral("I_YYMM"), yymm}, {QStringLiteral("I_EMP_NO"), empNo}});
}

void closeSystemMonth(Connection &conn, const QString &yymm)
{
    requireYes(conn, "PR_O_STOCK_END", {{QStringLiteral("I_YYMM"), yymm}});
}

void compileDailyCosts(Connection &conn, const QString &day)
{
    requireYes(conn, "PR_O_DAILY_COST_REPORT", {{QStringLiteral("I_DATE"), day}});
}

void compileDailyCostsByOutlet(Connection &conn, const QString &day)
{
    requireYes(conn, "PR_O_DAILY_COST_REPORT1", {{QStringLiteral("I_DATE"), day}});
}

void postReceipt(Connection &conn, const QString &inspNo, Posting posting)
{
    postByNumber(conn, "PR_O_DATE_STOCK_PUT_UPDATE", "I_PUT_NO", inspNo, posting);
}

void postIssue(Connection &conn, const QString &deliNo, Posting posting)
{
    postByNumber(conn, "PR_O_DATE_STOCK_DELI_UPDATE", "I_DELI_NO", deliNo, posting);
}

void postIssueReturn(Connection &conn, const QString &deliNo, Posting posting)
{
    postByNumber(conn, "PR_O_STOCK_DELI_UPDATE", "I_DELI_NO", deliNo, posting);
}

void postTransfer(Connection &conn, const QString &moveNo, Posting posting)
{
    postByNumber(conn, "PR_O_DATE_STOCK_MOVE_UPDATE", "I_MOVE_NO", moveNo, posting);
}

void postSupplierReturn(Connection &conn, const QString &retuDate, const QString &cCode, const QString &retuNum,
                        Posting posting)
{
    requireYes(conn, "PR_O_DATE_STOCK_RETU_UPDATE",
               {{QStringLiteral("I_RETU_DATE"), retuDate}, {QStringLiteral("I_C_CODE"), cCode},
                {QStringLiteral("I_RETU_NUM"), retuNum}, {QStringLiteral("I_FLAG"), flag(posting)}});
}

void postCount(Connection &conn, const QString &silsDate, const QString &strgCode, Posting posting)
{
    // I_DIVE_CODE is passed even though it is empty, unlike postOpeningList: the procedure can
    // test whether the input is present, so an empty value still counts as present.
    requireYes(conn, "PR_O_DATE_STOCK_SIL_UPDATE",
               {{QStringLiteral("I_SILS_DATE"), silsDate}, {QStringLiteral("I_STRG_CODE"), strgCode},
                {QStringLiteral("I_FLAG"), flag(posting)}, {QStringLiteral("I_DIVE_CODE"), QString()}});
}

void postOpeningList(Connection &conn, const QString &silsDate, const QString &strgCode, Posting posting)
{
    requireYes(conn, "PR_O_DATE_STOCK_SIL_UPDATE",
               {{QStringLiteral("I_SILS_DATE"), silsDate}, {QStringLiteral("I_STRG_CODE"), strgCode},
                {QStringLiteral("I_FLAG"), flag(posting)}});
}

void postOpeningBatch(Connection &conn, const QString &silsDate, Posting posting)
{
    requireYes(conn, "PR_O_DATE_STOCK_SIL_BATCH",
               {{QStringLiteral("I_SILS_DATE"), silsDate}, {QStringLiteral("I_FLAG"), flag(posting)}});
}

void postMaterial(Connection &conn, const QString &date, const QString &strgCode, const QString &inspNum,
                  Posting posting, const QString &empNo, const QString &ip)
{
    requireYes(conn, "PR_O_PR_STOCK_UPDATE",
               {{QStringLiteral("I_SILS_DATE"), date}, {QStringLiteral("I_STRG_CODE"), strgCode},
                {QStringLiteral("I_FLAG"), flag(posting)}, {QStringLiteral("I_INSP_NUM"), inspNum},
                {QStringLiteral("I_UEMP_NO"), empNo}, {QStringLiteral("I_U_IP"), ip}});
}

// The resolution procedure raises its errors rather than answering them.
void quoteLine(Connection &conn, const QuotedPrices &prices, const QString &empNo, const QString &ip)
{
    // Both quoting calls share PR_OAI015_01, whose registry entry makes every input optional. Each
    // call therefore passes only its own fields. Failures arrive as thrown DbError, not through
    // O_CHK.
    conn.callProcedure(QStringLiteral("PR_OAI015_01"),
                       {{QStringLiteral("APURC_NO"), prices.purcNo}, {QStringLiteral("APURC_SEQ"), prices.purcSeq},
                        {QStringLiteral("AA_COST_AMT"), prices.aCost}, {QStringLiteral("AB_COST_AMT"), prices.bCost},
                        {QStringLiteral("AC_COST_AMT"), prices.cCost}, {QStringLiteral("AU_EMP_NO"), empNo},
                        {QStringLiteral("AU_IP"), ip}, {QStringLiteral("AEDITSTATUS"), QStringLiteral("1")}});
}

// Passes the request-level terms without APURC_SEQ or the cost inputs; AEDITSTATUS is "1" in both
// quoting calls.
void quoteTerms(Connection &conn, const QuotedTerms &terms, const QString &empNo, const QString &ip)
{
    conn.callProcedure(QStringLiteral("PR_OAI015_01"),
                       {{QStringLiteral("APURC_NO"), terms.purcNo}, {QStringLiteral("ADELI_DATE"), terms.deliDate},
                        {QStringLiteral("ADELI_CONDITION"), terms.deliCondition},
                        {QStringLiteral("APAY_CONDITION"), terms.payCondition},
                        {QStringLiteral("AACOMPANY_CODE"), terms.aCompanyCode},
                        {QStringLiteral("AACOMPANY_NAME"), terms.aCompanyName},
                        {QStringLiteral("ABCOMPANY_NAME"), terms.bCompanyName},
                        {QStringLiteral("ACCOMPANY_NAME"), terms.cCompanyName}, {QStringLiteral("AU_EMP_NO"), empNo},
                        {QStringLiteral("AU_IP"), ip}, {QStringLiteral("AEDITSTATUS"), QStringLiteral("1")}});
}

} // namespace db::call
