/*
 * Builds the printed purchase resolution of one request. The public constructor reads the
 * request's header into a field map first, because the three company column titles need the
 * quoting companies' names before the base TablePrintout is built from the table spec. The private
 * constructor then adds the header and terms bands and opens the line query for the same trimmed
 * request number. buildActs and buildContActs differ only in the Kind, which picks the report id,
 * the title and the caption of the fourth header row. Every header cell reads its value through
 * head() when it prints, so a missing field prints empty.
 */
#include "modules/requests/ResolutionReport.h"

#include "db/Query.h"
#include "framework/SharedSql.h"

using namespace reports;

namespace {

// The request with the companies' names and A's code, the largest over its
// lines (as the resolution entry shows them).
const char *const kHeader =
    "SELECT A.PURC_NO, A.PURC_DATE, A.STRG_CODE, "
    "       (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.STRG_CODE) STRG_CODE_NM, "
    "       (SELECT MAX(D.AFF_DEPT_NAME) FROM QA160MS D WHERE D.AFF_DEPT_CODE = A.DEPT_CODE) DEPT_CODE_NM, "
    "       A.PLAN_DATE, A.CHAR_NAME, A.CHAR_TEL, A.REMARK, A.DELI_DATE, A.DELI_CONDITION, A.PAY_CONDITION, "
    "       (SELECT MAX(L.A_ESTI_NAME) FROM OA010DT L WHERE L.PURC_NO = A.PURC_NO) A_ESTI_NAME, "
    "       (SELECT MAX(L.A_ESTI_CODE) FROM OA010DT L WHERE L.PURC_NO = A.PURC_NO) A_ESTI_CODE, "
    "       (SELECT MAX(L.B_ESTI_NAME) FROM OA010DT L WHERE L.PURC_NO = A.PURC_NO) B_ESTI_NAME, "
    "       (SELECT MAX(L.C_ESTI_NAME) FROM OA010DT L WHERE L.PURC_NO = A.PURC_NO) C_ESTI_NAME "
    "  FROM OA010MS A WHERE A.PURC_NO = :PURC_NO";

// Amounts in whole won; a company that quoted no price for a line has none.
const QString kLines = QStringLiteral(
    "SELECT A.PURC_SEQ, A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, %1 GUMAE_UNIT_NM, A.QTY, A.REMARK, "
    "       A.A_COST_AMT, ROUND(A.QTY * A.A_COST_AMT, 0) A_AMT, "
    "       A.B_COST_AMT, ROUND(A.QTY * A.B_COST_AMT, 0) B_AMT, "
    "       A.C_COST_AMT, ROUND(A.QTY * A.C_COST_AMT, 0) C_AMT "
    "  FROM OA010DT A JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE "
    " WHERE A.PURC_NO = :PURC_NO ORDER BY A.PURC_SEQ").arg(sql::UnitName(QStringLiteral("B.GUMAE_UNIT")));

// With an empty name the title is the bare letter, e.g. "B 업체"; with a name N it becomes "A : N".
QString companyTitle(const char *letter, const QString &name)
{
    return name.isEmpty() ? QStringLiteral("%1 업체").arg(QLatin1String(letter)) : QStringLiteral("%1 : %2").arg(QLatin1String(letter), name);
}

// The group ranges 5–6, 7–8 and 9–10 are the zero-based positions of each company's 단가 and 금액
// columns in the column list above. The last list names the three amount fields.
TableSpec lines(const QHash<QString, QString> &header, ResolutionPrintout::Kind kind)
{
    using Kind = TableColumn::Kind;
    // A field the header query did not return gives an empty string, so companyTitle falls back to
    // the letter alone.
    const auto name = [&](const char *field) { return header.value(QString::fromLatin1(field)); };
    TableSpec s{kind == ResolutionPrintout::Purchase ? QStringLiteral("OAP030") : QStringLiteral("OAP040"),
                kind == ResolutionPrintout::Purchase ? QStringLiteral("구 매 결 의 서") : QStringLiteral("공사 및 수선 결의서"),
                QPageLayout::Landscape,
                {{"", "No", 28, Kind::LineNumber},
                 {"ITEM_NAME", "품        명", 170, Kind::Wrapped},
                 {"ITEM_STANDARD1", "규        격", 120, Kind::Wrapped},
                 {"GUMAE_UNIT_NM", "단위", 40, Kind::Centred},
                 {"QTY", "수량", 55, Kind::Number, "#,##0.0"},
                 {"A_COST_AMT", "단  가", 70, Kind::Number, "#,##0"},
                 {"A_AMT", "금  액", 80, Kind::Number, "#,##0"},
                 {"B_COST_AMT", "단  가", 70, Kind::Number, "#,##0"},
                 {"B_AMT", "금  액", 80, Kind::Number, "#,##0"},
                 {"C_COST_AMT", "단  가", 70, Kind::Number, "#,##0"},
                 {"C_AMT", "금  액", 80, Kind::Number, "#,##0"},
                 {"REMARK", "비  고", 110, Kind::Wrapped}},
                {{companyTitle("A", name("A_ESTI_NAME")), 5, 6},
                 {companyTitle("B", name("B_ESTI_NAME")), 7, 8},
                 {companyTitle("C", name("C_ESTI_NAME")), 9, 10}},
                {QStringLiteral("A_AMT"), QStringLiteral("B_AMT"), QStringLiteral("C_AMT")}};
    s.look.headingHeight = 40;
    return s;
}

// Only the first row is read. An unknown request gives an empty map, so every header cell prints
// empty and each company is titled by its letter alone. Values are trimmed as they are stored.
QHash<QString, QString> readRequest(db::Connection &conn, const QString &purcNo)
{
    db::Query q(conn, QString::fromLatin1(kHeader));
    q.bind(QStringLiteral("PURC_NO"), purcNo.trimmed()).exec();
    QHash<QString, QString> values;
    if (q.next()) {
        for (const QString &column : q.columns())
            values.insert(column, q.text(column).trimmed());
    }
    return values;
}

} // namespace

