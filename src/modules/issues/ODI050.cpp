/*
 * Sets up the "기타 출고 등록" screen as a plain IssueEntry driven by one spec. It lists only issues of
 * kind '4' or '5' and offers disposal and loss as the two kinds. The issue date is required, and
 * the screen loads no counts and does not print.
 */
#include "modules/issues/ODI050.h"

#include "modules/issues/IssueWrite.h"

namespace {

IssueEntrySpec Spec()
{
    using widgets::col::Center;
    return {
        .programId = QStringLiteral("ODI050"),
        .caption = QStringLiteral("기타 출고 등록"),
        .kindFilter = QStringLiteral("A.DELI_GUBUN IN ('4','5')"),
        .columns = {
            // field            title           width  format        options
            {"DELI_DATE",      "출고일자",        80,  "yyyy-mm-dd"},
            {"DELI_NO",        "출고번호",       100},
            {"STRG_CODE",      "출고창고CD",       0},
            {"STRG_CODE_NM",   "출고창고명",     120},
            {"DELI_NUM",       "출고넘버",         0},
            {"DELI_GUBUN",     "출고구분CD",       0},
            {"DELI_GUBUN_NM",  "출고구분",        70,  {},           Center},
        },
        .confirmed = false,
        .kinds = {{issues::kDisposal, QStringLiteral("폐    기")}, {issues::kLoss, QStringLiteral("손 망 실")}},
        .dateRequired = QStringLiteral("출고일자는 반드시 입력하세요"),
        .loadsCounts = false,
        .prints = false,
    };
}

} // namespace

// Spec() returns a new value on each call, so every screen instance is built from its own copy of
// the configuration.
TfrmODI050::TfrmODI050(QWidget *parent) : IssueEntry(Spec(), parent) {}

#include "moc_ODI050.cpp"
