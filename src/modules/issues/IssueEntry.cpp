/*
 * Builds one issue-entry screen from an IssueEntrySpec on top of StockEntry: the search and list
 * of OD010MS headers, a header panel with date, warehouse and number, and a line grid of OD010DT
 * lines with their stock. Saving and deleting hand the document to writeIssue and removeIssue,
 * after which the stored number, kind and, on confirmed screens, the confirmation are copied into
 * the list row. The spec picks the variant: whether saves confirm, which kinds a combo offers and
 * whether an outlet can load stock-take lines. The constructor's order matters: the header and
 * line panel must exist before the lookups and setHeader bind their widgets.
 */
#include "modules/issues/IssueEntry.h"

#include "db/Query.h"
#include "framework/Checks.h"
#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/LineEditor.h"
#include "framework/Lookups.h"
#include "framework/SharedSql.h"
#include "modules/issues/IssueCommon.h"
#include "modules/issues/IssueWrite.h"
#include "modules/issues/ODP010.h"
#include "session/Dialogs.h"
#include "session/Session.h"
#include "widgets/Edits.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kit;
using namespace issues;

namespace {

// %1 kind name, %2 state name, %3 the spec's kind filter. An empty or NULL warehouse search
// becomes LIKE '%' and matches every warehouse; a partial code matches the codes it starts.
const QString kSelect = QStringLiteral(R"(SELECT A.DELI_DATE, A.STRG_CODE,
  (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.STRG_CODE) STRG_CODE_NM,
  A.DELI_NUM, A.DELI_NO, A.DELI_GUBUN, %1 DELI_GUBUN_NM, A.APPR_GUBUN, %2 APPR_GUBUN_NM, A.APPR_EMP_NO, A.APPR_DATE
FROM OD010MS A
WHERE A.DELI_DATE BETWEEN :DELI_DATE_S AND :DELI_DATE_E
  AND %3
  AND A.STRG_CODE LIKE COALESCE(:STRG_CODE,'') || '%'
ORDER BY A.DELI_DATE, A.STRG_CODE, A.DELI_NUM)");

const char *const kBusinessKind = "SELECT BUSI_GUBUN FROM OX060MS WHERE STRG_CODE = :STRG_CODE";
// The stock-take adjustment rows of one date and warehouse with SILS_GUBUN '2', for items whose
// DIVIDE_CODE starts with 'L'; STOC_QTY is the stock of the latest month not after :STOC_YYMM, 0
// when there is none.
const QString kCountLines = QStringLiteral(R"(SELECT A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, %1 SOOBUL_UNIT_NM,
  A.SILS_QTY, A.SILS_COST, A.SILS_AMT,
  COALESCE((SELECT Z.STOC_QTY FROM OZ010MS Z
             WHERE Z.STRG_CODE = A.STRG_CODE AND Z.ITEM_CODE = A.ITEM_CODE
               AND Z.STOC_YYMM = (SELECT MAX(Y.STOC_YYMM) FROM OZ010MS Y
                                   WHERE Y.STRG_CODE = A.STRG_CODE AND Y.ITEM_CODE = A.ITEM_CODE
                                     AND Y.STOC_YYMM <= :STOC_YYMM)), 0) STOC_QTY
FROM OZ020MS A JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE
WHERE A.SILS_DATE = :SILS_DATE AND A.SILS_GUBUN = '2' AND A.STRG_CODE = :STRG_CODE
  AND B.DIVIDE_CODE LIKE 'L%'
ORDER BY B.ITEM_NAME)").arg(sql::UnitName(QStringLiteral("B.SOOBUL_UNIT")));

// The BUSI_GUBUN a warehouse must have before its counts can be loaded.
const QString kOutletCode = QStringLiteral("03");

// Gate and history follow the screen, not the combo: confirmed screens get the normal-issue ones,
// the others the disposal ones, which IssueGate and IssueHistory share with losses.
DocumentScreenSpec Spec(const IssueEntrySpec &issue)
{
    using Field = ListSearchField;
    return {
        .caption = issue.caption,
        .search = {
            {QStringLiteral("출고기간"), QStringLiteral("medDELI_DATE_S"), QStringLiteral("DELI_DATE_S"), Field::Date},
            {QStringLiteral("~"), QStringLiteral("medDELI_DATE_E"), QStringLiteral("DELI_DATE_E"), Field::Date},
            {QStringLiteral("출고창고"), QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("STRG_CODE"), Field::Code, 3, 40},
            {QString(), QStringLiteral("edtSTRG_CODE_NM_S"), QString(), Field::Text, 0, 120, true},
        },
        .listSql = kSelect.arg(IssueKindNameSql(QStringLiteral("A.DELI_GUBUN")), StateNameSql(QStringLiteral("A.APPR_GUBUN")),
                               issue.kindFilter),
        .list = {QStringLiteral("rgdOD010MS"), issue.columns, {}, 0, {{QStringLiteral("갯수"), 0}}},
        .keyFields = {QStringLiteral("DELI_DATE"), QStringLiteral("STRG_CODE"), QStringLiteral("DELI_NUM")},
        .linesSql = StockLinesSql(QStringLiteral("OD010DT"), QStringLiteral("DELI_SEQ"), QStringLiteral("STRG_CODE"),
                                  QStringLiteral("A.DELI_DATE = :DELI_DATE AND A.STRG_CODE = :STRG_CODE AND A.DELI_NUM = :DELI_NUM")),
        .lines = {QStringLiteral("rgdOD010DT"), StockLineColumns(QStringLiteral("DELI_SEQ")), {}, 0, {{QStringLiteral("갯수")}}},
        .gate = IssueGate(issue.confirmed ? kNormalIssue : kDisposal),
        .noLinesMessage = QStringLiteral("출고 품목을 입력하세요"),
        .printable = issue.prints,
        .history = &IssueHistory(issue.confirmed ? kNormalIssue : kDisposal),
    };
}

} // namespace

