/*
 * Implements a lookup dialog that finds an approved purchase request and lets the user choose
 * which of its unordered lines to take. The month box feeds a hidden edit holding the month as
 * YYYY-MM, and the popup uses that edit to narrow its request list. Accepting a request in the
 * popup runs requestPicked, then setRequest, then bbtSearchClick, which loads the request's lines
 * and copies its header into read-only edits. Quantity and unit price stay editable and each
 * line's amount follows them. bbtOKClick checks every ticked line before the base dialog accepts,
 * and picked() then returns the header plus those ticked lines.
 */
#include "modules/orders/OBI011.h"

#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/ExcelExport.h"
#include "framework/ZOI010.h"
#include "framework/ZZI000.h"
#include "framework/PopupBtn.h"
#include "framework/Records.h"
#include "session/Dialogs.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Approved requests that still have unordered lines, one row per request.
// The list is a derived table with a WHERE of its own, so that the list
// window's search can name any of its columns (names and dates included)
// on either engine.
const char *const kRequests = R"(SELECT PURC_NO, PURC_DATE, DEPT_NAME, STRG_CODE_NM
FROM (SELECT A.PURC_NO, TO_CHAR(A.PURC_DATE,'YYYY-MM-DD') PURC_DATE, TO_CHAR(A.PURC_DATE,'YYYY-MM') PURC_MONTH,
        (SELECT MAX(C.AFF_DEPT_NAME) FROM QA160MS C WHERE C.AFF_DEPT_CODE = A.DEPT_CODE) DEPT_NAME,
        (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.STRG_CODE) STRG_CODE_NM,
        A.STRG_CODE, A.PURC_NUM
      FROM OA010MS A
      WHERE A.APPR_GUBUN = '2'
        AND EXISTS (SELECT 1 FROM OA010DT B WHERE B.PURC_DATE = A.PURC_DATE AND B.STRG_CODE = A.STRG_CODE
                      AND B.PURC_NUM = A.PURC_NUM AND COALESCE(B.ORDER_SET_YN,'N') <> 'Y')) R
WHERE %1
ORDER BY PURC_DATE, STRG_CODE, PURC_NUM)";

// Returns the lines of one approved request that are not yet ordered, each starting unticked ('0'
// in SEL), with AMT computed as QTY times COST_AMT. Stock is summed from OZ010MS for the request's
// own month (PURC_DATE formatted YYYYMM). The supplier falls back to A_ESTI_CODE when C_CODE is
// null. Every row repeats the request header columns, so the header can be filled from row 0.
const char *const kLines = R"(SELECT '0' SEL, B.PURC_SEQ, B.EMER_CHK, B.ITEM_CODE, C.ITEM_NAME, C.ITEM_STANDARD1, B.QTY,
  COALESCE((SELECT SUM(Z.STOC_QTY) FROM OZ010MS Z WHERE Z.STOC_YYMM = TO_CHAR(A.PURC_DATE,'YYYYMM')
             AND Z.STRG_CODE = A.STRG_CODE AND Z.ITEM_CODE = B.ITEM_CODE), 0) STOC_QTY,
  (SELECT MAX(U.DETAIL_NAME) FROM ZX010MS U WHERE U.HEAD = 'Z0025' AND U.DETAIL = C.GUMAE_UNIT) GUMAE_UNIT_NM,
  COALESCE(B.ESTI_AMT,0) ESTI_AMT, COALESCE(B.COST_AMT,0) COST_AMT, B.QTY * COALESCE(B.COST_AMT,0) AMT, B.REMARK,
  COALESCE(B.C_CODE, B.A_ESTI_CODE) C_CODE,
  (SELECT MAX(V.C_NAME) FROM VA050MS V WHERE V.C_CODE = COALESCE(B.C_CODE, B.A_ESTI_CODE)) C_CODE_NM,
  A.PURC_DATE, A.PLAN_DATE, A.PURC_NO, A.CHAR_NAME, A.CHAR_TEL, A.REMARK M_REMARK, A.STRG_CODE,
  (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.STRG_CODE) STRG_CODE_NM, A.DEPT_CODE,
  (SELECT MAX(D.AFF_DEPT_NAME) FROM QA160MS D WHERE D.AFF_DEPT_CODE = A.DEPT_CODE) DEPT_CODE_NM
