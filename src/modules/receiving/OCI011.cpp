/*
 * A dialog that lists the open lines of confirmed purchase orders for one supplier and date span,
 * lets the user move ticked lines into a second grid as lines to be received, and hands those
 * lines back through picked(). The constructor builds both grids, fills the search fields from its
 * arguments and runs the search, so the upper grid is filled as soon as the dialog opens.
 * BitBtn1Click copies ticked order lines down with their still-open quantity, and BitBtn2Click
 * removes ticked receipt lines. recompute keeps each receipt line's stock quantity, amount and tax
 * in step with its quantity and tax type.
 */
#include "modules/receiving/OCI011.h"

#include "framework/Controls.h"
#include "framework/Records.h"
#include "framework/SharedSql.h"
#include "framework/ZOI010.h"
#include "framework/ZZI000.h"
#include "modules/receiving/ReceiptWrite.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These are the two tax-type labels offered by the combo box and by the receipt grid's tax column.
// recompute tells them apart only by whether the text starts with '2', so the leading digits must
// stay first.
const QString kTaxable = QStringLiteral("1: 과  세");
const QString kTaxFree = QStringLiteral("2: 비과세");

// Open lines of confirmed orders: not fully received, not closed, not cancelled.
const QString kOrderLines = QStringLiteral(R"(SELECT '0' SEL, A.ORDE_DATE, A.C_CODE,
  (SELECT MAX(V.C_NAME) FROM VA050MS V WHERE V.C_CODE = A.C_CODE) C_CODE_NM, D.STRG_CODE,
  (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = D.STRG_CODE) STRG_CODE_NM,
  A.ORDE_NUM, A.ORDE_NO, B.ORDE_SEQ, B.ITEM_CODE, C.ITEM_NAME, C.ITEM_STANDARD1, B.TAX_GUBUN, B.QTY,
  COALESCE(B.PUT_QTY,0) PUT_QTY, %1 GUMAE_UNIT_NM, B.COST_AMT, B.AMT, COALESCE(C.CHANGE_QTY,1) CHANGE_QTY,
  %2 SOOBUL_UNIT_NM, C.SOOBUL_YN
FROM OB010MS A JOIN OB010DT B ON B.ORDE_DATE = A.ORDE_DATE AND B.C_CODE = A.C_CODE AND B.ORDE_NUM = A.ORDE_NUM
  JOIN OX010MS C ON C.ITEM_CODE = B.ITEM_CODE
  LEFT JOIN OA010MS D ON D.PURC_NO = A.PURC_NO
WHERE A.ORDE_DATE BETWEEN :ORDE_DATE_S AND :ORDE_DATE_E
  AND A.C_CODE LIKE COALESCE(:C_CODE,'') || '%'
  AND A.ORDE_NO LIKE COALESCE(:ORDE_NO,'') || '%'
  AND A.APPR_GUBUN = '2' AND COALESCE(B.PUT_QTY,0) < B.QTY
  AND COALESCE(B.PUT_END,'N') = 'N' AND COALESCE(B.ORDE_CANCEL,'N') = 'N'
ORDER BY A.ORDE_DATE, A.C_CODE, A.ORDE_NUM, B.ORDE_SEQ)")
    .arg(sql::UnitName(QStringLiteral("C.GUMAE_UNIT")), sql::UnitName(QStringLiteral("C.SOOBUL_UNIT")));

// Grey background for rows whose SOOBUL_YN is 'N', used by the row stylers of both grids.
const QColor kSilver(0xC0, 0xC0, 0xC0);
// Yellow marks the two editable cells of the receipt grid: the received quantity and the tax type.
const QColor kLightYellow(0xFF, 0xFF, 0x80);

} // namespace

