/*
 * Builds the entry screen shared by both kinds of transfer on top of StockEntry, from a
 * TransferSpec that supplies the texts, columns and kind. The constructor sets up, in order, the
 * grids, the header, the line panel, the warehouse and item lookups and the header binding, then
 * calls completeForm(). Saving and deleting go through writeTransfer and removeTransfer, and after
 * a save the list row is set to what was stored, since a transfer is saved confirmed. Printing
 * fills the ODP020 form from the current list row.
 */
#include "modules/issues/TransferEntry.h"

#include "framework/Controls.h"
#include "framework/LineEditor.h"
#include "framework/Lookups.h"
#include "framework/SharedSql.h"
#include "modules/issues/IssueCommon.h"
#include "modules/issues/ODP020.h"
#include "modules/issues/TransferWrite.h"
#include "session/Session.h"
#include "widgets/Edits.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace kit;
using namespace issues;

namespace {

// Lists transfers of the kind searchParams binds as MOVE_GUBUN; the warehouse filters match by
// prefix and an empty code matches all. DELI_NUM is the serial of the issue with the transfer's
// DELI_NO, and it is null for a plain transfer.
const QString kSelect = QStringLiteral(R"(SELECT A.MOVE_DATE, A.MOVE_NO, A.FROM_STRG_CODE,
  (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.FROM_STRG_CODE) FROM_STRG_CODE_NM,
  A.TO_STRG_CODE, (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.TO_STRG_CODE) TO_STRG_CODE_NM,
  A.MOVE_NUM, A.MOVE_GUBUN, CASE A.MOVE_GUBUN WHEN '1' THEN '창고이동' WHEN '2' THEN '이동불출' ELSE '' END MOVE_GUBUN_NM,
  A.DELI_NO, (SELECT MAX(D.DELI_NUM) FROM OD010MS D WHERE D.DELI_NO = A.DELI_NO) DELI_NUM,
  A.APPR_GUBUN, %1 APPR_GUBUN_NM, A.APPR_EMP_NO, A.APPR_DATE
FROM OD020MS A
WHERE A.MOVE_DATE BETWEEN :MOVE_DATE_S AND :MOVE_DATE_E
  AND A.MOVE_GUBUN = :MOVE_GUBUN
  AND A.FROM_STRG_CODE LIKE COALESCE(:FROM_STRG_CODE,'') || '%'
  AND A.TO_STRG_CODE LIKE COALESCE(:TO_STRG_CODE,'') || '%'
ORDER BY A.MOVE_DATE, A.FROM_STRG_CODE, A.TO_STRG_CODE, A.MOVE_NUM)").arg(StateNameSql(QStringLiteral("A.APPR_GUBUN")));

// Maps the spec onto the generic document screen; the two name boxes in the search bind nothing.
// keyFields are in the order of KeyParams(TransferKey): date, source, target, serial.
// writeDocument and removeDocument rely on this order when they read the key by position.
DocumentScreenSpec Spec(const TransferSpec &transfer)
{
    using Field = ListSearchField;
    return {
        .caption = transfer.caption,
        .search = {
            {transfer.periodLabel, QStringLiteral("medMOVE_DATE_S"), QStringLiteral("MOVE_DATE_S"), Field::Date},
            {QStringLiteral("~"), QStringLiteral("medMOVE_DATE_E"), QStringLiteral("MOVE_DATE_E"), Field::Date},
            {transfer.sourceLabel, QStringLiteral("edtFROM_STRG_CODE_S"), QStringLiteral("FROM_STRG_CODE"), Field::Code, 3, 40},
            {QString(), QStringLiteral("edtFROM_STRG_CODE_NM_S"), QString(), Field::Text, 0, 110, true},
            {transfer.targetLabel, QStringLiteral("edtTO_STRG_CODE_S"), QStringLiteral("TO_STRG_CODE"), Field::Code, 3, 40},
            {QString(), QStringLiteral("edtTO_STRG_CODE_NM_S"), QString(), Field::Text, 0, 110, true},
        },
        .listSql = kSelect,
        .list = {QStringLiteral("rgdOD020MS"), transfer.columns, {}, 0, {{QStringLiteral("갯수"), 0}}},
        .keyFields = {QStringLiteral("MOVE_DATE"), QStringLiteral("FROM_STRG_CODE"), QStringLiteral("TO_STRG_CODE"),
                      QStringLiteral("MOVE_NUM")},
        .linesSql = StockLinesSql(QStringLiteral("OD020DT"), QStringLiteral("MOVE_SEQ"), QStringLiteral("FROM_STRG_CODE"),
                                  QStringLiteral("A.MOVE_DATE = :MOVE_DATE AND A.FROM_STRG_CODE = :FROM_STRG_CODE "
                                                 "AND A.TO_STRG_CODE = :TO_STRG_CODE AND A.MOVE_NUM = :MOVE_NUM")),
        .lines = {QStringLiteral("rgdOD020DT"), StockLineColumns(QStringLiteral("MOVE_SEQ")), {}, 0, {{QStringLiteral("갯수")}}},
        .gate = TransferGate(transfer.kind),
        .noLinesMessage = transfer.linesRequired,
        .printable = true,
        .history = &TransferHistory(transfer.kind),
    };
}

} // namespace

