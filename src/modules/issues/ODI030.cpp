/*
 * Sets up the transfer issue-out entry screen (이동불출 의뢰 등록) through TransferEntry, with kind
 * issues::kTransferIssueOut. The source is the issue-out warehouse (불출창고) and the target is the
 * issuing warehouse (출고창고). The spec supplies its labels, the messages for a missing or repeated
 * warehouse and for empty lines, and the printout's title.
 */
#include "modules/issues/ODI030.h"

#include "modules/issues/TransferWrite.h"

namespace {

// Here the warehouse codes are hidden and only their names are shown. DELI_NO is visible (출고번호),
// so each issue-out row also shows the number of the issue made for it. The kind and state codes
// are kept at width 0 beside their names.
TransferSpec Spec()
{
    using widgets::col::Center;
    // This spec has the same fields as the transfer screen's. Only the wording and the kind
    // differ.
    return {
        .programId = QStringLiteral("ODI030"),
        .caption = QStringLiteral("이동불출 의뢰 등록"),
        .kind = issues::kTransferIssueOut,
        .periodLabel = QStringLiteral("불출기간"),
        .dateLabel = QStringLiteral("불출일자"),
        .sourceLabel = QStringLiteral("불출창고"),
        .targetLabel = QStringLiteral("출고창고"),
        .numberLabel = QStringLiteral("불출번호"),
        .linesCaption = QStringLiteral("[ 불출 품목 ]"),
        .columns = {
            // field                title            width  format        options
            {"MOVE_DATE",          "불출일자",         80,  "yyyy-mm-dd"},
            {"MOVE_NO",            "불출번호",        100},
            {"FROM_STRG_CODE",     "",                  0},
            {"FROM_STRG_CODE_NM",  "불출창고명",      110},
            {"DELI_NO",            "출고번호",        100},
            {"TO_STRG_CODE",       "",                  0},
            {"TO_STRG_CODE_NM",    "출고창고명",      110},
            {"MOVE_NUM",           "",                  0},
            {"MOVE_GUBUN",         "",                  0},
            {"MOVE_GUBUN_NM",      "출고구분",         70,  {},           Center},
            {"DELI_NUM",           "",                  0},
            {"APPR_GUBUN",         "",                  0},
            {"APPR_GUBUN_NM",      "확정구분",         70,  {},           Center},
            {"APPR_DATE",          "확정일자",         80,  "yyyy-mm-dd"},
            {"APPR_EMP_NO",        "",                  0},
        },
        .sourceRequired = QStringLiteral("불출창고는 반드시 입력하세요"),
        .targetRequired = QStringLiteral("출고창고는 반드시 입력하세요"),
        .sameWarehouses = QStringLiteral("불출창고와 출고창고가 같습니다."),
        .linesRequired = QStringLiteral("불출 품목을 입력하세요"),
        .printTitle = QStringLiteral("이동불출의뢰서"),
    };
}

} // namespace

TfrmODI030::TfrmODI030(QWidget *parent) : TransferEntry(Spec(), parent) {}

#include "moc_ODI030.cpp"
