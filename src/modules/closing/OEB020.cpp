/*
 * Sets up the system closing screen, which closes a purchase-closed month and cancels a month
 * closed both ways through closing::CloseSystemMonth and CancelSystemMonth.
 */
#include "modules/closing/OEB020.h"
#include "framework/Checks.h"
#include "modules/closing/ClosingWrite.h"

TfrmOEB020::TfrmOEB020(QWidget *parent)
    : MonthClosingScreen(QStringLiteral("OEB020"), QStringLiteral("전산마감"),
                         {QStringLiteral("전산마감"), mcPurchaseClosed, mcBothClosed,
                          &closing::CloseSystemMonth, &closing::CancelSystemMonth},
                         parent)
{
}

#include "moc_OEB020.cpp"
