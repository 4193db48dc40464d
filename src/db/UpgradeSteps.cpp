// The changes of the schema that the catalogue alone cannot carry out, in the
// order they were made. A new table, column or index, a widened type or a new
// key on rows that already fit it need no step: the upgrade derives them from
// the catalogue (db/Upgrade.h). A step is added, with the next number, when
// rows must be changed so that the new shape can hold them; a number is never
// reused or renumbered, as databases record the last one they took.

#include "db/Upgrade.h"

namespace db {

const std::vector<UpgradeStep> &upgradeSteps()
{
    static const std::vector<UpgradeStep> steps = {
        // The outlet sales became keyed by day and outlet. The cost report
        // always added up the rows of a day and outlet, so adding them up here
        // keeps its figures.
        {1, "JA020MS", "outlet sales keyed by day and outlet: the rows of one day and outlet added up into one "
                       "(rows without a day or an outlet, which no report counted, left out)",
         {QStringLiteral("CREATE TEMP TABLE UPGRADE_SALES AS "
                         "SELECT SALE_DATE, UPJANG_CODE, SUM(FOOD_AMT) AS FOOD_AMT, SUM(BEVE_AMT) AS BEVE_AMT "
                         "FROM JA020MS WHERE SALE_DATE IS NOT NULL AND UPJANG_CODE IS NOT NULL "
                         "GROUP BY SALE_DATE, UPJANG_CODE"),
          QStringLiteral("DELETE FROM JA020MS"),
          QStringLiteral("INSERT INTO JA020MS (SALE_DATE, UPJANG_CODE, FOOD_AMT, BEVE_AMT) "
                         "SELECT SALE_DATE, UPJANG_CODE, FOOD_AMT, BEVE_AMT FROM UPGRADE_SALES"),
          QStringLiteral("DROP TABLE UPGRADE_SALES")}},
        // The month rebuild re-derives only the stock documents marked as
        // written since it last looked (triggers mark them from now on):
        // every document posted before is marked once, so that the first
        // rebuild of a month also mends what was changed without a posting.
        {2, "OZ_POSTING_JOURNAL", "every posted stock document marked for the next month rebuild to look at once",
         {},
         {QStringLiteral("INSERT INTO OZ_POSTING_DIRTY (SRC_KIND, SRC_KEY) "
                         "SELECT DISTINCT SRC_KIND, SRC_KEY FROM OZ_POSTING_JOURNAL")}},
    };
    return steps;
}

} // namespace db
