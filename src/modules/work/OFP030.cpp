/*
 * Prints work records as a landscape table, one row each, and lists the materials each record used
 * beneath its row, in the right half of the band. Spec fixes the columns, look and the two
 * condition labels. The constructor sets the query to Statement and then adds the materials
 * sub-detail. For every master row, that sub-detail reopens m_materials with the row's WORK_DATE,
 * DEPT_CODE and WORK_NUM, so the band always shows the lines of the record just printed. setHeader
 * fills the two condition labels in the order they are declared.
 */
#include "modules/work/OFP030.h"

#include "framework/SharedSql.h"
#include "session/Database.h"

using namespace reports;

namespace {

TableSpec Spec()
{
    using Kind = TableColumn::Kind;
    // The widths add to 100: 8+9+11+8+36+9+7+12. The last column has no field, and its function
    // returns an empty string for every row, so it prints as a blank column to write in.
    TableSpec s{QStringLiteral("OFP030"), QStringLiteral("작업 처리 현황"), QPageLayout::Landscape,
                {{"WORK_DATE", "처리일자", 8, Kind::Centred},
                 {"DEPT_CODE_NM_A", "의뢰부서", 9, Kind::Wrapped},
                 {"JOB_NO", "작업의뢰번호", 11, Kind::Centred},
                 {"JOB_DATE", "의뢰일자", 8, Kind::Centred},
                 {"WORK_STORY", "처 리 내 용", 36, Kind::Wrapped},
                 {"DEPT_CODE_NM", "처리부서", 9, Kind::Wrapped},
                 {"WORK_EMP_NO_NM", "작업자명", 7, Kind::Centred},
                 {"", "비      고", 12, Kind::Text, {}, [](const Row &) { return QString(); }}}};
    s.sumRow = false;
    s.look.ruled = false;
    s.look.shaded = true;
    s.look.shadeFirst = true;
    s.look.headingBar = true;
    s.look.inset = 2;
    // setConditions fills these two labels in this order, so setHeader passes the period first and
    // the department second.
    s.conditions = {{QStringLiteral("qrlWORK_DATE"), QStringLiteral("◆처리기간 : ")},
                    {QStringLiteral("qrlDEPT_CODE"), QStringLiteral("◆처리부서 : ")}};
    return s;
}

// The materials of one record, in their order.
QString Materials()
{
    // The LEFT JOIN keeps a material line whose item code has no row in OX010MS; its name and
    // standard print empty. The three parameters are the master row's key, and WORK_SEQ keeps the
    // lines in the order they were saved.
    return QStringLiteral(
        "SELECT A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, A.QTY, %1 SOOBUL_UNIT_NM "
        "  FROM OF020DT A LEFT JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE "
        " WHERE A.WORK_DATE = :WORK_DATE AND A.DEPT_CODE = :DEPT_CODE AND A.WORK_NUM = :WORK_NUM "
        " ORDER BY A.WORK_SEQ")
        .arg(sql::UnitName(QStringLiteral("B.SOOBUL_UNIT")));
}

struct MaterialColumn {
    const char *field;
    const char *title;
    double width;
    Qt::Alignment align;
};

// These widths are relative and add to 84. buildMaterials scales each one to a share of half the
// band width: with a band 1000 wide, ITEM_NAME gets 30 / 84 × 500 ≈ 178.6.
const MaterialColumn kMaterialColumns[] = {
    {"ITEM_CODE", "품목코드", 12, Qt::AlignCenter},
    {"ITEM_NAME", "품 목 명", 30, Qt::AlignLeft | Qt::AlignVCenter},
    {"ITEM_STANDARD1", "규    격", 24, Qt::AlignLeft | Qt::AlignVCenter},
    {"QTY", "수량", 10, Qt::AlignRight | Qt::AlignVCenter},
    {"SOOBUL_UNIT_NM", "단위", 8, Qt::AlignCenter},
};

} // namespace

TfrmOFP030::TfrmOFP030() : TablePrintout(Spec())
{
    qrlCondition->setVisible(false);
    qryQuery = Statement();
    buildMaterials();
}