IssueEntry::IssueEntry(const IssueEntrySpec &spec, QWidget *parent)
    : StockEntry(spec.programId, Spec(spec), parent), m_confirmed(spec.confirmed), m_kinds(spec.kinds),
      m_dateRequired(spec.dateRequired)
{
    // The search panel was built from the spec; its Date fields are found by the object names
    // given there.
    medDELI_DATE_S = static_cast<widgets::MaskEdit *>(searchPanel().field(QStringLiteral("medDELI_DATE_S")));
    medDELI_DATE_E = static_cast<widgets::MaskEdit *>(searchPanel().field(QStringLiteral("medDELI_DATE_E")));
    rgdOD010MS = listGrid();
    cdsOD010MS = listRecords();
    rgdOD010DT = linesGrid();
    buildHeader();
    // The line panel takes the header's warehouse and date edits, so buildHeader must run first;
    // kIssueShortfall is also the message writeIssue throws when stock runs short.
    buildLinePanel({QStringLiteral("[ 출고 품목 ]"), QStringLiteral("출고수량"), QStringLiteral("품목코드를 반드시 입력하세요"),
                    kIssueShortfall, QStringLiteral("DELI_SEQ"), !m_confirmed},
                   edtSTRG_CODE, medDELI_DATE);
    // The line records exist only once buildLinePanel has made the lines.
    cdsOD010DT = lines()->records();
    if (spec.loadsCounts)
        buildCountLoader();
    // Added after the optional loader box so that box sits directly below the line panel.
    lineColumn()->addStretch(1);
    // Picking a header warehouse refreshes the stock shown on the lines; the search warehouse
    // lookup fills only the search fields.
    InstallLookups({
        lookup::Warehouse(QStringLiteral("pbtnSTRG_CODE_S"), {QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("edtSTRG_CODE_NM_S")}, false),
        lookup::Warehouse(QStringLiteral("pbtnSTRG_CODE"), {QStringLiteral("edtSTRG_CODE"), QStringLiteral("edtSTRG_CODE_NM")}, false,
                          {.afterPick = [this](TPopupBtn &) { refreshStock(); }}),
        itemLookup(),
    });
    // Date, warehouse and its lookup button make up the document key and are passed to setHeader
    // as key controls.
    QList<QWidget *> keyControls{medDELI_DATE, edtSTRG_CODE, PopupBtn(QStringLiteral("pbtnSTRG_CODE"))};
    if (cbDELI_GUBUN)
        keyControls << cbDELI_GUBUN;   // the kind of a saved issue stays
    // Header edits mapped to list fields; edtDELI_NO cannot be typed into and only shows the
    // stored number.
    setHeader({{"DELI_DATE", medDELI_DATE}, {"STRG_CODE", edtSTRG_CODE}, {"STRG_CODE_NM", edtSTRG_CODE_NM},
               {"DELI_NO", edtDELI_NO}},
              keyControls);
    completeForm();
}