// cCode and cName go into read-only supplier boxes, so the supplier cannot be changed inside the
// dialog. from and to become the order-date span, and the first search runs before the constructor
// returns.
TfrmOCI011::TfrmOCI011(const QString &cCode, const QString &cName, const QString &from, const QString &to, QWidget *owner)
    : TfrmZOH010(owner)
{
    setObjectName(QStringLiteral("frmOCI011"));
    setWindowTitle(QStringLiteral("구매발주 내역 조회"));
    resize(1000, 620);

    using namespace kit;
    medORDE_DATE_S = DateBox(panSearch, "medORDE_DATE_S");
    medORDE_DATE_E = DateBox(panSearch, "medORDE_DATE_E");
    edtORDE_NO = CodeBox(panSearch, "edtORDE_NO", 15, 110);
    edtC_CODE = TextBox(panSearch, "edtC_CODE", 10, ReadOnly, 70);
    edtC_CODE_NM = TextBox(panSearch, "edtC_CODE_NM", 0, ReadOnly, 150);
    FieldRow(m_searchLayout, {
        Labelled(QStringLiteral("발주기간"), {medORDE_DATE_S}),
        Labelled(QStringLiteral("~"), {medORDE_DATE_E}),
        Labelled(QStringLiteral("발주번호"), {edtORDE_NO}),
        Labelled(QStringLiteral("거 래 처"), {edtC_CODE, edtC_CODE_NM}),
    });

    using namespace widgets;
    auto *main = new QVBoxLayout(panMain);
    main->addWidget(new QLabel(QStringLiteral("[ 발주 품목 리스트 ]"), panMain));
    cdsOrde = new RecordSet(this);
    rgdOrde = new DataGrid(panMain);
    rgdOrde->setObjectName(QStringLiteral("rgdOrde"));
    rgdOrde->setRecordSet(cdsOrde);
    rgdOrde->setColumns({
        {"SEL", "선택", 36, {}, col::Tick | col::Center},
        {"ORDE_DATE", "발주일자", 80, "yyyy-mm-dd", col::Sortable},
        {"C_CODE", "", 0},
        {"C_CODE_NM", "거래처명", 120, {}, col::Sortable},
        {"STRG_CODE", "", 0},
        {"STRG_CODE_NM", "입고창고", 90, {}, col::Sortable},
        {"ORDE_NUM", "", 0},
        {"ORDE_NO", "발주번호", 100},
        {"ORDE_SEQ", "순번", 40, {}, col::Center},
        {"ITEM_CODE", "", 0},
        {"ITEM_NAME", "품 목 명", 150, {}, col::Sortable},
        {"ITEM_STANDARD1", "규    격", 90},
        {"TAX_GUBUN", "", 0},
        {"QTY", "수량", 65, "#,##0.0"},
        {"PUT_QTY", "기입고", 65, "#,##0.0"},
        {"GUMAE_UNIT_NM", "단위", 45},
        {"COST_AMT", "단  가", 85, "#,##0.0000"},
        {"AMT", "금  액", 85, "#,##0"},
        {"CHANGE_QTY", "", 0, "#,##0.0"},
        {"SOOBUL_UNIT_NM", "", 0},
        {"SOOBUL_YN", "", 0},
    });
    rgdOrde->setFooterCount(1);
    rgdOrde->setFooterTitle(0, QStringLiteral("갯수"));
    rgdOrde->setRowStyler([this](int row, CellStyle &style) {
        if (cdsOrde->value(row, QStringLiteral("SOOBUL_YN")).toString() == QLatin1String("N"))
            style.background = kSilver;
    });
    main->addWidget(rgdOrde, 1);

    auto *bar = new QWidget(panMain);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addWidget(new QLabel(QStringLiteral("[ 입고 품목 리스트 ]"), bar));
    barLayout->addStretch(1);
    cbTAX_GUBUN = new QComboBox(bar);
    cbTAX_GUBUN->setObjectName(QStringLiteral("cbTAX_GUBUN"));
    // The combo only sets the tax type that newly moved lines start with. It is read in
    // BitBtn1Click alone, so changing it later leaves lines already in the receipt grid untouched.
    cbTAX_GUBUN->addItems({kTaxable, kTaxFree});
    cbTAX_GUBUN->setCurrentIndex(0);
    barLayout->addWidget(cbTAX_GUBUN);
    BitBtn1 = makeButton(bar, QStringLiteral("BitBtn1"), QStringLiteral("입고 품목으로 선택"));
    BitBtn2 = makeButton(bar, QStringLiteral("BitBtn2"), QStringLiteral("입고 품목에서 제외"));
    BitBtn1->setFixedWidth(130);
    BitBtn2->setFixedWidth(130);
    barLayout->addWidget(BitBtn1);
    barLayout->addWidget(BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmOCI011::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmOCI011::BitBtn2Click);
    main->addWidget(bar);

    cdsInsp = new RecordSet(this);
    rgdInsp = new DataGrid(panMain);
    rgdInsp->setObjectName(QStringLiteral("rgdInsp"));
    rgdInsp->setRecordSet(cdsInsp);
    // Code below addresses these columns by position: 8 is IN_QTY, 15 is TAX_GUBUN_NM, and the
    // column groups span 6–9 and 10–12. Inserting or reordering a column means updating all of
    // those numbers too.
    rgdInsp->setColumns({
        {"SEL", "선택", 36, {}, col::Tick | col::Center},             // 0
        {"ORDE_NO", "", 0},
        {"ORDE_SEQ", "", 0},
        {"ITEM_CODE", "", 0},
        {"ITEM_NAME", "품 목 명", 150},
        {"ITEM_STANDARD1", "규    격", 90},                              // 5
        {"QTY", "발주", 60, "#,##0.0"},
        {"PUT_QTY", "기입고", 60, "#,##0.0"},
        {"IN_QTY", "입고", 60, "#,##0.0", col::Editable, {}, kit::ColumnRule("OC010DT", "ORDE_QTY", kit::Positive | kit::NonZero)},
        {"GUMAE_UNIT_NM", "단위", 45},
        {"CHANGE_QTY", "환산", 50, "#,##0.0"},                          // 10
        {"STOCK_QTY", "정입고", 60, "#,##0.0"},
        {"SOOBUL_UNIT_NM", "단위", 45},
        {"COST_AMT", "단  가", 85, "#,##0.0000"},
        {"AMT", "금  액", 85, "#,##0"},
        {"TAX_GUBUN_NM", "과세구분", 75, {}, col::Editable, {kTaxable, kTaxFree}},   // 15
        {"TAX_AMT", "부가세액", 75, "#,##0"},
        {"STRG_CODE", "", 0},
        {"STRG_CODE_NM", "", 0},
        {"SOOBUL_YN", "", 0},
    });
    // The first group spans QTY, PUT_QTY, IN_QTY and GUMAE_UNIT_NM in the purchase unit. The
    // second spans CHANGE_QTY, STOCK_QTY and SOOBUL_UNIT_NM.
    rgdInsp->addColumnGroup(QStringLiteral("[ 발주 ] 수량"), 6, 9);
    rgdInsp->addColumnGroup(QStringLiteral("[ 입고 ] 수량"), 10, 12);
    rgdInsp->setRowStyler([this](int row, CellStyle &style) {
        if (cdsInsp->value(row, QStringLiteral("SOOBUL_YN")).toString() == QLatin1String("N"))
            style.background = kSilver;
    });
    rgdInsp->setCellStyler([this](int column, int, CellStyle &style) {
        if (column == 8 || column == 15)
            style.background = kLightYellow;
    });
    // A changed quantity or tax type gives the line its figures again.
    connect(rgdInsp, &GridBase::cellValueChanged, this, [this](int column, int row) {
        if (column == 8 || column == 15)
            recompute(row);
    });
    // cdsInsp takes its record layout from the grid's own columns. A format starting with '#'
    // makes a field numeric and anything else makes it text. This way every field that
    // BitBtn1Click and recompute write has a slot, and the quantities and amounts hold numbers.
    QVector<Field> fields;
    for (const GridColumn &c : rgdInsp->columns())
        fields.append({c.field, c.format.startsWith(u'#') ? FieldKind::Number : FieldKind::Text, c.format});
    cdsInsp->setFields(fields);
    main->addWidget(rgdInsp, 1);

    FormCreate();
    edtC_CODE->setText(cCode);
    edtC_CODE_NM->setText(cName);
    medORDE_DATE_S->setPlainText(from);
    medORDE_DATE_E->setPlainText(to);
    bbtSearchClick();
}

