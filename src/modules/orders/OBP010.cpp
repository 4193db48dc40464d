/*
 * Prints one purchase order from its header record and its lines, in a plain layout or a contract
 * layout. The constructor lays out the header and summary bands once. open then reads the header
 * into cdsHeader, runs the line query through the table printout, and fills in the site's company
 * block and, for contracts, the clauses. The band expressions read cdsHeader through head when
 * they print, and the summary's beforePrint takes its money from the table's sums, so open must
 * run before printing. Execute serves the list screen; buildContOrder serves the contract layout
 * to the report windows.
 */
#include "modules/orders/OBP010.h"

#include "db/Query.h"
#include "framework/CommonCodes.h"
#include "framework/ErrorDisplay.h"
#include "modules/orders/OrderCommon.h"
#include "session/Database.h"
#include "widgets/Format.h"

using namespace reports;

namespace {

// The order's header, keyed by ORDE_DATE, C_CODE and ORDE_NUM. The request, warehouse, department
// and supplier come through left joins and MAX subqueries, so a missing request or supplier leaves
// its fields empty and still gives one row, and a supplier code repeated in VA050MS does not
// multiply it.
const char *const kHeader = R"(SELECT A.ORDE_DATE, A.C_CODE, A.ORDE_NUM, A.ORDE_NO, A.PUT_DATE, A.ORDE_AMT, A.TAX_AMT, A.SUM_AMT,
  A.ORDE_CHAR, A.ORDE_TEL, A.INSP_CHAR, A.INSP_TEL, A.DOCUMENT, A.GIVE_TERM, A.PAYM_TERM, A.DELI_TERM, A.REPA_TERM, A.REMARK,
  C.C_NAME, C.REP_PHONE, C.FAX_NO, C.BOSS_NAME, C.C_NUM, B.STRG_CODE,
  (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = B.STRG_CODE) STRG_CODE_NM, B.DEPT_CODE,
  (SELECT MAX(D.AFF_DEPT_NAME) FROM QA160MS D WHERE D.AFF_DEPT_CODE = B.DEPT_CODE) DEPT_CODE_NM,
  B.CHAR_NAME, B.CHAR_TEL
FROM OB010MS A LEFT JOIN OA010MS B ON B.PURC_NO = A.PURC_NO
  LEFT JOIN (SELECT C_CODE, MAX(C_NAME) C_NAME, MAX(REP_PHONE) REP_PHONE, MAX(FAX_NO) FAX_NO, MAX(BOSS_NAME) BOSS_NAME,
                    MAX(C_NUM) C_NUM FROM VA050MS GROUP BY C_CODE) C ON C.C_CODE = A.C_CODE
WHERE A.ORDE_DATE = :ORDE_DATE AND A.C_CODE = :C_CODE AND A.ORDE_NUM = :ORDE_NUM)";

// A line without a stored tax class (written before taxes were kept) is
// taxed by its item's class.
const char *const kLines = R"(SELECT A.ORDE_SEQ, A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, A.QTY,
  (SELECT MAX(U.DETAIL_NAME) FROM ZX010MS U WHERE U.HEAD = 'Z0025' AND U.DETAIL = B.GUMAE_UNIT) GUMAE_UNIT_NM,
  A.COST_AMT, A.AMT,
  COALESCE(A.TAX_AMT, CASE WHEN B.TAX_GUBUN = '2' THEN 0 ELSE A.AMT / 10 END) TAX_AMT
FROM OB010DT A JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE
WHERE A.ORDE_DATE = :ORDE_DATE AND A.C_CODE = :C_CODE AND A.ORDE_NUM = :ORDE_NUM
ORDER BY A.ORDE_SEQ)";

// The site's own texts among the common codes, in code order.
const char *const kSiteTexts = R"(SELECT DETAIL, DETAIL_NAME FROM ZX010MS
WHERE HEAD = :HEAD AND COALESCE(TRIM(DETAIL), '') <> '' ORDER BY DETAIL)";

