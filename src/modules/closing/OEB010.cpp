/*
 * Sets up the purchase closing screen, which closes an open month and cancels a purchase-closed
 * one through closing::ClosePurchaseMonth and CancelPurchaseMonth.
 */
#include "modules/closing/OEB010.h"
#include "framework/Checks.h"
#include "modules/closing/ClosingWrite.h"

TfrmOEB010::TfrmOEB010(QWidget *parent)
    : MonthClosingScreen(QStringLiteral("OEB010"), QStringLiteral("구매마감"),
                         {QStringLiteral("구매마감"), mcOpen, mcPurchaseClosed,
                          &closing::ClosePurchaseMonth, &closing::CancelPurchaseMonth},
                         parent)
{
}

#include "moc_OEB010.cpp"