void IssueEntry::buildHeader()
{
    QGroupBox *panel = headerPanel();
    medDELI_DATE = DateBox(panel, "medDELI_DATE");
    edtSTRG_CODE = CodeBox(panel, "edtSTRG_CODE", 3, 40);
    edtSTRG_CODE_NM = TextBox(panel, "edtSTRG_CODE_NM", 0, ReadOnly, 120);
    edtDELI_NO = TextBox(panel, "edtDELI_NO", 15, ReadOnly, 110);
    Row row = {Labelled(QStringLiteral("출고일자"), {medDELI_DATE}),
               Labelled(QStringLiteral("출고창고"), {edtSTRG_CODE, edtSTRG_CODE_NM}),
               Labelled(QStringLiteral("출고번호"), {edtDELI_NO})};
    // Only screens with kinds get the combo; otherwise cbDELI_GUBUN stays null and kindCode
    // answers kNormalIssue.
    if (!m_kinds.isEmpty()) {
        cbDELI_GUBUN = new QComboBox(panel);
        cbDELI_GUBUN->setObjectName(QStringLiteral("cbDELI_GUBUN"));
        // The name is shown and the code kept as item data, which kindCode and documentShown read.
        for (const auto &kind : std::as_const(m_kinds))
            cbDELI_GUBUN->addItem(kind.second, kind.first);
        row << Labelled(QStringLiteral("출고구분"), {cbDELI_GUBUN});
    }
    LabelledGrid(panel, {row});
}

// Below the line panel: the stock-take date whose adjustments are loaded,
// the button right after it.
void IssueEntry::buildCountLoader()
{
    // The box goes into the same parent as the line panel, in the column lineColumn() lays out.
    auto *box = new QGroupBox(linePanel()->parentWidget());
    medSILS_DATE = DateBox(box, "medSILS_DATE");
    btnLoad = makeButton(box, QStringLiteral("btnLoad"), QStringLiteral("실사조정 자료 불러오기"));
    LabelledGrid(box, {{Labelled(QStringLiteral("실사일자"), {medSILS_DATE}), Bare(btnLoad)}});
    lineColumn()->addWidget(box);
    OnUserAction(btnLoad, &QPushButton::clicked, this, [this] { btnLoadClick(); });
}

QString IssueEntry::kindCode() const
{
    // Without a combo every document is a normal issue.
    return cbDELI_GUBUN ? cbDELI_GUBUN->currentData().toString() : kNormalIssue;
}

QString IssueEntry::kindName(const QString &code) const
{
    for (const auto &kind : m_kinds)
        if (kind.first == code)
            return kind.second;
    // A code not among the kinds, or any code when there are none, is named 정상출고.
    return QStringLiteral("정상출고");
}

// ---------------------------------------------------------------- the document

// A new issue starts as the first kind, whatever kind the list showed last.
void IssueEntry::startDocument()
{
    StockEntry::startDocument();
    if (cbDELI_GUBUN)
        cbDELI_GUBUN->setCurrentIndex(0);
}

void IssueEntry::documentShown(int row)
{
    StockEntry::documentShown(row);
    // findData gives -1 for a stored kind the combo does not offer; std::max turns that into the
    // first kind.
    if (cbDELI_GUBUN)
        cbDELI_GUBUN->setCurrentIndex(std::max(0, cbDELI_GUBUN->findData(listText(QStringLiteral("DELI_GUBUN")))));
}

QList<PanelCheck> IssueEntry::headerChecks() const
{
    // The date message comes from the spec; the warehouse message is the same on every screen.
    return {{IsFilled(medDELI_DATE), m_dateRequired, medDELI_DATE},
            {IsFilled(edtSTRG_CODE), QStringLiteral("출고창고는 반드시 입력하세요"), edtSTRG_CODE}};
}

void IssueEntry::writeDocument(db::Connection &conn, bool inserting)
{
    // A new document takes date and warehouse from the current list row with an empty number,
    // which makes writeIssue insert; an edited one uses the key it was opened with.
    const Params key = inserting ? documentKey(cdsOD010MS->currentRow()) : editKey();
    IssueDraft draft{{key.at(0).second, key.at(1).second, inserting ? QString() : key.at(2).second}, kindCode(),
                     stockLines(), {}};
    writeIssue(conn, draft);
    // writeIssue leaves the saved key and drawn number in the draft; copying them into the list
    // row shows the saved document without searching again.
    setListValue(QStringLiteral("DELI_NUM"), draft.key.deliNum.toInt());
    setListValue(QStringLiteral("DELI_NO"), draft.deliNo);
    setListValue(QStringLiteral("DELI_GUBUN"), draft.deliGubun);
    setListValue(QStringLiteral("DELI_GUBUN_NM"), kindName(draft.deliGubun));
    // Only confirmed screens copy a confirmation: state '2', the saving employee and the issue
    // date, the same values InsertIssueHeader and kConfirmHeader store.
    if (m_confirmed) {
        setListValue(QStringLiteral("APPR_GUBUN"), QStringLiteral("2"));
        setListValue(QStringLiteral("APPR_GUBUN_NM"), StateName(QStringLiteral("2")));
        setListValue(QStringLiteral("APPR_EMP_NO"), gEmpNo);
        setListValue(QStringLiteral("APPR_DATE"), draft.key.deliDate);
    }
}

