#pragma once
// The parts a list screen and a document screen share: the search fields
// declared as ListSearchField, feeding the parameters of the list
// statement, and a read-only grid declared as ListGrid that opens empty
// with its columns bound.

#include "framework/Records.h"
#include "widgets/GridColumn.h"

class QHBoxLayout;
class QWidget;
namespace widgets { class DataGrid; class RecordSet; }

// An entry of a choice field: the text shown and the code the statement gets.
struct ListChoice {
    QString text;
    QString code;
};

// A field of the search panel: its caption and the edit right of it.
struct ListSearchField {
    // Date: 'YYYY-MM-DD', opens with the server's date. Month: 'YYYYMM', opens
    // with the server's month. Tick: a check box captioned by the label, "Y"
    // when ticked, else empty. Code: a code or document number, typed in
    // capitals and of code characters only (kit::CodeCharacters). Choice: a
    // drop-down list of `choices`, the first chosen at start; the chosen
    // entry's code.
    enum Kind { Text, Date, Month, Tick, Code, Choice };
    QString label;             // empty: no caption ("~" between two dates is one)
    QString objectName;        // e.g. "edtORDE_NO_S"
    QString param = {};        // parameter of the master statement; empty: bound by the screen
    Kind kind = Text;
    int maxLength = 0;
    int width = 0;             // pixels; 0: as wide as the panel gives
    bool readOnly = false;     // filled by a code search only
    QVector<ListChoice> choices = {};
};

// A heading above the titles of the columns first to last.
struct ListColumnGroup {
    QString title;
    int first;
    int last;
};

// A footer row: its title in the left header area, the column showing the
// number of rows and the columns showing their sums.
struct ListFooter {
    QString title;
    int countColumn = -1;
    QVector<int> sumColumns = {};
};

struct ListGrid {
    QString objectName;        // e.g. "rgdOB010MS"
    QVector<widgets::GridColumn> columns;
    QVector<ListColumnGroup> groups = {};
    int fixedColumns = 0;      // leading columns that stay when scrolling sideways
    QVector<ListFooter> footers = {};
};


class SearchPanel {
public:
    // Creates the declared fields in `layout` of `panel` from position `at`
    // on; date and month fields open with `today` ('YYYY-MM-DD'). Returns the
    // position after the last field.
    int build(QWidget *panel, QHBoxLayout *layout, int at, const QVector<ListSearchField> &fields,
              const QString &today);
    // The text of a field as the statement gets it: a date 'YYYY-MM-DD', a
    // month 'YYYYMM', a tick "Y" or empty, a choice its entry's code.
    QString text(const QString &objectName) const;
    // The declared fields with a parameter, bound to their texts.
    Params params() const;
    bool contains(const QWidget *w) const { return m_widgets.contains(const_cast<QWidget *>(w)); }
    // The first field that takes typing, where a screen's cursor starts.
    QWidget *firstField() const;
    QWidget *field(const QString &objectName) const;

private:
    QVector<ListSearchField> m_fields;
    QList<QWidget *> m_widgets;    // per declared field, in order
};

// The grid of a declared list over `records`, read-only, one row selected;
// the records take the columns' fields so the grid opens empty but bound.
widgets::DataGrid *BuildListGrid(QWidget *parent, const ListGrid &declared, widgets::RecordSet *records);
// The declared footers: counts and sums of what the grid holds now.
void ShowListFooters(widgets::DataGrid *grid, const ListGrid &declared);
