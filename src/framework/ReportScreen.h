#pragma once
// A list screen that shows a report of the catalogue instead of a grid: the
// declared search fields, and "조회(F3)" opening the report in the viewer
// below them with the parameter text the screen makes of the fields. The
// viewer pages, prints and saves the report itself.

#include "framework/ListParts.h"
#include "framework/ZOI010.h"

namespace reports { class ReportViewer; }

struct ReportScreenSpec {
    QString caption;
    QVector<ListSearchField> search;
    QString reportFile;        // "report/구매자재관리/ItemSection.mrd"
};

class ReportScreen : public TfrmZOI010 {
    Q_OBJECT
public:
    ReportScreen(const QString &programId, const ReportScreenSpec &spec, QWidget *parent = nullptr);

    reports::ReportViewer *viewer() const { return m_viewer; }

protected:
    void glSelect() override;
    // The parameter text "/rp [a][b]" of the report for the search fields as they stand.
    virtual QString reportArgument() const = 0;
    // A search field's text as typed (a date as shown).
    QString fieldText(const QString &objectName) const;

private:
    SearchPanel m_search;
    reports::ReportViewer *m_viewer;
};
