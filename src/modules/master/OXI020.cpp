/*
 * The whole screen is ClassTreeScreen, configured by an id and three strings.
 */
#include "modules/master/OXI020.h"

TfrmOXI020::TfrmOXI020(QWidget *parent)
    : ClassTreeScreen(QStringLiteral("OXI020"),
                      {QStringLiteral("품목분류코드 등록"), QStringLiteral("OX030MS"), QStringLiteral("OX030MS_VIEW")}, parent)
{
}

#include "moc_OXI020.cpp"