QString TfrmOFP030::Statement()
{
    return QStringLiteral(
        "SELECT B.JOB_DATE, B.DEPT_CODE DEPT_CODE_A, "
        "       (SELECT MAX(N.AFF_DEPT_NAME) FROM QA160MS N WHERE N.AFF_DEPT_CODE = B.DEPT_CODE) DEPT_CODE_NM_A, "
        "       A.WORK_DATE, A.DEPT_CODE, "
        "       (SELECT MAX(N.AFF_DEPT_NAME) FROM QA160MS N WHERE N.AFF_DEPT_CODE = A.DEPT_CODE) DEPT_CODE_NM, "
        "       A.WORK_NUM, A.JOB_NO, A.WORK_STORY, A.WORK_EMP_NO, "
        "       (SELECT MAX(N.EMP_K_NAME) FROM QA010MS N WHERE N.EMP_NO = A.WORK_EMP_NO) WORK_EMP_NO_NM "
        "  FROM OF020MS A LEFT JOIN OF010MS B ON B.JOB_NO = A.JOB_NO "
        " WHERE A.WORK_DATE BETWEEN :WORK_DATE_S AND :WORK_DATE_E "
        "   AND A.DEPT_CODE LIKE COALESCE(:DEPT_CODE,'') || '%' "
        " ORDER BY A.WORK_DATE, A.DEPT_CODE, A.WORK_NUM");
}

// The two texts are given in the order of Spec's conditions: the period, then the department.
void TfrmOFP030::setHeader(const QString &period, const QString &department) { setConditions({period, department}); }

void TfrmOFP030::buildMaterials()
{
    // The lambda runs once per master row and reopens m_materials for that row's key. The band
    // reads its fields from the same m_materials, which is passed as the last argument.
    SubDetail &sub = report.subDetail(18, [this](const Row &master) {
        return OpenRecords(m_materials, dbsDB(), Materials(),
                           {{QStringLiteral("WORK_DATE"), master.value(QStringLiteral("WORK_DATE")).toString()},
                            {QStringLiteral("DEPT_CODE"), master.value(QStringLiteral("DEPT_CODE")).toString()},
                            {QStringLiteral("WORK_NUM"), master.text(QStringLiteral("WORK_NUM"))}});
    }, &m_materials);
    sub.setPrintIfEmpty(true);
    // The material columns start at half the band width and share that half between them, so
    // together they fill the right half exactly.
    const double half = bandWidth() / 2;
    double total = 0;
    for (const MaterialColumn &c : kMaterialColumns)
        total += c.width;
    const QFont font = reportPixelFont(QStringLiteral("굴림"), 12);
    const QFont bold = reportPixelFont(QStringLiteral("굴림"), 12, true);
    Band &heading = sub.header(18);
    Band &line = sub.band();
    double x = half;
    for (const MaterialColumn &c : kMaterialColumns) {
        const double w = c.width / total * half;
        const QString field = QString::fromLatin1(c.field);
        heading.label(QStringLiteral("qrlMat") + field, QRectF(x, 0, w, 18), QString::fromUtf8(c.title))
            .font(bold).align(Qt::AlignCenter).frame(FrameBottom);
        // The data text is inset 2 on each side (x + 2, width w − 4), while the heading label
        // spans the whole w.
        Element &e = line.text(QStringLiteral("qrdMat") + field, QRectF(x + 2, 0, w - 4, 18), field).font(font).align(c.align);
        // Only the quantity gets thousands grouping, and it shrinks to fit its cell instead of
        // being cut.
        if (field == QLatin1String("QTY"))
            e.format(QStringLiteral("#,##0")).shrink();
        x += w;
    }
    // The rule sits in the middle of the 6-high footer and spans the right half, from half to
    // bandWidth(). It closes each record's material list.
    sub.footer(6).line(QStringLiteral("qrsMatRule"), QLineF(half, 3, bandWidth(), 3)).pen(QPen(Qt::black, 1));
}
