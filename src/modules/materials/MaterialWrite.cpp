#include "modules/materials/MaterialWrite.h"

#include "db/ProcedureCalls.h"
#include "db/Connection.h"
#include "db/Decimal.h"
#include "db/Query.h"
#include "framework/DocumentHistory.h"
#include "framework/Documents.h"
#include "framework/ErrorDisplay.h"
#include "framework/SharedSql.h"
#include "session/Session.h"

#include <QStringList>

#include <algorithm>

namespace materials {

namespace {

const char *const kNumberKind = "PR";
constexpr int kLastSerial = 99999;

const char *const kHighestNumber = "SELECT MAX(INSP_NUM) FROM OP040MS WHERE INSP_NUM LIKE :PREFIX || '%'";

const char *const kTakeMaterial = "UPDATE OP020MS SET USE_YN = USE_YN WHERE ITEM_CODE = :ITEM_CODE";

const char *const kInsertLine =
    "INSERT INTO OP040MS (INSP_DATE, STRG_CODE, INSP_NUM, INSP_SEQ, GUBUN, ITEM_CODE, PUT_QTY, COST_AMT, INPUT_DATE, "
    "                     BIGO1, BIGO2, BIGO3, U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:INSP_DATE, :STRG_CODE, :INSP_NUM, :INSP_SEQ, :GUBUN, :ITEM_CODE, :PUT_QTY, :COST_AMT, SYSDATE(), "
    "        :BIGO1, NULL, NULL, :U_EMP_NO, SYSDATE(), :U_IP)";

const char *const kDocument = " WHERE INSP_DATE = :INSP_DATE AND STRG_CODE = :STRG_CODE AND INSP_NUM = :INSP_NUM";

const char *const kLater = "SELECT COUNT(*) FROM OP040MS WHERE STRG_CODE = :STRG_CODE AND INSP_NUM > :INSP_NUM";

Params keyParams(const MovementKey &key)
{
    return {{QStringLiteral("INSP_DATE"), key.date},
            {QStringLiteral("STRG_CODE"), key.strgCode},
            {QStringLiteral("INSP_NUM"), key.number}};
}

// The month's counter of document numbers is taken first and held until the
// transaction ends, so the highest number read after it is final: another
// workstation numbering a document of the month waits for this one.
QString drawNumber(db::Connection &conn, const QString &date)
{
    const QString drawn = db::call::drawNumber(conn, QString::fromLatin1(kNumberKind), date);
    const QString prefix = drawn.left(8);
    const QString highest =
        db::Query::scalar(conn, QString::fromLatin1(kHighestNumber), {{QStringLiteral("PREFIX"), prefix}});
    const int serial = std::max(drawn.mid(8).toInt(), highest.mid(8).toInt() + 1);
    if (serial > kLastSerial)
        throw EUserExcept(QStringLiteral("ERR: %1 %2 번호가 모두 사용되었습니다").arg(QLatin1String(kNumberKind), prefix.mid(2)));
    return prefix + QStringLiteral("%1").arg(serial, 5, 10, QLatin1Char('0'));
}

// Runs the material stock procedure for the document; a refusal is shown in
// the procedure's own words, as an error: the material stock has no notices.
void post(db::Connection &conn, const MovementKey &key, db::call::Posting posting)
{
    try {
        db::call::postMaterial(conn, key.date, key.strgCode, key.number, posting, gEmpNo, gLocalIP);
    } catch (const ERefusal &refusal) {
        throw EUserExcept(QString::fromUtf8(refusal.what()));
    }
}

void requireSound(db::Connection &conn, const MovementDraft &draft)
{
    if (draft.kind != kReceipt && draft.kind != kIssue && draft.kind != kCorrection)
        throw EUserExcept(QStringLiteral("작업구분이 일치하지 않습니다."));
    if (draft.lines.isEmpty())
        throw EUserExcept(QStringLiteral("품목을 입력하세요"));
    QStringList codes;
    for (const MovementLine &line : draft.lines) {
        if (db::compareAt(line.qty, 0, db::kQtyScale) < 0 || db::compareAt(line.cost, 0, db::kValueScale) < 0)
            throw EUserExcept(QStringLiteral("입력 값은 0 보다 작을 수 없습니다."));
        // A line left at 0 would post a document that moves nothing.
        if (draft.kind != kCorrection && db::compareAt(line.qty, 0, db::kQtyScale) == 0)
            throw EUserExcept(kMsgNoQuantity.arg(line.itemCode));
        // One line per material: the stock after the document is that line's.
        if (codes.contains(line.itemCode))
            throw EUserExcept(QStringLiteral("[%1] 같은 품목이 두 번 입력되었습니다.").arg(line.itemCode));
        codes << line.itemCode;
    }
    // The materials' rows are taken, in code order so that two documents wait
    // for each other instead of locking each other out: a material deleted
    // meanwhile is not written under its code, and one being deleted waits.
    std::sort(codes.begin(), codes.end());
    for (const QString &code : std::as_const(codes)) {
        if (db::exec(conn, QString::fromLatin1(kTakeMaterial), {{QStringLiteral("ITEM_CODE"), code}}) == 0)
            throw EUserExcept(QStringLiteral("[%1] 등록되지 않은 품목입니다.").arg(code));
    }
}

} // namespace

const history::Kind &MovementHistory()
{
    static const history::Kind kind{
        QStringLiteral("OPI040"), QStringLiteral("자재입출고"),
        {QStringLiteral("INSP_DATE"), QStringLiteral("STRG_CODE"), QStringLiteral("INSP_NUM")}, QStringLiteral("INSP_NUM"),
        {}, {},
        QStringLiteral("OP040MS"), QStringLiteral("INSP_SEQ"), {QStringLiteral("ITEM_CODE")},
        {{"GUBUN", "작업구분"}, {"ITEM_CODE", "자재코드"}, {"PUT_QTY", "수량"}, {"COST_AMT", "단가"}, {"BIGO1", "비고"}},
    };
    return kind;
}

MovementKey writeMovement(db::Connection &conn, const MovementDraft &draft)
{
    db::Transaction tx(conn);
    const MovementKey key{draft.date, draft.strgCode, drawNumber(conn, draft.date)};
    requireSound(conn, draft);
    int seq = 0;
    for (const MovementLine &line : draft.lines) {
        db::Query q(conn, QString::fromLatin1(kInsertLine));
        q.bind(QStringLiteral("INSP_DATE"), key.date)
            .bind(QStringLiteral("STRG_CODE"), key.strgCode)
            .bind(QStringLiteral("INSP_NUM"), key.number)
            .bind(QStringLiteral("INSP_SEQ"), ++seq)
            .bind(QStringLiteral("GUBUN"), draft.kind)
            .bind(QStringLiteral("ITEM_CODE"), line.itemCode)
            .bind(QStringLiteral("PUT_QTY"), db::roundTo(line.qty, db::kQtyScale))
            .bind(QStringLiteral("COST_AMT"), db::roundTo(line.cost, db::kValueScale))
            .bind(QStringLiteral("BIGO1"), line.remark);
        sql::BindAudit(q).exec();
    }
    post(conn, key, draft.kind == kCorrection ? db::call::Posting::Correct : db::call::Posting::Post);
    history::Change(conn, MovementHistory(), {}).written(keyParams(key));
    tx.commit();
    return key;
}

bool hasLaterMovements(db::Connection &conn, const MovementKey &key)
{
    return db::Query::scalar(conn, QString::fromLatin1(kLater),
                             {{QStringLiteral("STRG_CODE"), key.strgCode}, {QStringLiteral("INSP_NUM"), key.number}})
               .toInt() > 0;
}

void removeMovement(db::Connection &conn, const MovementKey &key)
{
    db::Transaction tx(conn);
    // The document's rows are taken before anything is read of it.
    if (db::exec(conn, QStringLiteral("UPDATE OP040MS SET STOC_QTY = STOC_QTY") + QString::fromLatin1(kDocument),
                 keyParams(key)) == 0)
        throw EUserExcept(kMsgDeletedMeanwhile);
    if (hasLaterMovements(conn, key))
        throw EUserExcept(kMsgLaterDocuments);
    history::Change change(conn, MovementHistory(), keyParams(key));
    // The reversal reads the rows it leaves out: they go after it.
    post(conn, key, db::call::Posting::Reverse);
    db::exec(conn, QStringLiteral("DELETE FROM OP040MS") + QString::fromLatin1(kDocument), keyParams(key));
    change.record(history::Event::Deleted);
    tx.commit();
}

} // namespace materials