FROM OA010MS A, OA010DT B, OX010MS C
WHERE B.PURC_DATE = A.PURC_DATE AND B.STRG_CODE = A.STRG_CODE AND B.PURC_NUM = A.PURC_NUM
  AND C.ITEM_CODE = B.ITEM_CODE AND A.PURC_NO = :PURC_NO
  AND A.APPR_GUBUN = '2' AND COALESCE(B.ORDER_SET_YN,'N') <> 'Y'
ORDER BY B.PURC_SEQ)";

} // namespace

TfrmOBI011::TfrmOBI011(QWidget *owner) : TfrmZOH010(owner)
{
    setObjectName(QStringLiteral("frmOBI011"));
    setWindowTitle(QStringLiteral("구매의뢰 내역 조회"));
    resize(980, 560);

    using namespace kit;
    medYYMM = MonthBox(panSearch, "medYYMM");
    // The request number is read-only and unfocusable, so it changes only through the popup or
    // setRequest.
    edtS_PURC_NO = TextBox(panSearch, "edtS_PURC_NO", 0, ReadOnly);
    edtS_PURC_NO->setFocusPolicy(Qt::NoFocus);
    // edtTemp is never shown; it carries the month in the same YYYY-MM shape as PURC_MONTH, for
    // the link search below.
    edtTemp = TextBox(panSearch, "edtTemp");
    edtTemp->hide();
    pbtnPURC_NO = new TPopupBtn(panSearch);
    pbtnPURC_NO->setObjectName(QStringLiteral("pbtnPURC_NO"));
    // Both texts fill the list's outer %1: the plain search lists every request ("1 = 1"), while
    // the link search keeps only those whose PURC_MONTH matches :PURC_DATE.
    pbtnPURC_NO->SQL = QString::fromUtf8(kRequests).arg(QStringLiteral("1 = 1")).split(u'\n');
    pbtnPURC_NO->LinkSQL = QString::fromUtf8(kRequests).arg(QStringLiteral("PURC_MONTH LIKE :PURC_DATE")).split(u'\n');
    pbtnPURC_NO->LinkControl = edtTemp;
    pbtnPURC_NO->ColumnTitles = {QStringLiteral("구매의뢰번호"), QStringLiteral("의뢰일자"), QStringLiteral("부서명"), QStringLiteral("창고명")};
    // Runs only after the popup closes; requestPicked itself checks whether a request was
    // accepted.
    OnUserAction(pbtnPURC_NO, &TPopupBtn::afterClick, this, [this] { requestPicked(); });
    FieldRow(m_searchLayout, {
        Labelled(QStringLiteral("의뢰년월"), {medYYMM}),
        Labelled(QStringLiteral("의뢰번호"), {edtS_PURC_NO, pbtnPURC_NO, edtTemp}),
    });

    // The request's header, read-only.
    auto *head = new QWidget(panMain);
    medPURC_DATE = DateBox(head, "medPURC_DATE", ReadOnly);
    medPLAN_DATE = DateBox(head, "medPLAN_DATE", ReadOnly);
    edtPURC_NO = TextBox(head, "edtPURC_NO", 0, ReadOnly);
    edtCHAR_NAME = TextBox(head, "edtCHAR_NAME", 0, ReadOnly);
    edtCHAR_TEL = TextBox(head, "edtCHAR_TEL", 0, ReadOnly);
    edtM_REMARK = TextBox(head, "edtM_REMARK", 0, ReadOnly);
    edtSTRG_CODE = TextBox(head, "edtSTRG_CODE", 0, ReadOnly);
    edtSTRG_CODE_NM = TextBox(head, "edtSTRG_CODE_NM", 0, ReadOnly);
    edtDEPT_CODE = TextBox(head, "edtDEPT_CODE", 0, ReadOnly);
    edtDEPT_CODE_NM = TextBox(head, "edtDEPT_CODE_NM", 0, ReadOnly);
    // Every child of the header panel is taken out of the tab order, so focus passes straight from
    // the search fields to the grid.
    for (QWidget *w : head->findChildren<QWidget *>())
        w->setFocusPolicy(Qt::NoFocus);
    LabelledGrid(head, {
        {Labelled(QStringLiteral("의뢰일자"), {medPURC_DATE}), Labelled(QStringLiteral("입고예정"), {medPLAN_DATE}),
         Labelled(QStringLiteral("의뢰번호"), {edtPURC_NO})},
        {Labelled(QStringLiteral("담 당 자"), {edtCHAR_NAME}), Labelled(QStringLiteral("전화번호"), {edtCHAR_TEL}),
         Labelled(QStringLiteral("비    고"), {edtM_REMARK})},
        {Labelled(QStringLiteral("의뢰창고"), {edtSTRG_CODE, edtSTRG_CODE_NM}),
         Labelled(QStringLiteral("의뢰부서"), {edtDEPT_CODE, edtDEPT_CODE_NM})},
    });
    auto *main = new QVBoxLayout(panMain);
    main->addWidget(head);

    cdsPurc = new widgets::RecordSet(this);
    rgdPurc = new widgets::DataGrid(panMain);
    rgdPurc->setObjectName(QStringLiteral("rgdPurc"));
    rgdPurc->setRecordSet(cdsPurc);
    using namespace widgets;
    // Only QTY and COST_AMT can be edited; QTY must be positive and non-zero, while COST_AMT only
    // has to be positive under its column rule.
    rgdPurc->setColumns({
        // field           title          width  format         options
        {"SEL",            "선택",          36,  {},            col::Tick | col::Center},
        {"PURC_SEQ",       "",               0},
        {"EMER_CHK",       "긴급",          36,  {},            col::Center},
        {"ITEM_CODE",      "",               0},
        {"ITEM_NAME",      "품 목 명",     170,  {},            col::Sortable},
        {"ITEM_STANDARD1", "규    격",     100},
        {"QTY",            "수량",          70,  "#,##0.0",     col::Editable, {}, kit::ColumnRule("OB010DT", "QTY", kit::Positive | kit::NonZero)},
        {"STOC_QTY",       "재고",          70,  "#,##0.0"},
        {"GUMAE_UNIT_NM",  "단위",          50},
        {"ESTI_AMT",       "예상단가",      90,  "#,##0.0000"},
        {"COST_AMT",       "단  가",        90,  "#,##0.0000",  col::Editable, {}, kit::ColumnRule("OB010DT", "COST_AMT", kit::Positive)},
        {"AMT",            "금  액",        90,  "#,##0"},
        {"REMARK",         "구매사유",     120},
        {"C_CODE",         "",               0},
        {"C_CODE_NM",      "거래처명",     120,  {},            col::Sortable},
    });
    rgdPurc->setFooterCount(1);
    rgdPurc->setFooterTitle(0, QStringLiteral("갯수"));
    // Yellow marks the two editable columns; a red EMER_CHK cell marks a line flagged 'Y' as
    // urgent.
    rgdPurc->setCellStyler([this](int column, int row, CellStyle &style) {
        const QString field = rgdPurc->column(column).field;
        if (field == QLatin1String("QTY") || field == QLatin1String("COST_AMT"))
            style.background = QColor(Qt::yellow);
        else if (field == QLatin1String("EMER_CHK") && cdsPurc->value(row, QStringLiteral("EMER_CHK")).toString() == QLatin1String("Y"))
            style.background = QColor(Qt::red);
    });
    // A changed quantity or price gives the line its amount again.
    connect(rgdPurc, &GridBase::cellValueChanged, this, [this](int column, int row) {
        const QString field = rgdPurc->column(column).field;
        if (field != QLatin1String("QTY") && field != QLatin1String("COST_AMT"))
            return;
        // For example, a quantity of 2.5 at a price of 1200 gives an AMT of 3000; the stored value
        // is not rounded, only shown with the "#,##0" format.
        cdsPurc->setValue(row, QStringLiteral("AMT"),
                          cdsPurc->value(row, QStringLiteral("QTY")).toDouble() * cdsPurc->value(row, QStringLiteral("COST_AMT")).toDouble());
    });
    main->addWidget(rgdPurc, 1);

    bbtExcel = makeButton(panButtons, QStringLiteral("bbtExcel"), QStringLiteral("엑셀"));
    // Index 0 puts the Excel button first; the cast relies on panButtons already having a
    // horizontal box layout.
    static_cast<QHBoxLayout *>(panButtons->layout())->insertWidget(0, bbtExcel);
    OnUserAction(bbtExcel, &QPushButton::clicked, this, [this] { ExportGridToExcel(rgdPurc, QStringLiteral("구매의뢰 내역")); });

    // Runs after every widget exists so the framework's setup sees them; the month defaults are
    // set afterwards.
    FormCreate();
    medYYMM->setPlainText(GetSystemDate().left(7));
    // monthText is a YYYYMM string, so the dash after four characters gives the YYYY-MM form the
    // link search compares against.
    edtTemp->setText(medYYMM->monthText().left(4) + u'-' + medYYMM->monthText().mid(4));
}