TransferEntry::TransferEntry(const TransferSpec &spec, QWidget *parent)
    : StockEntry(spec.programId, Spec(spec), parent), m_spec(spec)
{
    // The base class creates the grids and record sets; these members only keep them under the
    // screen's element names.
    rgdOD020MS = listGrid();
    cdsOD020MS = listRecords();
    rgdOD020DT = linesGrid();
    buildHeader();
    // The line panel is given the source warehouse box and the date box, with the shortfall
    // message of this kind.
    buildLinePanel({m_spec.linesCaption, QStringLiteral("수    량"), QStringLiteral("품목코드는 반드시 입력하세요"),
                    TransferShortfall(m_spec.kind), QStringLiteral("MOVE_SEQ")},
                   edtFROM_STRG_CODE, medMOVE_DATE);
    // The line record set exists only after buildLinePanel.
    cdsOD020DT = lines()->records();
    lineColumn()->addStretch(1);

    const auto warehouse = [](const char *button, const char *code, const char *name, const LookupOptions &options = {}) {
        return lookup::Warehouse(QLatin1String(button), {QLatin1String(code), QLatin1String(name)}, false, options);
    };
    // The stock shown is the source's; a transfer issue-out refreshes it on choosing the item only.
    LookupOptions sourceChosen;
    // Picking a source warehouse refreshes the stock only for a plain transfer; an issue-out gets
    // no afterPick handler.
    if (!m_spec.issueLeg())
        sourceChosen.afterPick = [this](TPopupBtn &) { refreshStock(); };
    InstallLookups({
        warehouse("pbtnFROM_STRG_CODE_S", "edtFROM_STRG_CODE_S", "edtFROM_STRG_CODE_NM_S"),
        warehouse("pbtnTO_STRG_CODE_S", "edtTO_STRG_CODE_S", "edtTO_STRG_CODE_NM_S"),
        warehouse("pbtnFROM_STRG_CODE", "edtFROM_STRG_CODE", "edtFROM_STRG_CODE_NM", sourceChosen),
        warehouse("pbtnTO_STRG_CODE", "edtTO_STRG_CODE", "edtTO_STRG_CODE_NM"),
        itemLookup(),
    });
    setHeader({{"MOVE_DATE", medMOVE_DATE}, {"FROM_STRG_CODE", edtFROM_STRG_CODE},
               {"FROM_STRG_CODE_NM", edtFROM_STRG_CODE_NM}, {"TO_STRG_CODE", edtTO_STRG_CODE},
               {"TO_STRG_CODE_NM", edtTO_STRG_CODE_NM}, {"MOVE_NO", edtMOVE_NO}, {"DELI_NO", edtDELI_NO}},
              {medMOVE_DATE, edtFROM_STRG_CODE, edtTO_STRG_CODE, PopupBtn(QStringLiteral("pbtnFROM_STRG_CODE")),
               PopupBtn(QStringLiteral("pbtnTO_STRG_CODE"))});
    completeForm();
}

void TransferEntry::buildHeader()
{
    QGroupBox *panel = headerPanel();
    medMOVE_DATE = DateBox(panel, "medMOVE_DATE");
    edtFROM_STRG_CODE = CodeBox(panel, "edtFROM_STRG_CODE", 3, 40);
    edtFROM_STRG_CODE_NM = TextBox(panel, "edtFROM_STRG_CODE_NM", 0, ReadOnly, 110);
    edtTO_STRG_CODE = CodeBox(panel, "edtTO_STRG_CODE", 3, 40);
    edtTO_STRG_CODE_NM = TextBox(panel, "edtTO_STRG_CODE_NM", 0, ReadOnly, 110);
    // MOVE_NO and DELI_NO are read-only because writeTransfer draws them.
    edtMOVE_NO = TextBox(panel, "edtMOVE_NO", 15, ReadOnly, 110);
    edtDELI_NO = TextBox(panel, "edtDELI_NO", 15, ReadOnly, 110);
    Row row = {Labelled(m_spec.dateLabel, {medMOVE_DATE}),
               Labelled(m_spec.sourceLabel, {edtFROM_STRG_CODE, edtFROM_STRG_CODE_NM}),
               Labelled(m_spec.targetLabel, {edtTO_STRG_CODE, edtTO_STRG_CODE_NM}),
               Labelled(m_spec.numberLabel, {edtMOVE_NO})};
    // The issue number box is shown only for an issue-out; for a plain transfer it is hidden.
    if (m_spec.issueLeg())
        row << Labelled(QStringLiteral("출고번호"), {edtDELI_NO});
    else
        edtDELI_NO->hide();
    LabelledGrid(panel, {row});
}

