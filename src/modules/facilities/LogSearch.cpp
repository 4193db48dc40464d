/*
 * Describes the search panel of the facility logs and the statement conditions its fields feed.
 */
#include "modules/facilities/LogSearch.h"

#include "modules/facilities/FacilityCommon.h"

namespace facilities {

QVector<ListSearchField> LogSearchFields(const QString &periodLabel)
{
    using Field = ListSearchField;
    return {
        {QStringLiteral("시설파트"), QStringLiteral("cboFACI_PART_S"), QStringLiteral("FACI_PART"), Field::Choice, 0, 160, false,
         PartChoices(false)},
        {periodLabel, QStringLiteral("medREPA_DATE_S"), QStringLiteral("REPA_DATE_S"), Field::Date},
        {QStringLiteral("~"), QStringLiteral("medREPA_DATE_E"), QStringLiteral("REPA_DATE_E"), Field::Date},
        {QStringLiteral("시설코드"), QStringLiteral("edtFACI_CODE_S"), {}, Field::Text, 8, 70, true},
        {QString(), QStringLiteral("edtFACI_NAME_S"), QStringLiteral("FACI_NAME"), Field::Text, 100, 160},
    };
}

QString LogConditions()
{
    // Both dates are inclusive; an empty name gives the pattern '%', which matches every facility,
    // including one with no name.
    return QStringLiteral("A.REPA_DATE BETWEEN :REPA_DATE_S AND :REPA_DATE_E "
                          "AND COALESCE(B.FACI_NAME,'') LIKE COALESCE(:FACI_NAME,'') || '%' AND B.FACI_PART = :FACI_PART");
}

} // namespace facilities