// The header fields come from the edits, not the grid, so they are empty until a search has found
// rows. Lines are taken in grid order, and only those whose SEL is "1" are included; with nothing
// ticked the list is empty.
RequestPick TfrmOBI011::picked() const
{
    RequestPick pick{edtPURC_NO->text().trimmed(), medPLAN_DATE->dateText(), edtDEPT_CODE_NM->text().trimmed(),
                     edtSTRG_CODE->text().trimmed(), edtSTRG_CODE_NM->text().trimmed(), {}};
    for (int r = 0; r < cdsPurc->recordCount(); ++r) {
        const auto text = [&](const char *field) { return cdsPurc->value(r, QLatin1String(field)).toString().trimmed(); };
        const auto number = [&](const char *field) { return cdsPurc->value(r, QLatin1String(field)).toDouble(); };
        if (text("SEL") != QLatin1String("1"))
            continue;
        pick.lines.append({text("PURC_SEQ"), text("ITEM_CODE"), text("ITEM_NAME"), text("ITEM_STANDARD1"),
                           text("GUMAE_UNIT_NM"), text("REMARK"), text("C_CODE"), text("C_CODE_NM"), number("QTY"),
                           number("COST_AMT"), number("STOC_QTY")});
    }
    return pick;
}

// Only ticked lines are checked, and the first bad one stops the loop. A quantity of zero or below
// is refused, a negative price is refused, and a price of exactly 0 passes. On refusal the item
// name prefixes the message, focus returns to the grid, and the base is not called, so the dialog
// stays open.
bool TfrmOBI011::bbtOKClick()
{
    for (const RequestPick::Line &line : picked().lines) {
        const QString refusal = line.qty <= 0 ? QStringLiteral("수량은 0보다 커야 합니다.")
                                : line.cost < 0 ? QStringLiteral("단가는 0보다 작을 수 없습니다.")
                                                : QString();
        if (refusal.isEmpty())
            continue;
        ShowInfo(QStringLiteral("[%1] %2").arg(line.itemName, refusal));
        rgdPurc->setFocus();
        return false;
    }
    return TfrmZOH010::bbtOKClick();
}