void IssueEntry::removeDocument(db::Connection &conn, const Params &key)
{
    // The combo's current kind chooses the gate and whether removeIssue reverses a posting.
    removeIssue(conn, IssueKey{key.at(0).second, key.at(1).second, key.at(2).second}, kindCode());
}

// A disposal or a loss is posted until it goes: a closed day keeps it.
bool IssueEntry::refuseDelete(const Params &key)
{
    // Confirmed screens never refuse here; the others refuse when RefuseClosedDay does for the
    // issue date.
    return !m_confirmed && RefuseClosedDay(key.at(0).second, ScreenConnection());
}

void IssueEntry::printDocument(bool toPreview)
{
    TfrmODP010 form;
    form.setLabel(QStringLiteral("qrlDeli_no"), listText(QStringLiteral("DELI_NO")));
    form.setLabel(QStringLiteral("qrlDeli_Date"), listText(QStringLiteral("DELI_DATE")));
    form.setLabel(QStringLiteral("qrlStrg_Code"), QStringLiteral("[%1] %2").arg(listText(QStringLiteral("STRG_CODE")),
                                                                                 listText(QStringLiteral("STRG_CODE_NM"))));
    // The form selects its rows by the key of the current list row; its labels show number, date
    // and "[code] name" of the warehouse.
    form.run(documentKey(cdsOD010MS->currentRow()), toPreview, this);
}

// ---------------------------------------------------------------- counted quantities

void IssueEntry::btnLoadClick()
{
    // Loading does nothing while only browsing, so lines are added only to a document being
    // entered or changed.
    if (WorkMode == wmBrowse)
        return;
    // The warehouse code must be exactly three characters after trimming, not merely filled.
    if (!AllHold({{IsFilled(medDELI_DATE), QStringLiteral("이동일자는 반드시 입력하세요"), medDELI_DATE},
                  {[this] { return edtSTRG_CODE->text().trimmed().size() == 3; },
                   QStringLiteral("창고를 먼저 선택하고 불러오기를 하십시오."), edtSTRG_CODE},
                  {IsFilled(medSILS_DATE), QStringLiteral("실사일자는 반드시 입력하세요"), medSILS_DATE}}))
        return;
    db::Connection &conn = ScreenConnection();
    const QString strg = edtSTRG_CODE->text().trimmed();
    // The warehouse's BUSI_GUBUN, trimmed, must equal kOutletCode; any other value is refused with
    // a message.
    if (db::Query::scalar(conn, QString::fromLatin1(kBusinessKind), {{QStringLiteral("STRG_CODE"), strg}}).trimmed() != kOutletCode) {
        ShowInfo(QStringLiteral("영업장 창고가 아니므로 실사자료 불러오기를 할 수 없습니다. "));
        return;
    }
    db::Query q(conn, kCountLines);
    // The stock month is the issue date with its dashes removed and cut to six characters, so
    // yyyy-mm-dd becomes yyyymm.
    q.bind(QStringLiteral("SILS_DATE"), medSILS_DATE->dateText())
        .bind(QStringLiteral("STRG_CODE"), strg)
        .bind(QStringLiteral("STOC_YYMM"), QString(medDELI_DATE->dateText()).remove(u'-').left(6));
    q.exec();
    while (q.next()) {
        const double stock = q.number(QStringLiteral("STOC_QTY"));
        // Items without positive stock are skipped; every other one becomes a line whose quantity
        // is its whole stock.
        if (stock <= 0)
            continue;
        lines()->appendLine({{QStringLiteral("ITEM_CODE"), q.text(QStringLiteral("ITEM_CODE"))},
                             {QStringLiteral("ITEM_NAME"), q.text(QStringLiteral("ITEM_NAME"))},
                             {QStringLiteral("ITEM_STANDARD1"), q.text(QStringLiteral("ITEM_STANDARD1"))},
                             {QStringLiteral("STOCK_QTY"), stock}, {QStringLiteral("QTY"), stock},
                             {QStringLiteral("SOOBUL_UNIT_NM"), q.text(QStringLiteral("SOOBUL_UNIT_NM"))},
                             {QStringLiteral("REMARK"), QStringLiteral("실사조정수량불러오기")}});
    }
}

#include "moc_IssueEntry.cpp"
