#pragma once
// The entry screens of transfers between warehouses share one shape: a list
// of transfers of one kind, the header with the source and the target
// warehouse, the lines with the source's stock, saved as confirmed and posted
// at once; only a transfer whose confirmation was cancelled can be changed.
// A transfer issue-out also writes the issue of the target warehouse with
// the same lines, which follows the transfer in every step.

#include "modules/issues/StockEntry.h"

struct TransferSpec {
    QString programId;
    QString caption;
    QString kind;                  // MOVE_GUBUN: '1' transfer, '2' transfer issue-out (with its issue)
    QString periodLabel, dateLabel, sourceLabel, targetLabel, numberLabel, linesCaption;
    QVector<widgets::GridColumn> columns;   // the list rgdOD020MS
    QString sourceRequired, targetRequired, sameWarehouses, linesRequired;
    QString printTitle;
    bool issueLeg() const { return kind == QLatin1String("2"); }
};

class TransferEntry : public StockEntry {
    Q_OBJECT
public:
    TransferEntry(const TransferSpec &spec, QWidget *parent = nullptr);

    // header
    widgets::MaskEdit *medMOVE_DATE;
    QLineEdit *edtFROM_STRG_CODE, *edtFROM_STRG_CODE_NM, *edtTO_STRG_CODE, *edtTO_STRG_CODE_NM, *edtMOVE_NO, *edtDELI_NO;
    // lists
    widgets::DataGrid *rgdOD020MS, *rgdOD020DT;
    widgets::RecordSet *cdsOD020MS, *cdsOD020DT;

protected:
    void writeDocument(db::Connection &conn, bool inserting) override;
    void removeDocument(db::Connection &conn, const Params &key) override;
    QList<PanelCheck> headerChecks() const override;
    Params searchParams() const override;
    void printDocument(bool toPreview) override;

private:
    void buildHeader();

    TransferSpec m_spec;
};