// Empty date boxes are filled with today's date before the query, so a dialog opened without a
// span searches today's orders only. An empty supplier or order number matches every value,
// because each is used as a LIKE prefix. The method always returns true.
bool TfrmOCI011::bbtSearchClick()
{
    const QString today = GetSystemDate();
    for (widgets::MaskEdit *date : {medORDE_DATE_S, medORDE_DATE_E})
        if (date->dateText().isEmpty())
            date->setPlainText(today);
    OpenRecords(*cdsOrde, ScreenConnection(), kOrderLines,
                {{QStringLiteral("ORDE_DATE_S"), medORDE_DATE_S->dateText()},
                 {QStringLiteral("ORDE_DATE_E"), medORDE_DATE_E->dateText()},
                 {QStringLiteral("C_CODE"), edtC_CODE->text().trimmed()},
                 {QStringLiteral("ORDE_NO"), edtORDE_NO->text().trimmed()}});
    // Refreshes the count footer after the reload.
    rgdOrde->showRowCount(0, 0);
    return true;
}

// Handles each ticked order line (SEL "1"). If the receipt grid already holds the same ORDE_NO and
// ORDE_SEQ, the cursor only moves there, and the existing line keeps any edited quantity.
// Otherwise a new line is appended. Ticks in the order grid are left set.
void TfrmOCI011::BitBtn1Click()
{
    auto from = [this](int row, const char *field) { return cdsOrde->value(row, QLatin1String(field)); };
    for (int row = 0; row < cdsOrde->recordCount(); ++row) {
        if (from(row, "SEL").toString() != QLatin1String("1"))
            continue;
        const QString ordeNo = from(row, "ORDE_NO").toString(), ordeSeq = from(row, "ORDE_SEQ").toString();
        int at = -1;
        for (int r = 0; r < cdsInsp->recordCount() && at < 0; ++r)
            if (cdsInsp->value(r, QStringLiteral("ORDE_NO")).toString() == ordeNo
                && cdsInsp->value(r, QStringLiteral("ORDE_SEQ")).toString() == ordeSeq)
                at = r;
        if (at >= 0) {
            cdsInsp->moveTo(at);
            continue;
        }
        // A new line is appended at the end, and the fields below are copied over one by one.
        at = cdsInsp->recordCount();
        cdsInsp->insertRows(at, 1);
        // IN_QTY defaults to what is still open: ordered 10 with 4 already received gives 6.
        const double qty = from(row, "QTY").toDouble(), received = from(row, "PUT_QTY").toDouble();
        for (const char *field : {"ORDE_NO", "ORDE_SEQ", "ITEM_CODE", "ITEM_NAME", "ITEM_STANDARD1", "QTY", "PUT_QTY",
                                  "GUMAE_UNIT_NM", "CHANGE_QTY", "SOOBUL_UNIT_NM", "COST_AMT", "STRG_CODE", "STRG_CODE_NM",
                                  "SOOBUL_YN"})
            cdsInsp->setValue(at, QLatin1String(field), from(row, field));
        // The new line starts unticked, so a following BitBtn2Click does not remove it.
        cdsInsp->setValue(at, QStringLiteral("SEL"), QStringLiteral("0"));
        cdsInsp->setValue(at, QStringLiteral("IN_QTY"), qty - received);
        cdsInsp->setValue(at, QStringLiteral("TAX_GUBUN_NM"), cbTAX_GUBUN->currentText());
        // recompute fills STOCK_QTY, AMT and TAX_AMT and turns the combo text into one of the two
        // labels.
        recompute(at);
        cdsInsp->moveTo(at);
    }
}

