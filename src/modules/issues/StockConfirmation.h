#pragma once
// What the confirmation screens of issues and transfers share: the list of
// one kind of document by period, warehouse, state and number, its lines
// with the warehouse's stock, the panel with the confirmation date and the
// employee, and a run that posts each confirmed document and takes the
// posting of each cancelled one back. A cancellation is refused when the day
// the document was confirmed on is closed, whatever day the panel holds.

#include "framework/ApprovalScreen.h"

struct StockConfirmation {
    QString caption;
    QString panelTitle;            // e.g. "[ 출고확정 ]"
    QString table;                 // the documents, e.g. "OD010MS"
    QString dateField;             // search range med<…>_S/_E, parameters :<…>_S/:<…>_E
    QString warehouseLabel;        // search warehouse edtSTRG_CODE_S, parameter :STRG_CODE
    QString numberLabel;           // e.g. "출고번호"
    QString numberField;           // the key; search field edt<…>_S, parameter :<…>
    QString select;                // the list
    // The list rgdOD010MS: SEL, …, the number, APPR_GUBUN, APPR_GUBUN_NM,
    // APPR_DATE, APPR_EMP_NO, APPR_EMP_NO_NM.
    QVector<widgets::GridColumn> columns;
    QString linesGrid;             // object name of the line grid
    QString linesSeq;              // its hidden row number field
    QString lines;                 // the lines of the current document, parameters from its fields
    // Sets the document's state and posts it or takes its posting back; a
    // refused posting is raised as EUserExcept.
    ApprovalSpec::Act act;
    const history::Kind *history = nullptr;   // the documents' history (F7)
};

class StockConfirmationScreen : public ApprovalScreen {
    Q_OBJECT
public:
    StockConfirmationScreen(const QString &programId, const StockConfirmation &confirmation, QWidget *parent = nullptr);
};
