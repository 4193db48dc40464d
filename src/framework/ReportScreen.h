#pragma once
// The list screens that show one report of the catalogue in place of the
// server report viewer: search fields declared as a list screen's, the
// report filling the screen below them. "조회(F3)" opens the report with the
// bracketed parameter text made of the texts of the named fields, in their
// order ("/rp [a][b]"); the viewer pages, prints and saves it itself, so the
// screen's own print and preview stay hidden. The search fields may have
// code searches, declared as on entry screens.
//
//   ReportScreen(QStringLiteral("OHS030"),
//                {.search = {{"메뉴명칭", "edtRECI_NAME", "RECI_NAME", ListSearchField::Text, 100}},
//                 .reportFile = "RECIPE_Master.mrd", .parameterFields = {"edtRECI_NAME"}});

#include "framework/FieldHooks.h"
#include "framework/ListParts.h"
#include "framework/ZZS010.h"

class Lookups;
class TPopupBtn;
struct Lookup;
namespace reports { class ReportViewer; }

struct ReportScreenSpec {
    QString caption = {};              // empty: the screen has no title of its own
    QVector<ListSearchField> search;
    QString reportFile;                // as the report server names it, e.g. "RECIPE_SHEET.mrd"
    QStringList parameterFields;       // object names of the search fields giving the parameters
};

class ReportScreen : public TfrmZZS010, public FieldHandlers {
    Q_OBJECT
public:
    ReportScreen(const QString &programId, ReportScreenSpec spec, QWidget *parent = nullptr);

    // The button rule, then the report with the fields' texts.
    bool bbtSearchClick() override;

    reports::ReportViewer *viewer() const { return m_viewer; }
    // "/rp [" + the first field's text + "][" … "]".
    QString parameterText() const;
    // A search field by its object name.
    QWidget *searchField(const QString &objectName) const { return m_search.field(objectName); }

    // Declared code searches on the search fields (framework/Lookups.h).
    void InstallLookups(const QList<Lookup> &lookups);
    TPopupBtn *PopupBtn(const QString &objectName) const;

protected:
    void glOnEnterEvent(QWidget *control) override;
    void glOnExitEvent(QWidget *control) override;
    bool glOnKeyDown(QWidget *control, QKeyEvent *event) override;
    void glOnKeyPress(QWidget *, QKeyEvent *) override {}
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ReportScreenSpec m_spec;
    SearchPanel m_search;
    reports::ReportViewer *m_viewer;
    FieldEvents m_fieldEvents{*this};
    Lookups *m_lookups = nullptr;
};
