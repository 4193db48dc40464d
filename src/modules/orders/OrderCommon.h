#pragma once
// What the order screens share: an order's lines as grids show them, the
// supplier list of the order search and the ordering company's block.

#include "widgets/GridColumn.h"

#include <QString>
#include <QVector>

namespace db { class Connection; }
namespace widgets { class MaskEdit; }

namespace orders {

// Suppliers for the code searches: code, name, registration number, representative.
extern const char *const kSupplierSql;
// Titles of the supplier lists.
QStringList supplierTitles();

// The ordering company's block of the order printouts: six lines (상호,
// 주소, 대표자, 등록번호, 업태, 종목), their captions and the site's values
// (common codes '01' … '06' under kHeadOrderingCompany).
constexpr int kCompanyLines = 6;
QString CompanyCaption(int line);
QStringList OrderingCompany(db::Connection &conn);

// kit::CheckDateOnLeave.
void checkDateOnExit(widgets::MaskEdit *edit);

// The lines of one order (:ORDE_DATE, :C_CODE, :ORDE_NUM) as the order line
// grid shows them, and that grid's columns.
QString orderLinesSql();
QVector<widgets::GridColumn> orderLineColumns(const QString &remarkTitle);
// The item, quantity and money columns of an order line in any list of them.
QVector<widgets::GridColumn> orderItemColumns();

} // namespace orders
