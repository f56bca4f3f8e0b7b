/*
 * Registers a QTest expectation for the warning a failed Z_ASSERT prints, for any file and line,
 * with the expression escaped so its symbols match literally.
 */
#include "tests/support/assertexpect.h"

#include <QRegularExpression>
#include <QtTest>

namespace TolvexTest {

void expectAssert(const QString& expression)
{
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Z_ASSERT \\S+ @ \\d+\\nfailed expression: ")
                                            + QRegularExpression::escape(expression) + QLatin1Char('$')));
}

} // namespace TolvexTest
