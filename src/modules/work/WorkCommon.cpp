/*
 * Builds the pieces of SQL and the code searches the work screens share. name yields a scalar
 * subquery that looks up a name for a code column. The department and employee helpers fix it to
 * their tables, and RequestColumns joins four such lookups into a SELECT list. Each Lookup bundles
 * a query with the column typed text is matched against, plus the list titles and widths.
 */
#include "modules/work/WorkCommon.h"

#include "framework/SharedSql.h"

namespace work {

namespace {

// .arg fills %1 to %4 in order: table, name column, code column, outer column.
// departmentName("A.DEPT_CODE") gives "(SELECT MAX(N.AFF_DEPT_NAME) FROM QA160MS N WHERE
// N.AFF_DEPT_CODE = A.DEPT_CODE)". MAX makes it one value even when a code repeats, and NULL when
// the code has no row.
QString name(const char *table, const char *nameColumn, const char *codeColumn, const char *column)
{
    return QStringLiteral("(SELECT MAX(N.%2) FROM %1 N WHERE N.%3 = %4)")
        .arg(QLatin1String(table), QLatin1String(nameColumn), QLatin1String(codeColumn), QLatin1String(column));
}

QString departmentName(const char *column) { return name("QA160MS", "AFF_DEPT_NAME", "AFF_DEPT_CODE", column); }
QString employeeName(const char *column) { return name("QA010MS", "EMP_K_NAME", "EMP_NO", column); }

const QStringList kEmployeeTitles = {QStringLiteral("사원번호"), QStringLiteral("사 원 명")};

} // namespace

// Both the titles and the widths give one entry per selected column: code, then name. The caller
// chooses the name title, so each screen can label the department its own way.
Lookup DepartmentLookup(const QString &button, const QStringList &into, const QString &nameTitle,
                        const LookupOptions &options)
{
    return {button, into,
            QStringLiteral("SELECT AFF_DEPT_CODE, AFF_DEPT_NAME FROM QA160MS WHERE USE_YN = 'Y' AND DEPT_AFF_YN <> 'Y' "
                           "ORDER BY AFF_DEPT_CODE"),
            QStringLiteral("AFF_DEPT_NAME"), TypedIn::Name, {QStringLiteral("부서코드"), nameTitle},
            {QStringLiteral("8"), QStringLiteral("30")}, options};
}

// Under SQL's <> comparison, an employee whose EMP_STAY_CODE is NULL is left out as well.
Lookup RequesterLookup(const QString &button, const QStringList &into, const LookupOptions &options)
{
    return {button, into,
            QStringLiteral("SELECT EMP_NO, EMP_K_NAME FROM QA010MS WHERE EMP_STAY_CODE <> '02' ORDER BY EMP_NO"),
            QStringLiteral("EMP_K_NAME"), TypedIn::Name, kEmployeeTitles, {QStringLiteral("10"), QStringLiteral("20")},
            options};
}

// Unlike RequesterLookup, this lookup has no WHERE, so any employee number a record can hold is
// found.
Lookup WorkerLookup(const QString &button, const QStringList &into, const LookupOptions &options)
{
    return {button, into, QStringLiteral("SELECT EMP_NO, EMP_K_NAME FROM QA010MS ORDER BY EMP_NO"),
            QStringLiteral("EMP_K_NAME"), TypedIn::Name, kEmployeeTitles, {QStringLiteral("10"), QStringLiteral("20")},
            options};
}

// The search column is written "A.ITEM_NAME" because the query aliases OX010MS as A. There are
// four titles and four widths, one for each selected column.
Lookup MaterialLookup(const QString &button, const QStringList &into, const LookupOptions &options)
{
    return {button, into,
            QStringLiteral("SELECT A.ITEM_CODE, A.ITEM_NAME, A.ITEM_STANDARD1, %1 SOOBUL_UNIT_NM "
                           "  FROM OX010MS A WHERE A.USE_YN = 'Y' ORDER BY A.ITEM_NAME")
                .arg(sql::UnitName(QStringLiteral("A.SOOBUL_UNIT"))),
            QStringLiteral("A.ITEM_NAME"), TypedIn::Name,
            {QStringLiteral("품목코드"), QStringLiteral("품 목 명"), QStringLiteral("규    격"), QStringLiteral("단위")},
            {QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("20"), QStringLiteral("6")}, options};
}

// The caller's FROM must alias the work request table as A. Each %n is a name subquery, filled in
// order: requesting department, requester, work department, worker.
QString RequestColumns()
{
    return QStringLiteral("A.JOB_DATE, A.DEPT_CODE, %1 DEPT_CODE_NM, A.JOB_SEQ, A.JOB_NO, A.JOB_EMP_NO, "
                          "%2 JOB_EMP_NO_NM, A.JOB_TEL, A.JOB_STORY, A.WORK_DEPT, %3 WORK_DEPT_NM, A.WORK_YN, "
                          "A.WORK_DATE, A.WORK_TEL, A.WORK_EMP_NO, %4 WORK_EMP_NO_NM")
        .arg(departmentName("A.DEPT_CODE"), employeeName("A.JOB_EMP_NO"), departmentName("A.WORK_DEPT"),
             employeeName("A.WORK_EMP_NO"));
}

} // namespace work
