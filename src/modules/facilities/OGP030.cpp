/*
 * Prints one maintenance job in three parts. A header band of label pairs shows the job and its
 * facility, a table lists the materials used with their amounts summed, and text blocks in the
 * summary band show the work done and the remarks. open reads the header row and sets each label
 * from the column its element name holds after the "qrl" prefix. It then sets the lines query and
 * opens it with the same key; Execute wraps both steps in RunUserAction.
 */
#include "modules/facilities/OGP030.h"

#include "framework/ErrorDisplay.h"
#include "framework/SharedSql.h"
#include "modules/facilities/FacilityCommon.h"
#include "session/Database.h"
#include "widgets/Format.h"

using namespace facilities;

namespace {

// %1 becomes the part name expression on B.FACI_PART, which is read back as FACI_PART_NAME.
QString Header()
{
    return QStringLiteral("SELECT B.FACI_NAME, B.MODEL_NAME, B.FACI_SIZE, %1 FACI_PART_NAME, A.REPA_DATE, A.REPA_EMP_NO, "
                          "       A.CUST_NAME, A.JOB_STORY, A.MAKE_SUBJ, A.REPA_AMT, A.PERS_AMT "
                          "  FROM OG030MS A JOIN OG010MS B ON B.FACI_CODE = A.FACI_CODE "
                          " WHERE A.REPA_DATE = :REPA_DATE AND A.FACI_CODE = :FACI_CODE AND A.REPA_NUM = :REPA_NUM")
        .arg(PartName(QStringLiteral("B.FACI_PART")));
}

QString Lines()
{
    // The left join keeps materials whose code has no OX010MS item; their name and standard print
    // blank.
    return QStringLiteral("SELECT A.REPA_SEQ, B.ITEM_NAME, B.ITEM_STANDARD1, A.QTY, A.AMT, A.BIGO "
                          "  FROM OG030DT A LEFT JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE "
                          " WHERE A.REPA_DATE = :REPA_DATE AND A.FACI_CODE = :FACI_CODE AND A.REPA_NUM = :REPA_NUM "
                          " ORDER BY A.REPA_SEQ");
}

TableSpec Spec()
{
    using Kind = TableColumn::Kind;
    TableSpec s{QStringLiteral("OGP030"), QStringLiteral("장비별 유지보수 현황"), QPageLayout::Portrait,
                {{"REPA_SEQ", "순번", 5, Kind::Centred},
                 {"ITEM_NAME", "품 목 명", 26, Kind::Wrapped},
                 {"ITEM_STANDARD1", "규    격", 18, Kind::Wrapped},
                 {"QTY", "수량", 8, Kind::Number, "#,##0"},
                 {"AMT", "금  액", 12, Kind::Number, "#,##0"},
                 {"BIGO", "비  고", 16, Kind::Wrapped}}};
    s.sums = {QStringLiteral("AMT")};
    return s;
}

// Each element name is "qrl" plus a column name. open cuts the first three characters to find the
// column, and a column ending in _AMT prints as money, so "qrlREPA_AMT" reads REPA_AMT formatted.
const QVector<HeaderPair> kHeader = {
    {QStringLiteral("시설파트"), QStringLiteral("qrlFACI_PART_NAME")}, {QStringLiteral("시설물명"), QStringLiteral("qrlFACI_NAME")},
    {QStringLiteral("보수일자"), QStringLiteral("qrlREPA_DATE")},      {QStringLiteral("모 델 명"), QStringLiteral("qrlMODEL_NAME")},
    {QStringLiteral("담 당 자"), QStringLiteral("qrlREPA_EMP_NO")},    {QStringLiteral("규    격"), QStringLiteral("qrlFACI_SIZE")},
    {QStringLiteral("보수업체"), QStringLiteral("qrlCUST_NAME")},      {QStringLiteral("보수금액"), QStringLiteral("qrlREPA_AMT")},
    {QStringLiteral("인 건 비"), QStringLiteral("qrlPERS_AMT")},
};

const QVector<HeaderPair> kBlocks = {{QStringLiteral("업무내용"), QStringLiteral("qrlJOB_STORY")},
                                     {QStringLiteral("특기사항"), QStringLiteral("qrlMAKE_SUBJ")}};

} // namespace

TfrmOGP030::TfrmOGP030() : TablePrintout(Spec())
{
    qrlCondition->setVisible(false);
    qrbHeader->setHeight(int(PlaceHeaderPairs(*qrbHeader, 56, kHeader)));
    reports::Band &end = report.summary();
    // The text blocks go 8 below the summary's current contents, and the band grows by 62 to hold
    // them. For example, a band 20 high gets its blocks at 28 and becomes 90 high.
    const int top = end.height() + 8;
    PlaceTextBlocks(end, top, kBlocks);
    end.setHeight(top + 62);
}

bool TfrmOGP030::open(db::Connection &conn, const Params &key)
{
    const int found = OpenRecords(cdsHeader, conn, Header(), key);
    const auto head = [this](const char *field) {
        // With no header row, every label is empty.
        return cdsHeader.isEmpty() ? QString() : cdsHeader.value(0, QLatin1String(field)).toString().trimmed();
    };
    // Money is grouped with no decimals, so 1234567 prints as 1,234,567; an empty value prints as
    // 0.
    const auto money = [&head](const char *field) { return widgets::formatNumber(head(field).toDouble(), QStringLiteral("#,##0")); };
    for (const HeaderPair &pair : kHeader) {
        const QByteArray field = pair.name.mid(3).toLatin1();
        const bool amount = field.endsWith("_AMT");
        report.element(pair.name).setText(amount ? money(field.constData()) : head(field.constData()));
    }
    for (const HeaderPair &block : kBlocks)
        report.element(block.name).setText(head(block.name.mid(3).toLatin1().constData()));
    qryQuery = Lines();
    openQuery(conn, key);
    // The lines are opened even when no job is found; only the return value reports it.
    return found > 0;
}

bool TfrmOGP030::Execute(const QStringList &key, bool toPreview, QWidget *parent)
{
    // done stays false unless the body reaches printOrPreview; the result of open is not used.
    bool done = false;
    RunUserAction([&] {
        open(dbsDB(), {{QStringLiteral("REPA_DATE"), key.value(0)}, {QStringLiteral("FACI_CODE"), key.value(1)},
                       {QStringLiteral("REPA_NUM"), key.value(2)}});
        done = printOrPreview(toPreview, parent);
    });
    return done;
}