// Also the entry point for callers that already know the request number: the lines are loaded just
// as if it had been picked in the popup.
void TfrmOBI011::setRequest(const QString &purcNo)
{
    edtS_PURC_NO->setText(purcNo);
    bbtSearchClick();
}

void TfrmOBI011::requestPicked()
{
    // Nothing changes when the popup was cancelled or returned no row; column 0 of the returned
    // row is PURC_NO, the first column of the list.
    if (pbtnPURC_NO->ModalResult != QDialog::Accepted || pbtnPURC_NO->ReturnValue.isEmpty())
        return;
    setRequest(pbtnPURC_NO->ReturnValue.value(0).trimmed());
}

// Everything is cleared before anything is checked, so an empty number or a request with no open
// lines leaves no stale header or rows. An empty number returns false, while a search that finds
// nothing still returns true with an empty header.
bool TfrmOBI011::bbtSearchClick()
{
    cdsPurc->clear();
    for (QLineEdit *e : {edtPURC_NO, edtCHAR_NAME, edtCHAR_TEL, edtM_REMARK, edtSTRG_CODE, edtSTRG_CODE_NM, edtDEPT_CODE, edtDEPT_CODE_NM})
        e->clear();
    medPURC_DATE->clear();
    medPLAN_DATE->clear();
    if (edtS_PURC_NO->text().trimmed().isEmpty())
        return false;
    const int rows = OpenRecords(*cdsPurc, ScreenConnection(), QString::fromUtf8(kLines),
                                 {{QStringLiteral("PURC_NO"), edtS_PURC_NO->text().trimmed()}});
    // Footer cell 0 shows the row count under the item-name column.
    rgdPurc->showRowCount(0, rgdPurc->columnIndex(QStringLiteral("ITEM_NAME")));
    if (rows == 0)
        return true;
    // Every row carries the same header columns, so row 0 is enough to fill the header.
    auto first = [this](const char *field) { return cdsPurc->value(0, QString::fromLatin1(field)).toString(); };
    medPURC_DATE->setPlainText(first("PURC_DATE"));
    medPLAN_DATE->setPlainText(first("PLAN_DATE"));
    edtPURC_NO->setText(first("PURC_NO"));
    edtCHAR_NAME->setText(first("CHAR_NAME"));
    edtCHAR_TEL->setText(first("CHAR_TEL"));
    edtM_REMARK->setText(first("M_REMARK"));
    edtSTRG_CODE->setText(first("STRG_CODE"));
    edtSTRG_CODE_NM->setText(first("STRG_CODE_NM"));
    edtDEPT_CODE->setText(first("DEPT_CODE"));
    edtDEPT_CODE_NM->setText(first("DEPT_CODE_NM"));
    return true;
}