Params TransferEntry::searchParams() const
{
    // Adds the screen's kind as MOVE_GUBUN, so each screen lists only its own kind of transfer.
    return StockEntry::searchParams() + Params{{QStringLiteral("MOVE_GUBUN"), m_spec.kind}};
}

QList<PanelCheck> TransferEntry::headerChecks() const
{
    return {{IsFilled(medMOVE_DATE), QStringLiteral("이동일자는 반드시 입력하세요"), medMOVE_DATE},
            {IsFilled(edtFROM_STRG_CODE), m_spec.sourceRequired, edtFROM_STRG_CODE},
            {IsFilled(edtTO_STRG_CODE), m_spec.targetRequired, edtTO_STRG_CODE},
            // Goods moved within one warehouse would leave it and arrive at once: no transfer.
            {[this] { return edtFROM_STRG_CODE->text().trimmed() != edtTO_STRG_CODE->text().trimmed(); },
             m_spec.sameWarehouses, edtTO_STRG_CODE}};
}

void TransferEntry::writeDocument(db::Connection &conn, bool inserting)
{
    // A new transfer takes its key from the list row being added, and its serial is ignored; an
    // edit uses the key it was opened with.
    const Params key = inserting ? documentKey(cdsOD020MS->currentRow()) : editKey();
    // An empty serial makes writeTransfer insert; MOVE_NO and DELI_NO are left empty for
    // writeTransfer to fill.
    TransferDraft draft{{key.at(0).second, key.at(1).second, key.at(2).second, inserting ? QString() : key.at(3).second},
                        m_spec.kind, stockLines(), {}, {}};
    writeTransfer(conn, draft);
    setListValue(QStringLiteral("MOVE_NUM"), draft.key.moveNum.toInt());
    setListValue(QStringLiteral("MOVE_NO"), draft.moveNo);
    setListValue(QStringLiteral("DELI_NO"), draft.deliNo);
    setListValue(QStringLiteral("MOVE_GUBUN"), m_spec.kind);
    setListValue(QStringLiteral("MOVE_GUBUN_NM"), m_spec.issueLeg() ? QStringLiteral("이동불출") : QStringLiteral("창고이동"));
    // Mirrors what the insert and confirm statements store: state '2' and APPR_DATE equal to the
    // move date.
    setListValue(QStringLiteral("APPR_GUBUN"), QStringLiteral("2"));
    setListValue(QStringLiteral("APPR_GUBUN_NM"), StateName(QStringLiteral("2")));
    setListValue(QStringLiteral("APPR_EMP_NO"), gEmpNo);
    setListValue(QStringLiteral("APPR_DATE"), draft.key.moveDate);
}

void TransferEntry::removeDocument(db::Connection &conn, const Params &key)
{
    // Positions 0 to 3 follow keyFields: date, source, target, serial.
    removeTransfer(conn, TransferKey{key.at(0).second, key.at(1).second, key.at(2).second, key.at(3).second}, m_spec.kind);
}

void TransferEntry::printDocument(bool toPreview)
{
    TfrmODP020 form;
    form.setTitle(m_spec.printTitle);
    form.setLabel(QStringLiteral("qrlMove_no"), listText(QStringLiteral("MOVE_NO")));
    form.setLabel(QStringLiteral("qrlMove_Date"), listText(QStringLiteral("MOVE_DATE")));
    // Gives e.g. "[101] name 에서 [205] name": source code and name, then target code and name.
    form.setLabel(QStringLiteral("qrlStrg_Code"), QStringLiteral("[%1] %2 에서 [%3] %4")
                                                      .arg(listText(QStringLiteral("FROM_STRG_CODE")),
                                                           listText(QStringLiteral("FROM_STRG_CODE_NM")),
                                                           listText(QStringLiteral("TO_STRG_CODE")),
                                                           listText(QStringLiteral("TO_STRG_CODE_NM"))));
    // The lines are read by the key of the current list row.
    form.run(documentKey(cdsOD020MS->currentRow()), toPreview, this);
}

#include "moc_TransferEntry.cpp"