// Delegating lets readRequest run before the base class is constructed, since the base needs the
// spec built from the header.
ResolutionPrintout::ResolutionPrintout(db::Connection &conn, const QString &purcNo, Kind kind)
    : ResolutionPrintout(readRequest(conn, purcNo), conn, purcNo, kind)
{
}

// The base is initialised before the members, so lines() still sees the intact head; it is moved
// into m_head only afterwards.
ResolutionPrintout::ResolutionPrintout(QHash<QString, QString> head, db::Connection &conn, const QString &purcNo, Kind kind)
    : TablePrintout(lines(head, kind)), m_head(std::move(head))
{
    qrlCondition->setVisible(false);
    buildHeader(kind);
    buildTerms();
    qryQuery = kLines;
    // Bound to the same trimmed number readRequest used, so the lines and the header belong to one
    // request.
    openQuery(conn, {{QStringLiteral("PURC_NO"), purcNo.trimmed()}});
}

QString ResolutionPrintout::head(const char *field) const { return m_head.value(QString::fromLatin1(field)); }

// Lays out the request number at the top left, the signature block at the right edge, four caption
// rows across the left half and the unit note at the bottom right of a 190-high band.
void ResolutionPrintout::buildHeader(Kind kind)
{
    const double w = bandWidth();
    qrbHeader->setHeight(190);
    Band &b = *qrbHeader;
    const QFont bold = reportPixelFont(QStringLiteral("굴림"), 13, true);
    b.label(QStringLiteral("qrlNo"), QRectF(0, 0, 36, 18), QStringLiteral("No. ")).font(bold);
    // The lambda captures this and reads m_head at print time, not when the band is built.
    b.expression(QStringLiteral("qrlPURC_NO"), QRectF(36, 0, 160, 18), [this](const Row &) { return head("PURC_NO"); }).font(bold);

    // The purchasing office's signatures.
    const double bw = 64, bx = w - 4 * bw - 22;
    // Example: with w = 1000, bx = 1000 − 256 − 22 = 722. The title strip runs from 722 to 744,
    // and the four 64-wide boxes run from 744 to exactly 1000.
    b.label(QStringLiteral("qrlSignTitle"), QRectF(bx, 40, 22, 74), QStringLiteral("결\n\n재")).wrap().align(Qt::AlignCenter).frame(FrameBox);
    const QString boxes[] = {QStringLiteral("담  당"), QStringLiteral("팀  장"), QStringLiteral("본부장"), QStringLiteral("이  사")};
    for (int i = 0; i < 4; ++i) {
        b.label(QStringLiteral("qrlSign%1").arg(i), QRectF(bx + 22 + i * bw, 40, bw, 20), boxes[i]).align(Qt::AlignCenter).frame(FrameBox);
        // Each blank signing area spans y 60 to 114, ending level with the 74-high title strip
        // that starts at 40.
        b.shape(QStringLiteral("qrsSign%1").arg(i), QRectF(bx + 22 + i * bw, 60, bw, 54));
    }

    struct Pair { const char *caption; const char *field; };
    // Only the fourth caption depends on the kind; its value is REMARK either way.
    const Pair rows[] = {{"의뢰일자", "PURC_DATE"}, {"의뢰부서", "DEPT_CODE_NM"}, {"의뢰창고", "STRG_CODE_NM"},
                         {kind == Purchase ? "내    역" : "공 사 명", "REMARK"}};
    for (int i = 0; i < 4; ++i) {
        // The rows start at y 40, 62, 84 and 106, so the last ends at 128, well above the unit
        // note at 170.
        const double y = 40 + i * 22;
        const Pair p = rows[i];
        b.label(QStringLiteral("qrlCap%1").arg(i), QRectF(0, y, 80, 22), QString::fromUtf8(p.caption))
            .align(Qt::AlignCenter).frame(FrameBox).fill(QColor(245, 245, 245));
        // The Pair is copied into the lambda, and its field points at a string literal, so it
        // stays valid at print time. The object name becomes e.g. "qrlREMARK".
        b.expression(QStringLiteral("qrl") + QLatin1String(p.field), QRectF(80, y, w / 2 - 80, 22),
                     [this, p](const Row &) { return head(p.field); }).frame(FrameBox).align(Qt::AlignLeft | Qt::AlignVCenter);
    }
    b.label(QStringLiteral("qrlUnit"), QRectF(w - 120, 170, 120, 16), QStringLiteral("(단위:원)")).align(Qt::AlignRight | Qt::AlignVCenter);
}

