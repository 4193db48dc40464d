#pragma once
// What the two transfer confirmation screens share: their list of one kind
// of transfer and what confirming or cancelling a transfer writes.

#include "modules/issues/StockConfirmation.h"

// The confirmation of transfers of `kind` ('1' transfer, '2' transfer
// issue-out, whose issue follows the transfer's state). The texts and the
// list's columns are the screen's own.
StockConfirmation TransferConfirmation(const QString &caption, const QString &kind, const QString &panelTitle,
                                       const QString &warehouseLabel, const QString &numberLabel,
                                       QVector<widgets::GridColumn> columns);
