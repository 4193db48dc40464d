#pragma once
// What the receiving reports share: their search fields (the period, the
// supplier searched by name, the warehouse and the item with their code
// searches), the check of a date box being left, the conditions of the last
// search as the printouts name them, and the argument of the food-material
// summaries of the report catalogue.

#include "framework/ListScreen.h"

namespace reports { struct Document; }
struct TableSpec;

namespace receiving {

// "검수기간" medORDE_DATE_S " ~ " medORDE_DATE_E, bound to INSP_DATE_S and
// INSP_DATE_E (or the parameters given).
QVector<ListSearchField> PeriodFields(const QString &label, const QString &startParam = QStringLiteral("INSP_DATE_S"),
                                      const QString &endParam = QStringLiteral("INSP_DATE_E"));
// "거 래 처": the code (read only, bound to C_CODE) and the name typed to search it.
QVector<ListSearchField> SupplierFields();
// "창고코드": the code typed in capitals (bound to STRG_CODE) and its name.
QVector<ListSearchField> WarehouseFields();
// "품목코드": the code (read only, bound to ITEM_CODE) and the name typed to search it.
QVector<ListSearchField> ItemFields();

// The food materials of the food-material summaries: item type '02' (common code 'O0001', "식자재").
inline const QString kFoodItemType = QStringLiteral("02");
// The period of a catalogue report's first two parameters as 'YYYY-MM-DD';
// a parameter that is no date is refused with "조회기간을 정확히 입력하세요".
std::pair<QString, QString> ReportPeriod(const QStringList &parameters);
// A condition of a catalogue report: the value, or "전  체" when it is empty.
QString ValueOrAll(const QString &value);

// A food-material summary of the report catalogue: the statement's food lines
// (bound to INSP_DATE_S, INSP_DATE_E, C_CODE, ITEM_CODE, STRG_CODE and
// ITEM_TYPE) laid out in the table for the parameters
// [start][end][supplier][item][warehouse], each named on a condition line.
reports::Document FoodSummary(db::Connection &conn, TableSpec spec, const QString &statement, const QStringList &parameters);

// The food-material summaries' argument: "/rp [start][end][supplier][item][warehouse]",
// the dates as the digits typed.
QString FoodSummaryArgument(const QString &start, const QString &end, const QString &supplier, const QString &item,
                            const QString &warehouse);

class ReceivingReportScreen : public ListScreen {
    Q_OBJECT
public:
    ReceivingReportScreen(const QString &programId, ListScreenSpec spec, QWidget *parent = nullptr);

    // The condition texts of the last search, in the order of the printout's condition lines.
    const QStringList &searchedConditions() const { return m_conditions; }

protected:
    void glSelect() override;
    // The condition texts of the fields as they stand, for the printout.
    virtual QStringList conditionTexts() const { return {}; }
    // Before a search: both dates of the period hold a date; otherwise
    // `message` and the focus in the first short box (or in `focus`).
    bool periodComplete(const QString &message, const QString &focus = {});

    // The name of a chosen code, or "전  체" when none is chosen.
    QString nameOrAll(const QString &codeField, const QString &nameField) const;
    // "[code] name" of a chosen code, or "전  체" when none is chosen.
    QString codeAndNameOrAll(const QString &codeField, const QString &nameField) const;
    QString fieldText(const QString &objectName) const;
    // The digits typed into a date box.
    QString typedDigits(const QString &objectName) const;
    // The period searched for: "YYYY-MM-DD ~ YYYY-MM-DD".
    QString periodText() const;
    // The screen shows no navigation buttons.
    void hideNavigation();

private:
    QStringList m_conditions;
};

} // namespace receiving
