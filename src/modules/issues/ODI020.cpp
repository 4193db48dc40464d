/*
 * Sets up the transfer entry screen (이동출고 의뢰 등록) by giving TransferEntry a spec of kind
 * issues::kTransfer. Stock moves from the "From" warehouse to the "To" warehouse. The spec
 * supplies the labels, the list columns, the messages shown when either warehouse is missing, when
 * the two are the same, or when no lines were entered, and the printout's title.
 */
#include "modules/issues/ODI020.h"

#include "modules/issues/TransferWrite.h"

namespace {

// DELI_NO, DELI_NUM and APPR_EMP_NO have no title and width 0. Their values stay in the list row
// without taking any room.
TransferSpec Spec()
{
    using widgets::col::Center;
    // Unlike the issue-out screen, this spec keeps the transfer's own number (MOVE_NO) visible and
    // leaves the issue number (DELI_NO) hidden.
    return {
        .programId = QStringLiteral("ODI020"),
        .caption = QStringLiteral("이동출고 의뢰 등록"),
        .kind = issues::kTransfer,
        .periodLabel = QStringLiteral("이동기간"),
        .dateLabel = QStringLiteral("출고일자"),
        .sourceLabel = QStringLiteral("From 창고"),
        .targetLabel = QStringLiteral("To 창고"),
        .numberLabel = QStringLiteral("이동번호"),
        .linesCaption = QStringLiteral("[ 이동 품목 ]"),
        .columns = {
            // field                title            width  format        options
            {"MOVE_DATE",          "출고일자",         80,  "yyyy-mm-dd"},
            {"MOVE_NO",            "이동번호",        100},
            {"FROM_STRG_CODE",     "From창고",         60},
            {"FROM_STRG_CODE_NM",  "From 창고명",     110},
            {"TO_STRG_CODE",       "To창고",           60},
            {"TO_STRG_CODE_NM",    "To 창고명",       110},
            {"MOVE_NUM",           "이동넘버",          0},
            {"MOVE_GUBUN",         "출고구분CD",        0},
            {"MOVE_GUBUN_NM",      "출고구분",         70,  {},           Center},
            {"APPR_GUBUN",         "확정구분코드",      0},
            {"APPR_GUBUN_NM",      "확정구분",         70,  {},           Center},
            {"APPR_DATE",          "확정일자",         80,  "yyyy-mm-dd"},
            {"DELI_NO",            "",                  0},
            {"DELI_NUM",           "",                  0},
            {"APPR_EMP_NO",        "",                  0},
        },
        .sourceRequired = QStringLiteral("출고창고는 반드시 입력하세요"),
        .targetRequired = QStringLiteral("입고창고는 반드시 입력하세요"),
        .sameWarehouses = QStringLiteral("출고창고와 입고창고가 같습니다."),
        .linesRequired = QStringLiteral("이동 품목을 입력하세요"),
        .printTitle = QStringLiteral("이동출고의뢰서"),
    };
}

} // namespace

TfrmODI020::TfrmODI020(QWidget *parent) : TransferEntry(Spec(), parent) {}

#include "moc_ODI020.cpp"