// Returns the DETAIL_NAME texts under one common-code head, trimmed and in DETAIL order; rows
// whose DETAIL is blank are skipped, and no rows gives an empty list.
QStringList siteTexts(db::Connection &conn, const QString &head)
{
    db::Query q(conn, QString::fromUtf8(kSiteTexts));
    q.bind(QStringLiteral("HEAD"), head).exec();
    QStringList texts;
    while (q.next())
        texts << q.text(QStringLiteral("DETAIL_NAME")).trimmed();
    return texts;
}

// Divides the summed units by 10000 and formats the result without decimals. For example,
// 12,340,000 units print as "1,234".
QString won(qint64 units) { return widgets::formatNumber(double(units) / 10000.0, QStringLiteral("#,##0")); }

// The order's lines; the money under them sums the amounts and the taxes.
TableSpec lines(bool contract)
{
    using Kind = TableColumn::Kind;
    // The program id and title depend on the layout. AMT and TAX_AMT are both summed, although
    // TAX_AMT has no column, because the summary band reads both. sumRow is off because the totals
    // print in the summary's money boxes, not as a table row.
    TableSpec s{contract ? QStringLiteral("OBP015") : QStringLiteral("OBP010"),
                contract ? QStringLiteral("계 약 발 주 서") : QStringLiteral("발   주   서"), QPageLayout::Portrait,
                {{"", "No", 32, Kind::LineNumber},
                 {"ITEM_NAME", "품        명", 220, Kind::Wrapped},
                 {"ITEM_STANDARD1", "규        격", 140, Kind::Wrapped},
                 {"QTY", "수량", 60, Kind::Number, "#,##0.0"},
                 {"GUMAE_UNIT_NM", "단위", 48, Kind::Centred},
                 {"COST_AMT", "단  가", 96, Kind::Number, "#,##0.0000"},
                 {"AMT", "금   액", 103, Kind::Number, "#,##0"}}};
    s.sums = {"AMT", "TAX_AMT"};
    s.sumRow = false;
    return s;
}

} // namespace

// The bands are built here, before any data is read; m_contract is kept so that showSite later
// knows whether to fill the contract-only labels.
TfrmOBP010::TfrmOBP010(bool contract) : TablePrintout(lines(contract)), m_contract(contract)
{
    // The order form has no search-condition line, so the inherited condition label is hidden.
    qrlCondition->setVisible(false);
    buildHeader(contract);
    buildSummary(contract);
}

// Returns an empty text while no header has been read, so the band expressions print blanks
// instead of failing on an empty record set.
QString TfrmOBP010::head(const char *field) const
{
    return cdsHeader.isEmpty() ? QString() : cdsHeader.value(0, QString::fromLatin1(field)).toString().trimmed();
}

