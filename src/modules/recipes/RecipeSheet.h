#pragma once
// The recipe work sheet both recipe screens print: the recipe under the title
// (menu, date, portions, price, cost and cost percentage), its ingredients as
// a table, then the loss, the total cost and the preparation instructions.
// The instructions follow a paragraph at a time, so that a long text runs on
// over the pages instead of leaving the paper.

#include "framework/TablePrintout.h"

namespace db { class Connection; }

// A cost as a sheet prints it, in whole units on a sheet that rounds them;
// nothing for a cost the closings never gave.
QString SheetCost(const QVariant &value, bool whole);

struct RecipeSheetSpec {
    TableSpec table;          // the ingredient columns; qryQuery reads the lines
    bool wholeCosts = false;  // unit, line and total costs and the cost percentage in whole units
};

class RecipeSheet : public TablePrintout {
public:
    explicit RecipeSheet(RecipeSheetSpec spec);

    // Reads the recipe and its lines (the lines statement gets :RECI_CODE and
    // `params`); false when there is no such recipe.
    bool open(db::Connection &conn, const QString &reciCode, const Params &params = {});
    // The portions "Portion :" shows; empty: the recipe's own.
    void setPortions(const QString &portions) { m_portions = portions; }

    widgets::RecordSet cdsHeader;

private:
    QString head(const char *field) const;
    void buildHeader();
    void buildInstructions();

    bool m_wholeCosts;
    QString m_portions;
    widgets::RecordSet m_paragraphs;
};
