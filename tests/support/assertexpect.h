#pragma once

// Expectations for the non-fatal assertion Z_ASSERT: declares that the next failed check with the
// given expression text is expected (any file and line).

#include <QString>

namespace TolvexTest {

void expectAssert(const QString& expression);

} // namespace TolvexTest
