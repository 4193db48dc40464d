/*
 * Shows one purchase request's lines, each with an editable unit price from companies A, B and C,
 * together with the request's delivery and payment terms and quoting companies, and saves both.
 * The hidden request number drives the line query run by the base grid search and the header query
 * that afterSearch runs after it. The first show starts that search. afterSearch keeps a snapshot
 * of the header boxes, and hasChanges compares against it, so an edited header alone counts as
 * unsaved. A save writes the changed lines through the base class, then one header row, and
 * searches again only when the save succeeded.
 */
#include "modules/requests/OAI015.h"

#include "db/Query.h"
#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/SharedSql.h"
#include "session/Database.h"
#include "session/Session.h"

#include <QGridLayout>
#include <QLineEdit>

using namespace kit;

namespace {

// The header and, from the lines, the largest company names and A's code:
// a request without lines shows none.
const char *const kHeader =
    "SELECT A.PURC_NO, A.DELI_DATE, A.DELI_CONDITION, A.PAY_CONDITION, "
    "       B.A_ESTI_NAME, B.A_ESTI_CODE, B.B_ESTI_NAME, B.C_ESTI_NAME "
    "  FROM OA010MS A JOIN (SELECT PURC_NO, MAX(A_ESTI_NAME) AS A_ESTI_NAME, MAX(A_ESTI_CODE) AS A_ESTI_CODE, "
    "                              MAX(B_ESTI_NAME) AS B_ESTI_NAME, MAX(C_ESTI_NAME) AS C_ESTI_NAME "
    "                         FROM OA010DT WHERE PURC_NO = :PURC_NUM GROUP BY PURC_NO) B ON B.PURC_NO = A.PURC_NO "
    " WHERE A.PURC_NO = :PURC_NUM";

// The unit name comes from sql::UnitName applied to B.GUMAE_UNIT and substituted for %1. The inner
// join with OX010MS means a line whose item is absent there is not listed.
const QString kLines = QStringLiteral(
    "SELECT A.PURC_DATE, A.PURC_NUM, A.PURC_NO, A.PURC_SEQ, A.STRG_CODE, A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, "
    "       %1 GUMAE_UNIT_NM, A.QTY, A.REMARK, A.A_COST_AMT, A.B_COST_AMT, A.C_COST_AMT "
    "  FROM OA010DT A JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE "
    " WHERE A.PURC_NO = :PURC_NUM ORDER BY A.PURC_SEQ").arg(sql::UnitName(QStringLiteral("B.GUMAE_UNIT")));

} // namespace

TfrmOAI015::TfrmOAI015(QWidget *parent) : TfrmZZI080(QStringLiteral("OAI015"), parent)
{
    using namespace widgets;
    // The base screen's line query and procedure name.
    qryQuery = kLines;
    prcProc = QStringLiteral("PR_OAI015_01");
    // Only the three price columns are editable, and each is checked by a Positive rule on its own
    // OA010DT column.
    setColumns({
        // field            title            width  format     options
        {"PURC_DATE",      "의뢰날짜",          0},
        {"PURC_NUM",       "번호",              0},
        {"PURC_NO",        "구매의뢰번호",      0},
        {"PURC_SEQ",       "순번",             40,  {},        col::Center},
        {"STRG_CODE",      "창고코드",          0},
        {"ITEM_CODE",      "품목코드",         70},
        {"ITEM_NAME",      "품목명",          160},
        {"ITEM_STANDARD1", "규격",            110},
        {"GUMAE_UNIT_NM",  "구매단위",         60,  {},        col::Center},
        {"QTY",            "수량",             60,  "#,##0.0"},
        {"REMARK",         "참고사항",        120},
        {"A_COST_AMT",     "A_단가",           80,  "#,##0",   col::Editable, {}, ColumnRule("OA010DT", "A_COST_AMT", Positive)},
        {"B_COST_AMT",     "B_단가",           80,  "#,##0",   col::Editable, {}, ColumnRule("OA010DT", "B_COST_AMT", Positive)},
        {"C_COST_AMT",     "C_단가",           80,  "#,##0",   col::Editable, {}, ColumnRule("OA010DT", "C_COST_AMT", Positive)},
    });

    // A hidden box that holds the request number given by setRequest. Both the search and the save
    // read it.
    Edit1 = TextBox(panSearch, "Edit1", 15);
    Edit1->hide();
    edt_deli_date = TextBox(panMaster, "edt_deli_date", 50);
    edt_deli_con = TextBox(panMaster, "edt_deli_con", 100);
    edt_pay_con = TextBox(panMaster, "edt_pay_con", 100);
    edt_a_esti_name = TextBox(panMaster, "edt_a_esti_name", 50);
    // The code box is read-only and is filled, together with the name box, by the supplier lookup
    // installed below.
    edt_a_esti_CODE = TextBox(panMaster, "edt_a_esti_CODE", 10, ReadOnly, 70);
    edt_b_esti_name = TextBox(panMaster, "edt_b_esti_name", 50);
    edt_c_esti_name = TextBox(panMaster, "edt_c_esti_name", 50);
    auto *fields = new QWidget(panMaster);
    LabelledGrid(fields, {
        {Labelled(QStringLiteral("납품기일"), {edt_deli_date}), Labelled(QStringLiteral("인도조건"), {edt_deli_con}),
         Labelled(QStringLiteral("대금결제조건"), {edt_pay_con})},
        {Labelled(QStringLiteral("A_견적업체"), {edt_a_esti_name, edt_a_esti_CODE}),
         Labelled(QStringLiteral("B_견적업체"), {edt_b_esti_name}), Labelled(QStringLiteral("C_견적업체"), {edt_c_esti_name})},
    });
    m_masterLayout->addWidget(fields, 1);
    panMaster->show();
    resize(1000, 600);
    FormCreate();
    // The pbtnC_CODE_S lookup writes into edt_a_esti_CODE and edt_a_esti_name, the boxes named
    // here.
    InstallLookups({lookup::Supplier(QStringLiteral("pbtnC_CODE_S"),
                                     {QStringLiteral("edt_a_esti_CODE"), QStringLiteral("edt_a_esti_name")}, false)});
}

