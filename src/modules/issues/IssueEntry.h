#pragma once
// The entry screens of issue documents share one shape: a list of issues,
// the header with the issuing warehouse, the lines with its stock (tested
// when a line is added and again at save) and a save that posts the issue.
//
// Two ways of keeping an issue: a normal issue carries a confirmation state
// (saved as confirmed; changed or deleted only after its confirmation was
// cancelled elsewhere, when it is not posted), an other issue (disposal,
// loss) is posted for as long as it exists (a change reverses the posting
// and posts the new content, a delete reverses it).

#include "modules/issues/StockEntry.h"

class QComboBox;

struct IssueEntrySpec {
    QString programId;
    QString caption;
    QString kindFilter;                  // condition over A.DELI_GUBUN of the listed issues
    QVector<widgets::GridColumn> columns;   // the list rgdOD010MS
    bool confirmed;                      // a normal issue: kind '1' saved as confirmed
    QList<QPair<QString, QString>> kinds;   // an other issue: the kinds to choose (code, name), the first by default
    QString dateRequired;
    bool loadsCounts;                    // "실사조정 자료 불러오기" for outlets
    bool prints;                         // the issue request form, to the preview or the printer
};

class IssueEntry : public StockEntry {
    Q_OBJECT
public:
    IssueEntry(const IssueEntrySpec &spec, QWidget *parent = nullptr);

    // search panel
    widgets::MaskEdit *medDELI_DATE_S, *medDELI_DATE_E;
    // header
    widgets::MaskEdit *medDELI_DATE;
    QLineEdit *edtSTRG_CODE, *edtSTRG_CODE_NM, *edtDELI_NO;
    QComboBox *cbDELI_GUBUN = nullptr;
    // lists
    widgets::DataGrid *rgdOD010MS, *rgdOD010DT;
    widgets::RecordSet *cdsOD010MS, *cdsOD010DT;
    // counted quantities of an outlet
    widgets::MaskEdit *medSILS_DATE = nullptr;
    QPushButton *btnLoad = nullptr;

    void btnLoadClick();

protected:
    void writeDocument(db::Connection &conn, bool inserting) override;
    void removeDocument(db::Connection &conn, const Params &key) override;
    void startDocument() override;
    QList<PanelCheck> headerChecks() const override;
    void documentShown(int row) override;
    void printDocument(bool toPreview) override;
    bool refuseDelete(const Params &key) override;

private:
    void buildHeader();
    void buildCountLoader();
    QString kindCode() const;
    QString kindName(const QString &code) const;

    bool m_confirmed;
    QList<QPair<QString, QString>> m_kinds;
    QString m_dateRequired;
};