// Entering the month clears any chosen request, so leaving the month again starts the link search.
void TfrmOBI011::glOnEnterEvent(QWidget *control)
{
    TfrmZOH010::glOnEnterEvent(control);
    if (control == medYYMM)
        edtS_PURC_NO->clear();
}

void TfrmOBI011::glOnExitEvent(QWidget *control)
{
    TfrmZOH010::glOnExitEvent(control);
    if (control != medYYMM)
        return;
    // Text shorter than six characters is taken as no month and cleared silently, with no message.
    if (medYYMM->plainText().length() < 6) {
        medYYMM->clear();
        return;
    }
    const QString month = medYYMM->monthText();
    // An empty monthText means the text could not be read as a month, so the user is told and sent
    // back to the field.
    if (month.isEmpty()) {
        ShowInfo(QStringLiteral("년월을 정확히 입력하여 주십시오."));
        medYYMM->clear();
        medYYMM->setFocus();
        return;
    }
    edtTemp->setText(month.left(4) + u'-' + month.mid(4));
    // The link search runs only while no request is chosen, so leaving the month after picking a
    // request does not reopen the list.
    if (edtS_PURC_NO->text().trimmed().isEmpty())
        pbtnPURC_NO->SearchByLink();
}

bool TfrmOBI011::glOnKeyDown(QWidget *control, QKeyEvent *event)
{
    // F1 in the month box opens the full request list; the key is consumed, so the base handler
    // never sees it.
    if (control == medYYMM && event->key() == Qt::Key_F1) {
        pbtnPURC_NO->Click();
        return true;
    }
    return TfrmZOH010::glOnKeyDown(control, event);
}

#include "moc_OBI011.cpp"
