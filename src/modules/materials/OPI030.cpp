/*
 * Screen for the material type tree: a ClassTreeScreen over OP030MS, with OP020MS_VIEW as its
 * second table.
 */
#include "modules/materials/OPI030.h"

TfrmOPI030::TfrmOPI030(QWidget *parent)
    : ClassTreeScreen(QStringLiteral("OPI030"),
                      {QStringLiteral("자재유형코드등록"), QStringLiteral("OP030MS"), QStringLiteral("OP020MS_VIEW")}, parent)
{
}

#include "moc_OPI030.cpp"