// Walks from the last row down, so removing a row does not shift the rows still to be checked.
// Only ticked rows are removed.
void TfrmOCI011::BitBtn2Click()
{
    for (int row = cdsInsp->recordCount() - 1; row >= 0; --row)
        if (cdsInsp->value(row, QStringLiteral("SEL")).toString() == QLatin1String("1"))
            cdsInsp->removeRows(row, 1);
}

// Rebuilds a receipt line's derived figures from IN_QTY, COST_AMT and CHANGE_QTY. For example,
// IN_QTY 6, COST_AMT 1,500 and CHANGE_QTY 12 give AMT 9,000 and STOCK_QTY 72. TAX_AMT comes from
// receiving::LineTax applied to that amount and the normalised tax label.
void TfrmOCI011::recompute(int row)
{
    const auto number = [&](const char *field) { return cdsInsp->value(row, QLatin1String(field)).toDouble(); };
    // Only the two tax types exist: whatever was typed becomes one of them.
    const QString tax = cdsInsp->value(row, QStringLiteral("TAX_GUBUN_NM")).toString().trimmed().startsWith(u'2') ? kTaxFree : kTaxable;
    // The same product feeds both AMT and the tax, so the two always agree.
    const double amt = number("IN_QTY") * number("COST_AMT");
    cdsInsp->setValue(row, QStringLiteral("TAX_GUBUN_NM"), tax);
    cdsInsp->setValue(row, QStringLiteral("STOCK_QTY"), number("IN_QTY") * number("CHANGE_QTY"));
    cdsInsp->setValue(row, QStringLiteral("AMT"), amt);
    cdsInsp->setValue(row, QStringLiteral("TAX_AMT"), receiving::LineTax(amt, tax));
}

QVector<OrderLinePick> TfrmOCI011::picked() const
{
    QVector<OrderLinePick> lines;
    for (int r = 0; r < cdsInsp->recordCount(); ++r) {
        const auto text = [&](const char *field) { return cdsInsp->value(r, QLatin1String(field)).toString().trimmed(); };
        const auto number = [&](const char *field) { return cdsInsp->value(r, QLatin1String(field)).toDouble(); };
        lines.append({text("ORDE_NO"), text("ORDE_SEQ"), text("ITEM_CODE"), text("ITEM_NAME"), text("ITEM_STANDARD1"),
                      text("GUMAE_UNIT_NM"), text("SOOBUL_UNIT_NM"), text("TAX_GUBUN_NM"), text("STRG_CODE"),
                      text("STRG_CODE_NM"), text("SOOBUL_YN"), number("IN_QTY"), number("CHANGE_QTY"),
                      number("STOCK_QTY"), number("COST_AMT"), number("AMT"), number("TAX_AMT")});
    }
    return lines;
}

// The base handler runs first. Then, when the control left is a date box, its date is checked.
void TfrmOCI011::glOnExitEvent(QWidget *control)
{
    TfrmZOH010::glOnExitEvent(control);
    if (auto *mask = qobject_cast<widgets::MaskEdit *>(control))
        kit::CheckDateOnLeave(mask);
}

#include "moc_OCI011.cpp"
