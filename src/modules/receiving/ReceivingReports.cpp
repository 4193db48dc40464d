/*
 * Provides the search fields, condition texts and report helpers that the receiving report screens
 * and the food-material summaries of the report catalogue share. On the screen side,
 * ReceivingReportScreen's constructor installs code lookups only for the search fields its spec
 * contains. glSelect takes the condition texts before each search, so a printout names what was
 * searched. On the catalogue side, FoodSummary turns the positional parameters
 * [start][end][supplier][item][warehouse] into a checked period, four condition lines and bound
 * query parameters.
 */
#include "modules/receiving/ReceivingReports.h"

#include "framework/SharedSql.h"
#include "framework/TablePrintout.h"
#include "reports/Parameters.h"
#include "session/Dialogs.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QLineEdit>
#include <QToolButton>

#include <stdexcept>

namespace receiving {

namespace {

// The text shown for a condition left empty; ValueOrAll, nameOrAll and codeAndNameOrAll all return
// it.
const QString kAll = QStringLiteral("전  체");

// Reports whether the spec's search fields include one with this object name. The constructor uses
// it so that a screen gets only the lookups for widgets it actually has.
bool has(const ListScreenSpec &spec, const char *objectName)
{
    return std::any_of(spec.search.cbegin(), spec.search.cend(),
                       [&](const ListSearchField &f) { return f.objectName == QLatin1String(objectName); });
}

} // namespace

// The object names stay medORDE_DATE_S and medORDE_DATE_E whatever the label or parameters,
// because periodComplete and periodText look the boxes up by those names.
QVector<ListSearchField> PeriodFields(const QString &label, const QString &startParam, const QString &endParam)
{
    return {{label, QStringLiteral("medORDE_DATE_S"), startParam, ListSearchField::Date},
            {QStringLiteral("~"), QStringLiteral("medORDE_DATE_E"), endParam, ListSearchField::Date}};
}

QVector<ListSearchField> SupplierFields()
{
    // Only the code box is bound to a parameter (C_CODE); the name box has no parameter, so it
    // feeds the lookup and never the query.
    return {{QStringLiteral("거 래 처"), QStringLiteral("edtC_CODE_S"), QStringLiteral("C_CODE"), ListSearchField::Text, 10, 60, true},
            {{}, QStringLiteral("edtC_CODE_NM_S"), {}, ListSearchField::Text, 0, 120}};
}

QVector<ListSearchField> WarehouseFields()
{
    return {{QStringLiteral("창고코드"), QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("STRG_CODE"), ListSearchField::Code, 3, 40},
            {{}, QStringLiteral("edtSTRG_CODE_NM_S"), {}, ListSearchField::Text, 0, 110, true}};
}

QVector<ListSearchField> ItemFields()
{
    return {{QStringLiteral("품목코드"), QStringLiteral("edtITEM_CODE"), QStringLiteral("ITEM_CODE"), ListSearchField::Text, 8, 70, true},
            {{}, QStringLiteral("edtITEM_NAME"), {}, ListSearchField::Text, 0, 130}};
}

QString FoodSummaryArgument(const QString &start, const QString &end, const QString &supplier, const QString &item,
                            const QString &warehouse)
{
    // Empty values keep their brackets, so each position stays fixed; for example "S", "E", "C1",
    // "", "W" gives "/rp [S][E][C1][][W]".
    return QStringLiteral("/rp [%1][%2][%3][%4][%5]").arg(start, end, supplier, item, warehouse);
}

std::pair<QString, QString> ReportPeriod(const QStringList &parameters)
{
    // Both dates are converted before either is checked, and if either result is empty the report
    // is refused by throwing std::runtime_error with the message.
    const QString start = reports::parameterDate(parameters.value(0)), end = reports::parameterDate(parameters.value(1));
    if (start.isEmpty() || end.isEmpty())
        throw std::runtime_error("조회기간을 정확히 입력하세요");
    return {start, end};
}

// Text of only spaces counts as empty, and a value is returned trimmed; for example " A1 " gives
// "A1".
QString ValueOrAll(const QString &value) { return value.trimmed().isEmpty() ? kAll : value.trimmed(); }

reports::Document FoodSummary(db::Connection &conn, TableSpec spec, const QString &statement, const QStringList &parameters)
{
    // The period is checked first, so a bad period throws before any layout or query work is done.
    const auto [start, end] = ReportPeriod(parameters);
    // The four condition lines follow the parameter order (period, supplier, item, warehouse), and
    // setConditions below fills them in that same order.
    spec.conditions = {{"qrlPeriod", "◆기    간 : "}, {"qrlC_Code", "◆거 래 처 : "}, {"qrlItem_Code", "◆품    목 : "},
                       {"qrlStrg_Code", "◆창    고 : "}};
    spec.stackedConditions = true;
    TablePrintout form(spec);
    form.qryQuery = statement;
    form.setConditions({start + QStringLiteral(" ~ ") + end, ValueOrAll(parameters.value(2)), ValueOrAll(parameters.value(3)),
                        ValueOrAll(parameters.value(4))});
    // Codes are bound trimmed, so an empty supplier, item or warehouse binds an empty string;
    // ITEM_TYPE always limits the lines to kFoodItemType.
    return form.build(conn, {{QStringLiteral("INSP_DATE_S"), start}, {QStringLiteral("INSP_DATE_E"), end},
                             {QStringLiteral("C_CODE"), parameters.value(2).trimmed()},
                             {QStringLiteral("ITEM_CODE"), parameters.value(3).trimmed()},
                             {QStringLiteral("STRG_CODE"), parameters.value(4).trimmed()},
                             {QStringLiteral("ITEM_TYPE"), kFoodItemType}});
}

ReceivingReportScreen::ReceivingReportScreen(const QString &programId, ListScreenSpec spec, QWidget *parent)
    : ListScreen(programId, spec, parent)
{
    QList<Lookup> lookups;
    // Each lookup is added only when the spec has its code field, because the lookup names widgets
    // that a screen without those fields would not have.
    if (has(spec, "edtC_CODE_S"))
        lookups.append(lookup::Supplier(QStringLiteral("pbtnC_CODE_S"),
                                        {QStringLiteral("edtC_CODE_S"), QStringLiteral("edtC_CODE_NM_S")}, false));
    if (has(spec, "edtSTRG_CODE_S")) {
        Lookup warehouses = lookup::Warehouse(QStringLiteral("pbtnSTRG_CODE_S"),
                                              {QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("edtSTRG_CODE_NM_S")}, false);
        // Replaces the warehouse lookup's column titles; the two empty titles leave the third and
        // fourth columns without a heading.
        warehouses.titles = QStringList{QStringLiteral("창고코드"), QStringLiteral("창 고 명"), QString(), QString()};
        lookups.append(warehouses);
    }
    if (has(spec, "edtITEM_CODE"))
        lookups.append(lookup::StockItem(QStringLiteral("pbtnITEM_CODE"), {QStringLiteral("edtITEM_CODE"), QStringLiteral("edtITEM_NAME")}));
    InstallLookups(lookups);
}

void ReceivingReportScreen::glSelect()
{
    // The texts are taken before the search runs, so searchedConditions describes the last search
    // even if the fields are edited afterwards.
    m_conditions = conditionTexts();
    ListScreen::glSelect();
}

bool ReceivingReportScreen::periodComplete(const QString &message, const QString &focus)
{
    // The start box is checked before the end box, and a box passes only with exactly eight digits
    // typed. For example, six digits in the start box stops the search, shows the message and
    // moves the focus to that box unless `focus` names another widget.
    for (const char *name : {"medORDE_DATE_S", "medORDE_DATE_E"}) {
        auto *box = findChild<widgets::MaskEdit *>(QLatin1String(name));
        if (box->plainText().size() == 8)
            continue;
        ShowInfo(message);
        (focus.isEmpty() ? box : findChild<QWidget *>(focus))->setFocus();
        return false;
    }
    return true;
}

QString ReceivingReportScreen::fieldText(const QString &objectName) const
{
    const auto *edit = findChild<QLineEdit *>(objectName);
    // A missing widget yields an empty string, so a caller may ask about a field its spec does not
    // have.
    return edit ? edit->text().trimmed() : QString();
}

QString ReceivingReportScreen::typedDigits(const QString &objectName) const
{
    const auto *box = findChild<widgets::MaskEdit *>(objectName);
    return box ? box->plainText() : QString();
}

QString ReceivingReportScreen::periodText() const
{
    return searchText(QStringLiteral("medORDE_DATE_S")) + QStringLiteral(" ~ ") + searchText(QStringLiteral("medORDE_DATE_E"));
}

QString ReceivingReportScreen::nameOrAll(const QString &codeField, const QString &nameField) const
{
    // Emptiness is judged on the code box, so a name typed without a chosen code still gives the
    // all-text.
    return fieldText(codeField).isEmpty() ? kAll : fieldText(nameField);
}

QString ReceivingReportScreen::codeAndNameOrAll(const QString &codeField, const QString &nameField) const
{
    const QString code = fieldText(codeField);
    // For example, code "W01" with name "Main" gives "[W01] Main".
    return code.isEmpty() ? kAll : QStringLiteral("[%1] %2").arg(code, fieldText(nameField));
}

void ReceivingReportScreen::hideNavigation()
{
    for (QToolButton *b : {sbtFirst, sbtPrior, sbtNext, sbtLast})
        b->hide();
}

} // namespace receiving

#include "moc_ReceivingReports.cpp"
