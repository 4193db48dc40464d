#pragma once
// A list screen that shows a report of the catalogue instead of a grid: the
// declared search fields, and "조회(F3)" opening the report in the viewer
// below them with the bracketed parameter text made of the fields ("/rp
// [a][b]"). The viewer pages, prints and saves the report itself, so the
// screen has no print of its own. The search fields may have code searches,
// declared as on entry screens (InstallLookups).
//
//   ReportScreen(QStringLiteral("OHS030"),
//                {.search = {{"메뉴명칭", "edtRECI_NAME", {}, ListSearchField::Text, 100}},
//                 .reportFile = "report/구매자재관리/RECIPE_Master.mrd",
//                 .parameterFields = {"edtRECI_NAME"}});

#include "framework/ListParts.h"
#include "framework/ZOI010.h"

namespace reports { class ReportViewer; }

struct ReportScreenSpec {
    QString caption = {};
    QVector<ListSearchField> search;
    QString reportFile;               // "report/구매자재관리/ItemSection.mrd"
    // The search fields whose texts are the report's parameters, in order;
    // a screen that makes its parameters otherwise overrides reportArgument().
    QStringList parameterFields = {};
};

class ReportScreen : public TfrmZOI010 {
    Q_OBJECT
public:
    ReportScreen(const QString &programId, const ReportScreenSpec &spec, QWidget *parent = nullptr);

    reports::ReportViewer *viewer() const { return m_viewer; }
    // The parameter text the next search opens the report with.
    QString parameterText() const { return reportArgument(); }
    QWidget *searchField(const QString &objectName) const { return m_search.field(objectName); }

protected:
    void glSelect() override;
    // "/rp [a][b]" for the search fields as they stand.
    virtual QString reportArgument() const;
    // A search field's text as typed (a date as shown).
    QString fieldText(const QString &objectName) const;

private:
    QStringList m_parameterFields;
    SearchPanel m_search;
    reports::ReportViewer *m_viewer;
};