// The number is trimmed once here, and every later read trims it again.
void TfrmOAI015::setRequest(const QString &purcNo) { Edit1->setText(purcNo.trimmed()); }

void TfrmOAI015::showEvent(QShowEvent *event)
{
    TfrmZZI080::showEvent(event);
    // m_searched makes only the first show run the search, so a later show keeps whatever is on
    // screen.
    if (m_searched)
        return;
    m_searched = true;
    bbtSearchClick();
}

Params TfrmOAI015::searchParams() const { return {{QStringLiteral("PURC_NUM"), Edit1->text().trimmed()}}; }

void TfrmOAI015::afterSearch()
{
    // kHeader is a plain char string, so it is converted before the query is built. Its inner join
    // with the grouped lines returns no row for a request without lines.
    db::Query q(dbsDB(), QString::fromLatin1(kHeader));
    q.bind(QStringLiteral("PURC_NUM"), Edit1->text().trimmed()).exec();
    const bool found = q.next();
    const QList<std::pair<QLineEdit *, const char *>> boxes = {
        {edt_deli_date, "DELI_DATE"},     {edt_deli_con, "DELI_CONDITION"}, {edt_pay_con, "PAY_CONDITION"},
        {edt_a_esti_name, "A_ESTI_NAME"}, {edt_a_esti_CODE, "A_ESTI_CODE"}, {edt_b_esti_name, "B_ESTI_NAME"},
        {edt_c_esti_name, "C_ESTI_NAME"}};
    for (const auto &[box, field] : boxes) {
        // With no row, every box is emptied instead of keeping a previous request's values.
        box->setText(found ? q.text(QLatin1String(field)).trimmed() : QString());
        // Setting the cursor to position 0 makes a long value show its beginning.
        box->setCursorPosition(0);
    }
    // The snapshot is taken after the boxes are filled, so freshly loaded values compare equal and
    // are not counted as changes.
    m_loadedHeader = headerValues();
}

QStringList TfrmOAI015::headerValues() const
{
    QStringList values;
    // The A code comes last. saveAll pairs these seven values by position with its seven parameter
    // names, so both lists must keep the same order.
    for (const QLineEdit *box : {edt_deli_date, edt_deli_con, edt_pay_con, edt_a_esti_name, edt_b_esti_name,
                                 edt_c_esti_name, edt_a_esti_CODE})
        values << box->text().trimmed();
    return values;
}

// A change of the terms or the companies alone is worth a save too.
bool TfrmOAI015::hasChanges() const
{
    // An empty snapshot means no search has finished yet, and then only the base class's changes
    // count.
    return TfrmZZI080::hasChanges() || (!m_loadedHeader.isEmpty() && headerValues() != m_loadedHeader);
}

// The changed lines, then the header, in the save's one transaction.
void TfrmOAI015::saveAll(db::Connection &conn)
{
    // The lines are written first and the header after, on the same connection.
    TfrmZZI080::saveAll(conn);
    const QStringList header = headerValues();
    const char *const names[] = {"ADELI_DATE", "ADELI_CONDITION", "APAY_CONDITION", "AACOMPANY_NAME",
                                 "ABCOMPANY_NAME", "ACCOMPANY_NAME", "AACOMPANY_CODE"};
    db::ProcInputs inputs{{QStringLiteral("APURC_NO"), Edit1->text().trimmed()}};
    // The index runs over the seven header values and relies on names having the same count.
    for (int i = 0; i < header.size(); ++i)
        inputs.append({QLatin1String(names[i]), header.at(i)});
    inputs.append({QStringLiteral("AU_EMP_NO"), gEmpNo});
    inputs.append({QStringLiteral("AU_IP"), gLocalIP});
    inputs.append({QStringLiteral("AEDITSTATUS"), QStringLiteral("1")});
    executeRow(conn, inputs);
}

bool TfrmOAI015::bbtSaveClick()
{
    if (!TfrmZZI080::bbtSaveClick())
        return false;
    // A failed base save returns false before the search. After a successful save, the search
    // reloads the lines and takes a new header snapshot.
    return runSearch();
}

#include "moc_OAI015.cpp"