// Builds the title band. On the left are the order number and four labelled fields at y = 84, 108,
// 132 and 156, each with a grey rule 20 below it. On the right is a boxed block of six lines for
// the ordering company.
void TfrmOBP010::buildHeader(bool contract)
{
    const double w = bandWidth();
    qrbHeader->setHeight(220);
    Band &b = *qrbHeader;
    const QFont bold = reportPixelFont(QStringLiteral("굴림"), 13, true);
    // A field is an 18-high expression that reads header column f when the band prints; it
    // captures this, so the form must outlive its printing.
    auto field = [&](const QString &name, double x, double y, double width, const char *f) -> Element & {
        return b.expression(name, QRectF(x, y, width, 18), [this, f](const Row &) { return head(f); });
    };
    b.label(QStringLiteral("qrlNo"), QRectF(0, 56, 40, 18), QStringLiteral("No. ")).font(bold);
    field(QStringLiteral("qrlORDE_NO"), 40, 56, 200, "ORDE_NO").font(bold);
    const QString left[] = {QStringLiteral("발주일자 :"), QStringLiteral("업    체 :"), QStringLiteral("전화번호 :"), QStringLiteral("팩스번호 :")};
    const char *fields[] = {"ORDE_DATE", "C_NAME", "REP_PHONE", "FAX_NO"};
    const char *names[] = {"qrlORDE_DATE", "qrlC_NAME", "qrlREP_PHONE", "qrlFAX_NO"};
    for (int i = 0; i < 4; ++i) {
        const double y = 84 + i * 24;
        b.label(QStringLiteral("qrlLeft%1").arg(i), QRectF(0, y, 70, 18), left[i]);
        // The supplier name (i == 1) is the only bold field of the four.
        field(QString::fromLatin1(names[i]), 74, y, w / 2 - 90, fields[i]).font(i == 1 ? bold : report.font());
        b.line(QStringLiteral("qrsLeft%1").arg(i), QLineF(0, y + 20, w / 2 - 20, y + 20)).pen(QPen(Qt::gray, 1));
    }
    b.label(QStringLiteral("qrlGreeting"), QRectF(0, 182, w / 2 - 20, 18),
            contract ? QStringLiteral("아래와 같이 계약하고 발주합니다.") : QStringLiteral("아래와 같이 발주합니다."));

    // The ordering company's block on the right.
    const double x = w / 2;
    // The box spans y 52 to 202, which holds the vertical title and the six company lines at y =
    // 56 + 24·i (56 … 176).
    b.shape(QStringLiteral("qrsCompany"), QRectF(x, 52, w - x, 150));
    b.label(QStringLiteral("qrlCompanyTitle"), QRectF(x, 52, 24, 150), QStringLiteral("발\n주\n자"))
        .align(Qt::AlignCenter).wrap().frame(FrameRight).font(bold);
    for (int i = 0; i < orders::kCompanyLines; ++i) {
        const double y = 56 + i * 24;
        b.label(QStringLiteral("qrlCompanyCap%1").arg(i), QRectF(x + 30, y, 72, 18), orders::CompanyCaption(i));
        // The values are left blank here; showSite fills them once a connection is given.
        b.label(QStringLiteral("qrlCompanyVal%1").arg(i), QRectF(x + 104, y, w - x - 108, 18), QString());
    }
    b.label(QStringLiteral("qrlUnit"), QRectF(w - 120, 204, 120, 16), QStringLiteral("(단위:원)")).align(Qt::AlignRight | Qt::AlignVCenter);
}

