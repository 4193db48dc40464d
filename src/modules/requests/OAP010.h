#pragma once
// 구매의뢰서: the purchase request form, landscape, with the approval boxes
// of the requesting and the purchasing department. Money on the form is
// counted from the estimated price rounded to whole won.

#include "framework/TablePrintout.h"

namespace db { class Connection; }

class TfrmOAP010 : public TablePrintout {
public:
    TfrmOAP010();

    // Reads the request of that number; false when there is none.
    bool open(db::Connection &conn, const QString &purcNo);
    // The one operation of the form: the request to the preview or the printer.
    bool Execute(const QString &purcNo, bool toPreview, QWidget *parent = nullptr);

    widgets::RecordSet cdsHeader;
    QString total;   // S_AMT: empty for a request without lines

private:
    QString head(const char *field) const;
    void buildHeader();
    void buildSummary();
};
