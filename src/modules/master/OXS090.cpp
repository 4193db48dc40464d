/*
 * Searches the document change history. Spec describes the screen to the list framework: the
 * search fields, the event query filtered by kWhere, a grid of the fields the current event
 * changed, and Excel export. The constructor hands Spec over, keeps the record sets and grids the
 * framework made, and adds an employee lookup. searchParams supplies the exclusive end of the
 * period that kWhere compares against.
 */
#include "modules/master/OXS090.h"

#include "framework/DocumentHistory.h"
#include "framework/Lookups.h"
#include "framework/SharedSql.h"
#include "framework/ZZH020.h"

#include <QDate>

namespace {

// A period of whole days: from the first day's start to the start of the
// day after the last (the events keep their time of day).
const QString kWhere = QStringLiteral(
    "H.U_DATE >= :HIST_DATE_S AND H.U_DATE < :HIST_DATE_NEXT "
    "AND COALESCE(H.U_EMP_NO,'') LIKE COALESCE(:U_EMP_NO,'') || '%' "
    "AND COALESCE(H.PROGRAM_ID,'') LIKE COALESCE(:PROGRAM_ID,'') || '%' "
    "AND (COALESCE(H.DOC_NO,'') LIKE COALESCE(:DOC_NO,'') || '%' OR H.HIST_KEY LIKE COALESCE(:DOC_NO,'') || '%')");

ListScreenSpec Spec()
{
    using Field = ListSearchField;
    ListScreenSpec s;
    s.caption = QStringLiteral("문서 변경 이력 조회");
    // The end date field binds no parameter of its own, because searchParams derives
    // HIST_DATE_NEXT from it. The document number filter also matches the history key, so an event
    // is found by either one.
    s.search = {
        {QStringLiteral("변경기간"), QStringLiteral("medHIST_DATE_S"), QStringLiteral("HIST_DATE_S"), Field::Date},
        {QStringLiteral("~"), QStringLiteral("medHIST_DATE_E"), QString(), Field::Date},
        {QStringLiteral("사    번"), QStringLiteral("edtU_EMP_NO_S"), QStringLiteral("U_EMP_NO"), Field::Code, 8, 70},
        {QString(), QStringLiteral("edtU_EMP_NO_NM_S"), QString(), Field::Text, 0, 80, true},
        {QStringLiteral("프로그램"), QStringLiteral("edtPROGRAM_ID_S"), QStringLiteral("PROGRAM_ID"), Field::Code, 20, 70},
        {QStringLiteral("문서번호"), QStringLiteral("edtDOC_NO_S"), QStringLiteral("DOC_NO"), Field::Code, 20, 120},
    };
    // Events come in time order, and ties keep kind, key and sequence order.
    s.masterSql = history::EventsSql(kWhere, QStringLiteral("H.U_DATE, H.HIST_KIND, H.HIST_KEY, H.HIST_SEQ"));
    s.master = {QStringLiteral("rgdHISTORY"), history::EventColumns(true), {}, 0, {{QStringLiteral("갯수"), 3}}};
    s.detailSql = history::EventFieldsSql();
    s.detail = {QStringLiteral("rgdHISTORY_FIELD"), history::FieldColumns(), {}, 0, {{QStringLiteral("갯수"), 1}}};
    s.excel = true;
    s.excelSubtitle = QStringLiteral("변경 이력");
    return s;
}

} // namespace

TfrmOXS090::TfrmOXS090(QWidget *parent)
    : ListScreen(QStringLiteral("OXS090"), Spec(), parent), cdsHISTORY(masterRecords()), cdsHISTORY_FIELD(detailRecords()),
      rgdHISTORY(masterGrid()), rgdHISTORY_FIELD(detailGrid())
{
    setObjectName(QStringLiteral("frmOXS090"));
    InstallLookups({lookup::Employee(QStringLiteral("pbtnU_EMP_NO_S"),
                                     {QStringLiteral("edtU_EMP_NO_S"), QStringLiteral("edtU_EMP_NO_NM_S")})});
}

Params TfrmOXS090::searchParams() const
{
    Params params = ListScreen::searchParams();
    // An empty or unreadable end date gives an empty HIST_DATE_NEXT. Otherwise addDays rolls over
    // months and years, so a month's last day gives the next month's first, and events late on the
    // last day stay in range.
    const QDate last = QDate::fromString(searchText(QStringLiteral("medHIST_DATE_E")), Qt::ISODate);
    params.append({QStringLiteral("HIST_DATE_NEXT"), last.isValid() ? last.addDays(1).toString(Qt::ISODate) : QString()});
    return params;
}

#include "moc_OXS090.cpp"