// Builds the summary band. On the left are six rows for people and documents; on the right are
// three money rows and four terms. Under them come the remarks, then either the contract clauses
// and both parties' seals or the purchasing sign-off boxes. The starting height is replaced by
// setHeight at the end of each branch.
void TfrmOBP010::buildSummary(bool contract)
{
    const double w = bandWidth();
    Band &s = report.summary(contract ? 430 : 330);
    const QFont bold = reportPixelFont(QStringLiteral("굴림"), 13, true);
    s.label(QStringLiteral("qrlNotice"), QRectF(0, 6, w, 18), QStringLiteral("※ 입고전 검수담당자에게 사전 연락 바랍니다."));

    // Left: who asked, receives, orders and inspects.
    struct Pair { const char *caption; const char *a; const char *b; };
    const Pair people[] = {{"의 뢰 부 서", "DEPT_CODE_NM", nullptr}, {"입 고 창 고", "STRG_CODE_NM", nullptr},
                           {"현 업 담 당", "CHAR_NAME", "CHAR_TEL"},  {"발 주 담 당", "ORDE_CHAR", "ORDE_TEL"},
                           {"검 수 담 당", "INSP_CHAR", "INSP_TEL"},  {"구 비 서 류", "DOCUMENT", nullptr}};
    const double half = w / 2 - 10;
    for (int i = 0; i < 6; ++i) {
        const double y = 32 + i * 22;
        const Pair p = people[i];
        s.label(QStringLiteral("qrlPeople%1").arg(i), QRectF(0, y, 84, 22), QString::fromUtf8(p.caption))
            .align(Qt::AlignCenter).frame(FrameBox).fill(QColor(245, 245, 245));
        // Captures the Pair by value, so the expression does not depend on the people array after
        // this function returns.
        s.expression(QStringLiteral("qrlPeopleVal%1").arg(i), QRectF(84, y, half - 84, 22), [this, p](const Row &) {
            // A name and a telephone number, either of them left out when not given:
            // never a lone "/".
            QStringList parts{head(p.a)};
            if (p.b)
                parts << head(p.b);
            // Drops the parts that head returned empty, so an empty name with a telephone gives
            // just the telephone, and two empties give an empty cell.
            parts.removeAll(QString());
            return parts.join(QStringLiteral(" / "));
        }).frame(FrameBox);
    }

    // Right: the money, then the terms.
    const double x = w / 2 + 10;
    const QString money[] = {QStringLiteral("공급가 "), QStringLiteral("부가세"), QStringLiteral("합 계")};
    const char *moneyNames[] = {"qrlSupply", "qrlTax", "qrlTotal"};
    for (int i = 0; i < 3; ++i) {
        const double y = 32 + i * 22;
        s.label(QStringLiteral("qrlMoneyCap%1").arg(i), QRectF(x, y, 84, 22), money[i])
            .align(Qt::AlignCenter).frame(FrameBox).fill(QColor(245, 245, 245)).font(i == 2 ? bold : report.font());
        // The three money labels start empty; beforePrint fills them from the table's sums.
        s.label(QString::fromLatin1(moneyNames[i]), QRectF(x + 84, y, w - x - 84, 22), QString())
            .align(Qt::AlignRight | Qt::AlignVCenter).frame(FrameBox).font(i == 2 ? bold : report.font());
    }
    const Pair terms[] = {{"납      기", "GIVE_TERM", nullptr}, {"지 불 조 건", "PAYM_TERM", nullptr},
                          {"인 도 조 건", "DELI_TERM", nullptr}, {"하 자 조 건", "REPA_TERM", nullptr}};
    for (int i = 0; i < 4; ++i) {
        // The terms start below the three money rows, which end at 98. With the 6-pixel gap, term
        // i sits at 104 + 22·i, so the last term ends at 192, above the remarks at 200.
        const double y = 32 + (i + 3) * 22 + 6;
        const Pair p = terms[i];
        s.label(QStringLiteral("qrlTerm%1").arg(i), QRectF(x, y, 84, 22), QString::fromUtf8(p.caption))
            .align(Qt::AlignCenter).frame(FrameBox).fill(QColor(245, 245, 245));
        s.expression(QStringLiteral("qrlTermVal%1").arg(i), QRectF(x + 84, y, w - x - 84, 22),
                     [this, p](const Row &) { return head(p.a); }).frame(FrameBox);
    }
    double y = 200;
    s.label(QStringLiteral("qrlRemarkCap"), QRectF(0, y, 84, 40), QStringLiteral("비        고"))
        .align(Qt::AlignCenter).frame(FrameBox).fill(QColor(245, 245, 245));
    s.expression(QStringLiteral("qrlREMARK"), QRectF(84, y, w - 84, 40), [this](const Row &) { return head("REMARK"); })
        .wrap().frame(FrameBox).align(Qt::AlignLeft | Qt::AlignTop);
    // y = 250 below the remarks; both branches place their blocks from here.
    y += 50;

    // The contract branch ends at 250 + 118 + 26 = 394 and sets the height to 444. The plain
    // branch sets it to 250 + 76 = 326.
    if (contract) {
        // The contract terms both parties agree to: the site's clauses.
        s.label(QStringLiteral("qrlClauses"), QRectF(0, y, w, 110), QString()).wrap().align(Qt::AlignLeft | Qt::AlignTop)
            .font(reportPixelFont(QStringLiteral("굴림"), 12));
        y += 118;
        s.label(QStringLiteral("qrlParties"), QRectF(0, y, w, 18),
                QStringLiteral("위 계약을 증명하기 위하여 계약서 2부를 작성하여 각 1부씩 보관한다.")).align(Qt::AlignCenter);
        y += 26;
        // The orderer's label is left empty; showSite writes the company name and representative
        // into it.
        s.label(QStringLiteral("qrlOrderer"), QRectF(0, y, w / 2 - 10, 40), QString()).frame(FrameBox).align(Qt::AlignCenter);
        s.expression(QStringLiteral("qrlSupplier"), QRectF(w / 2 + 10, y, w / 2 - 10, 40), [this](const Row &) {
            return QStringLiteral("공급자 : %1  대표 %2  (인)").arg(head("C_NAME"), head("BOSS_NAME"));
        }).frame(FrameBox).align(Qt::AlignCenter);
        s.setHeight(int(y + 50));
    } else {
        // The purchasing office's signatures.
        const double bw = 70, bx = w - 4 * bw - 30;
        s.label(QStringLiteral("qrlSignTitle"), QRectF(bx, y, 30, 70), QStringLiteral("구\n\n매"))
            .wrap().align(Qt::AlignCenter).frame(FrameBox);
        const QString boxes[] = {QStringLiteral("담  당"), QStringLiteral("팀  장"), QStringLiteral("본부장"), QStringLiteral("이  사")};
        for (int i = 0; i < 4; ++i) {
            s.label(QStringLiteral("qrlSign%1").arg(i), QRectF(bx + 30 + i * bw, y, bw, 20), boxes[i]).align(Qt::AlignCenter).frame(FrameBox);
            s.shape(QStringLiteral("qrsSign%1").arg(i), QRectF(bx + 30 + i * bw, y + 20, bw, 50));
        }
        s.setHeight(int(y + 76));
    }

    // The money is computed when the band prints, after all lines have been summed. The total is
    // added in units before formatting, so it is rounded only once.
    s.beforePrint = [this](Band &band, const Row &) {
        const qint64 supply = sumUnits(QStringLiteral("AMT")), tax = sumUnits(QStringLiteral("TAX_AMT"));
        band[QStringLiteral("qrlSupply")].setText(won(supply));
        band[QStringLiteral("qrlTax")].setText(won(tax));
        band[QStringLiteral("qrlTotal")].setText(won(supply + tax));
    };
}

