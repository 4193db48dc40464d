/*
 * Prints one inspection in three parts. A header of label pairs shows the inspection and its
 * facility, a line per sheet item shows the found-wrong flag and the two readings, and text blocks
 * in the summary band show the findings and remarks. open fills every label from the header row,
 * passing the sheet label through SheetName. It then opens the lines query with the same key.
 */
#include "modules/facilities/OGP040.h"

#include "framework/ErrorDisplay.h"
#include "modules/facilities/FacilityCommon.h"
#include "session/Database.h"

using namespace facilities;

#include "modules/facilities/InspectionSheetWrite.h"

namespace {

QString Header()
{
    // The part name expression built on B.FACI_PART replaces %1 and comes back as FACI_PART_NAME.
    return QStringLiteral("SELECT B.FACI_NAME, %1 FACI_PART_NAME, A.REPA_DATE, A.INSP_NAME, A.REPA_EMP_NO, A.JOB_STORY, "
                          "       A.MAKE_SUBJ "
                          "  FROM OG040MS A JOIN OG010MS B ON B.FACI_CODE = A.FACI_CODE "
                          " WHERE A.REPA_DATE = :REPA_DATE AND A.FACI_CODE = :FACI_CODE AND A.REPA_NUM = :REPA_NUM")
        .arg(PartName(QStringLiteral("B.FACI_PART")));
}

QString Lines()
{
    // A flag of '1' prints as V, and any other value prints blank.
    return QStringLiteral("SELECT REPA_SEQ, SUBJ_NAME, CASE WHEN ITEM_VE = '1' THEN 'V' ELSE '' END ITEM_VE, ITEM_VE1, "
                          "       ITEM_VE3 "
                          "  FROM OG040DT WHERE REPA_DATE = :REPA_DATE AND FACI_CODE = :FACI_CODE AND REPA_NUM = :REPA_NUM "
                          " ORDER BY REPA_SEQ");
}

TableSpec Spec()
{
    using Kind = TableColumn::Kind;
    // The remark column has no field and always prints empty; the report has no sum row.
    TableSpec s{QStringLiteral("OGP040"), QStringLiteral("장비별 일일 점검 일지"), QPageLayout::Portrait,
                {{"REPA_SEQ", "순번", 5, Kind::Centred},
                 {"SUBJ_NAME", "점 검 항 목", 34, Kind::Wrapped},
                 {"ITEM_VE", "이상유무", 8, Kind::Centred},
                 {"ITEM_VE1", "사용량", 10, Kind::Number, "#,##0"},
                 {"ITEM_VE3", "누계사용량", 11, Kind::Number, "#,##0"},
                 {"", "비  고", 14, Kind::Text, {}, [](const reports::Row &) { return QString(); }}}};
    s.sumRow = false;
    return s;
}

const QVector<HeaderPair> kHeader = {
    {QStringLiteral("점검파트"), QStringLiteral("qrlFACI_PART_NAME")}, {QStringLiteral("점검일자"), QStringLiteral("qrlREPA_DATE")},
    {QStringLiteral("점검사항"), QStringLiteral("qrlINSP_NAME")},      {QStringLiteral("시설물명"), QStringLiteral("qrlFACI_NAME")},
    {QStringLiteral("점 검 자"), QStringLiteral("qrlREPA_EMP_NO")},
};

const QVector<HeaderPair> kBlocks = {{QStringLiteral("점검내용"), QStringLiteral("qrlJOB_STORY")},
                                     {QStringLiteral("특기사항"), QStringLiteral("qrlMAKE_SUBJ")}};

} // namespace

TfrmOGP040::TfrmOGP040() : TablePrintout(Spec())
{
    qrlCondition->setVisible(false);
    qrbHeader->setHeight(int(PlaceHeaderPairs(*qrbHeader, 56, kHeader)));
    reports::Band &end = report.summary(8);
    // The text blocks start at 8 in the summary, and the band is fixed at 70 high.
    PlaceTextBlocks(end, 8, kBlocks);
    end.setHeight(70);
}

bool TfrmOGP040::open(db::Connection &conn, const Params &key)
{
    const int found = OpenRecords(cdsHeader, conn, Header(), key);
    const auto head = [this](const QString &field) {
        return cdsHeader.isEmpty() ? QString() : cdsHeader.value(0, field).toString().trimmed();
    };
    // Element names are "qrl" plus the column name, so mid(3) gives the column; a missing header
    // row leaves every label empty.
    for (const QVector<HeaderPair> *pairs : {&kHeader, &kBlocks})
        for (const HeaderPair &pair : *pairs)
            report.element(pair.name).setText(head(pair.name.mid(3)));
    // The stored INSP_NAME is the sheet entry text from the inspection screen, so the label is
    // overwritten with SheetName of that text.
    report.element(QStringLiteral("qrlINSP_NAME")).setText(facilities::SheetName(head(QStringLiteral("INSP_NAME"))));
    qryQuery = Lines();
    openQuery(conn, key);
    // Returns true only when the header row exists; the lines are opened either way.
    return found > 0;
}

bool TfrmOGP040::Execute(const QStringList &key, bool toPreview, QWidget *parent)
{
    bool done = false;
    RunUserAction([&] {
        open(dbsDB(), {{QStringLiteral("REPA_DATE"), key.value(0)}, {QStringLiteral("FACI_CODE"), key.value(1)},
                       {QStringLiteral("REPA_NUM"), key.value(2)}});
        done = printOrPreview(toPreview, parent);
    });
    return done;
}
