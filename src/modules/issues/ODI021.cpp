/*
 * Builds the transfer confirmation screen (이동출고확정). TransferConfirmation receives the caption, the
 * code "1", the panel title, the warehouse and number labels, and the grid columns. ODI031 passes
 * "2" in the same argument position for transfer issue-outs.
 */
#include "modules/issues/ODI021.h"

#include "modules/issues/TransferConfirmation.h"

namespace {

QVector<widgets::GridColumn> columns()
{
    using namespace widgets::col;
    // The field name and format are read as Latin-1. The title is read as UTF-8 because it holds
    // Hangul. Format defaults to empty and options to none.
    const auto c = [](const char *field, const char *title, int width, const char *format = "", Options options = {}) {
        return widgets::GridColumn{QLatin1String(field), QString::fromUtf8(title), width, QString::fromLatin1(format), options};
    };
    // The SEL tick column is the selection. Code columns are given width 0 beside their shown
    // names.
    return {c("SEL", "선택", 36, "", Tick | Center), c("MOVE_DATE", "의뢰일자", 80, "yyyy-mm-dd", Sortable),
            c("FROM_STRG_CODE", "FROM창고코드", 60), c("FROM_STRG_CODE_NM", "FROM창고", 110, "", Sortable),
            c("TO_STRG_CODE", "TO창고코드", 60), c("TO_STRG_CODE_NM", "TO창고", 110), c("MOVE_NUM", "출고넘버", 0),
            c("MOVE_NO", "출고번호", 100), c("APPR_GUBUN", "확정구분CD", 0), c("APPR_GUBUN_NM", "확정구분", 70, "", Center),
            c("APPR_DATE", "확정일자", 80, "yyyy-mm-dd", Sortable), c("APPR_EMP_NO", "확정사번", 0),
            c("APPR_EMP_NO_NM", "확정사원", 80), c("DELI_NO", "", 0)};
}

} // namespace

TfrmODI021::TfrmODI021(QWidget *parent)
    : StockConfirmationScreen(QStringLiteral("ODI021"),
                              TransferConfirmation(QStringLiteral("이동출고확정"), QStringLiteral("1"), QStringLiteral("[ 이동확정 ]"),
                                                   QStringLiteral("From창고"), QStringLiteral("출고번호"), columns()),
                              parent)
{
}

#include "moc_ODI021.cpp"
