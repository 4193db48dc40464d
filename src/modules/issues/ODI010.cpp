/*
 * Sets up the issue entry screen (출고 의뢰 등록) by handing one fixed IssueEntrySpec to the shared
 * IssueEntry base. The spec carries the program id, caption, list columns and flags, and the base
 * works from these.
 */
#include "modules/issues/ODI010.h"

namespace {

// Each code column (DELI_NUM, DELI_GUBUN, APPR_GUBUN, APPR_EMP_NO) gets width 0 and sits beside
// the named column that is shown in its place.
IssueEntrySpec Spec()
{
    using widgets::col::Center;
    // The kindFilter "1 = 1" is true for every row, so this spec adds no restriction by issue
    // kind.
    return {
        .programId = QStringLiteral("ODI010"),
        .caption = QStringLiteral("출고 의뢰 등록"),
        .kindFilter = QStringLiteral("1 = 1"),
        .columns = {
            // field            title           width  format        options
            {"DELI_DATE",      "출고일자",        80,  "yyyy-mm-dd"},
            {"STRG_CODE",      "창고코드",        60},
            {"STRG_CODE_NM",   "창 고 명",       120},
            {"DELI_NUM",       "출고넘버",         0},
            {"DELI_NO",        "출고번호",       100},
            {"DELI_GUBUN",     "출고구분CD",       0},
            {"DELI_GUBUN_NM",  "출고구분",        70,  {},           Center},
            {"APPR_GUBUN",     "확정구분코드",     0},
            {"APPR_GUBUN_NM",  "확정구분",        70,  {},           Center},
            {"APPR_DATE",      "확정일자",        80,  "yyyy-mm-dd"},
            {"APPR_EMP_NO",    "",                 0},
        },
        .confirmed = true,
        .kinds = {},
        .dateRequired = QStringLiteral("이동일자는 반드시 입력하세요"),
        .loadsCounts = true,
        .prints = true,
    };
}

} // namespace

TfrmODI010::TfrmODI010(QWidget *parent) : IssueEntry(Spec(), parent) {}

#include "moc_ODI010.cpp"
