/*
 * Saves and deletes inspection sheets: a header row in OG020MS keyed by part and INSP_SEQ, with
 * item rows in OG020DT. Each keyed statement is built by appending kKey, so header, items and gate
 * address the same part and number. A save passes the gate for a stored sheet, snapshots the
 * history, writes the header, then replaces all items; a delete passes the gate and removes the
 * items before the header. SheetEntry and SheetName turn a sheet's name into the entry an
 * inspection log keeps, and back.
 */
#include "modules/facilities/InspectionSheetWrite.h"

#include "db/Query.h"
#include "framework/DocumentHistory.h"
#include "framework/Serials.h"
#include "framework/SharedSql.h"

#include <QRegularExpression>

namespace facilities {

namespace {

// Begins with a blank so it can follow a table name or a SET list directly.
const QString kKey = QStringLiteral(" WHERE FACI_PART = :FACI_PART AND INSP_SEQ = :INSP_SEQ");

QString keyed(const char *sql) { return QString::fromLatin1(sql) + kKey; }

// Numbers run per part: the first sheet of a part gets 1, and after sheets 1 to 4 the next is 5.
const char *const kNextSeq = "SELECT COALESCE(MAX(INSP_SEQ),0) + 1 MAXNUM FROM OG020MS WHERE FACI_PART = :FACI_PART";

const char *const kInsert =
    "INSERT INTO OG020MS (FACI_PART, INSP_SEQ, INSP_NAME, FACI_JUGI, MAKE_SUBJ, U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:FACI_PART, :INSP_SEQ, :INSP_NAME, :FACI_JUGI, :MAKE_SUBJ, :U_EMP_NO, SYSDATE(), :U_IP)";

// No WHERE here: keyed() appends the part and number.
const char *const kUpdate =
    "UPDATE OG020MS SET INSP_NAME = :INSP_NAME, FACI_JUGI = :FACI_JUGI, MAKE_SUBJ = :MAKE_SUBJ, "
    "       U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP";

const char *const kInsertItem =
    "INSERT INTO OG020DT (FACI_PART, INSP_SEQ, SUBJ_SEQ, SUBJ_NAME, ITEM_CHK, ITEM_NM1, ITEM_NM2, ITEM_NM3, "
    "                     U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:FACI_PART, :INSP_SEQ, :SUBJ_SEQ, :SUBJ_NAME, :ITEM_CHK, :ITEM_NM1, :ITEM_NM2, :ITEM_NM3, "
    "        :U_EMP_NO, SYSDATE(), :U_IP)";

db::Query &bindKey(db::Query &q, const SheetKey &key)
{
    return q.bind(QStringLiteral("FACI_PART"), key.faciPart).bind(QStringLiteral("INSP_SEQ"), key.inspSeq);
}

db::Query &bindFields(db::Query &q, const InspectionSheet &s)
{
    return q.bind(QStringLiteral("INSP_NAME"), s.inspName).bind(QStringLiteral("FACI_JUGI"), s.faciJugi)
        .bind(QStringLiteral("MAKE_SUBJ"), s.makeSubj);
}

void deleteItems(db::Connection &conn, const SheetKey &key)
{
    db::Query q(conn, keyed("DELETE FROM OG020DT"));
    bindKey(q, key).exec();
}

} // namespace

Params KeyParams(const SheetKey &key)
{
    return {{QStringLiteral("FACI_PART"), key.faciPart}, {QStringLiteral("INSP_SEQ"), key.inspSeq}};
}

const QStringList &Cycles()
{
    static const QStringList cycles{QStringLiteral("일일"), QStringLiteral("주간"), QStringLiteral("월간"),
                                    QStringLiteral("분기"), QStringLiteral("년간")};
    return cycles;
}

const history::Kind &SheetHistory()
{
    static const history::Kind kind{
        QStringLiteral("OGI020"), QStringLiteral("점검사항"), {QStringLiteral("FACI_PART"), QStringLiteral("INSP_SEQ")}, {},
        QStringLiteral("OG020MS"), {{"INSP_NAME", "점검사항명"}, {"FACI_JUGI", "점검주기"}, {"MAKE_SUBJ", "작성내용"}},
        QStringLiteral("OG020DT"), QStringLiteral("SUBJ_SEQ"), {QStringLiteral("SUBJ_NAME")},
        {{"SUBJ_NAME", "점검항목"}, {"ITEM_CHK", "점검"}, {"ITEM_NM1", "측정1"}, {"ITEM_NM2", "측정2"}, {"ITEM_NM3", "누계"}},
    };
    return kind;
}

const StatusGate &SheetGate()
{
    static const StatusGate gate{keyed("SELECT INSP_SEQ FROM OG020MS"), {keyed("UPDATE OG020MS SET INSP_SEQ = INSP_SEQ")},
                                 {}, kMsgDeletedMeanwhile};
    return gate;
}

void writeInspectionSheet(db::Connection &conn, InspectionSheet &sheet)
{
    db::Transaction tx(conn);
    // Only a stored sheet goes through the gate; a new one has no number to check.
    if (!sheet.key.inspSeq.isEmpty())
        SheetGate().check(conn, KeyParams(sheet.key), GateAction::Edit);
    history::Change change(conn, SheetHistory(), sheet.key.inspSeq.isEmpty() ? Params{} : KeyParams(sheet.key));
    if (sheet.key.inspSeq.isEmpty()) {
        InsertWithNextSerial(conn, [&] {
            sheet.key.inspSeq = NextSerial(conn, QString::fromLatin1(kNextSeq),
                                           {{QStringLiteral("FACI_PART"), sheet.key.faciPart}}, "OG020MS", "INSP_SEQ");
            db::Query q(conn, QString::fromLatin1(kInsert));
            bindFields(bindKey(q, sheet.key), sheet);
            sql::BindAudit(q).exec();
        });
    } else {
        db::Query q(conn, keyed(kUpdate));
        bindFields(bindKey(q, sheet.key), sheet);
        sql::BindAudit(q).exec();
    }
    // The line count is checked before any stored item is deleted.
    RequireLineCapacity(int(sheet.items.size()), "OG020DT", "SUBJ_SEQ");
    deleteItems(conn, sheet.key);
    // Items are numbered 1, 2, 3 … in the vector's order on every save, so reordering the vector
    // renumbers them; an empty vector leaves the sheet without items.
    int seq = 0;
    for (const SheetItem &item : std::as_const(sheet.items)) {
        db::Query q(conn, QString::fromLatin1(kInsertItem));
        bindKey(q, sheet.key).bind(QStringLiteral("SUBJ_SEQ"), ++seq).bind(QStringLiteral("SUBJ_NAME"), item.subjName)
            .bind(QStringLiteral("ITEM_CHK"), item.itemChk).bind(QStringLiteral("ITEM_NM1"), item.itemNm1)
            .bind(QStringLiteral("ITEM_NM2"), item.itemNm2).bind(QStringLiteral("ITEM_NM3"), item.itemNm3);
        sql::BindAudit(q).exec();
    }
    change.written(KeyParams(sheet.key));
    tx.commit();
}

void deleteInspectionSheet(db::Connection &conn, const SheetKey &key)
{
    db::Transaction tx(conn);
    // Gate first, then the history snapshot, then the items, and last the header.
    SheetGate().check(conn, KeyParams(key), GateAction::Delete);
    history::Change change(conn, SheetHistory(), KeyParams(key));
    deleteItems(conn, key);
    db::Query q(conn, keyed("DELETE FROM OG020MS"));
    bindKey(q, key).exec();
    change.record(history::Event::Deleted);
    tx.commit();
}

QString SheetEntry(const QString &inspName, const QString &inspSeq)
{
    // E.g. the name "Boiler" and the number "3" give "Boiler", 69 blanks, "3".
    return inspName + QString(69, u' ') + inspSeq;
}

QString SheetName(const QString &entry)
{
    // Two or more blanks, then digits and trailing blanks, are cut from the end: "Pump 2" keeps
    // its number because it has only one blank, while the entry made from "Boiler" and "3" comes
    // back as "Boiler".
    static const QRegularExpression numberBehind(QStringLiteral("\\s{2,}\\d+\\s*$"));
    return QString(entry).remove(numberBehind).trimmed();
}

} // namespace facilities