// The header is read before the line query is set and opened, and the site's texts come last. The
// return value tells whether the order's header exists; the lines are opened even when it does
// not.
bool TfrmOBP010::open(db::Connection &conn, const QString &ordeDate, const QString &cCode, const QString &ordeNum)
{
    const Params key = {{QStringLiteral("ORDE_DATE"), ordeDate}, {QStringLiteral("C_CODE"), cCode}, {QStringLiteral("ORDE_NUM"), ordeNum}};
    const int found = OpenRecords(cdsHeader, conn, QString::fromUtf8(kHeader), key);
    qryQuery = QString::fromUtf8(kLines);
    openQuery(conn, key);
    showSite(conn);
    return found > 0;
}

// company always has kCompanyLines entries, so indexes 0 … 5 are within range. In the orderer
// line, index 0 is the company name (상호) and index 2 is the representative (대표자), in
// CompanyCaption's order.
void TfrmOBP010::showSite(db::Connection &conn)
{
    const QStringList company = orders::OrderingCompany(conn);
    for (int i = 0; i < orders::kCompanyLines; ++i)
        (*qrbHeader)[QStringLiteral("qrlCompanyVal%1").arg(i)].setText(company[i]);
    if (!m_contract)
        return;
    Band &summary = report.summary();
    summary[QStringLiteral("qrlClauses")].setText(siteTexts(conn, kHeadContractClauses).join(u'\n'));
    summary[QStringLiteral("qrlOrderer")].setText(
        QStringLiteral("발주자 : %1  대표이사 %2  (인)").arg(company[0], company[2]));
}

// done stays false unless printOrPreview runs inside the user action and returns true.
bool TfrmOBP010::Execute(const QString &ordeDate, const QString &cCode, const QString &ordeNum, bool toPreview, QWidget *parent)
{
    bool done = false;
    RunUserAction([&] {
        open(dbsDB(), ordeDate, cCode, ordeNum);
        done = printOrPreview(toPreview, parent);
    });
    return done;
}

namespace reports {

// The report window passes the order number ORDE_NO rather than the key ORDE_NUM. MAX maps it back
// to one ORDE_NUM, and an entry missing from the parameters reads as an empty text.
Document buildContOrder(db::Connection &conn, const QStringList &parameters)
{
    const QString date = parameters.value(0).trimmed();
    const QString cCode = parameters.value(1).trimmed();
    const QString ordeNum = db::Query::scalar(conn, QStringLiteral(
        "SELECT MAX(ORDE_NUM) FROM OB010MS WHERE ORDE_DATE = :ORDE_DATE AND C_CODE = :C_CODE AND ORDE_NO = :ORDE_NO"),
        {{QStringLiteral("ORDE_DATE"), date}, {QStringLiteral("C_CODE"), cCode}, {QStringLiteral("ORDE_NO"), parameters.value(2).trimmed()}});
    TfrmOBP010 form(true);
    form.open(conn, date, cCode, ordeNum);
    return form.prepare();
}

} // namespace reports