// Under the lines: the delivery date and terms the resolution settled.
void ResolutionPrintout::buildTerms()
{
    const double w = bandWidth();
    Band &s = report.summary();
    // Starting at the summary's current height puts the terms below whatever the summary already
    // holds.
    const int top = s.height();
    struct Pair { const char *caption; const char *field; };
    const Pair terms[] = {{"납품기일", "DELI_DATE"}, {"인도조건", "DELI_CONDITION"}, {"대금결제조건", "PAY_CONDITION"}};
    for (int i = 0; i < 3; ++i) {
        const double y = top + 10 + i * 22;
        const Pair p = terms[i];
        s.label(QStringLiteral("qrlTermCap%1").arg(i), QRectF(0, y, 100, 22), QString::fromUtf8(p.caption))
            .align(Qt::AlignCenter).frame(FrameBox).fill(QColor(245, 245, 245));
        s.expression(QStringLiteral("qrl") + QLatin1String(p.field), QRectF(100, y, w - 100, 22),
                     [this, p](const Row &) { return head(p.field); }).frame(FrameBox).align(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Grows the band to fit the three rows plus margins. For example, top = 20 gives 20 + 10 + 66
    // + 4 = 100.
    s.setHeight(top + 10 + 3 * 22 + 4);
}

namespace reports {

Document buildActs(db::Connection &conn, const QStringList &parameters)
{
    return ResolutionPrintout(conn, parameters.value(0), ResolutionPrintout::Purchase).prepare();
}

Document buildContActs(db::Connection &conn, const QStringList &parameters)
{
    return ResolutionPrintout(conn, parameters.value(0), ResolutionPrintout::WorksAndRepairs).prepare();
}

} // namespace reports
