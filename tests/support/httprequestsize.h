#pragma once

// Request boundaries for the small HTTP peers of the tests.

#include <QByteArray>

namespace TolvexTest {

// Size of the first complete request at the front of buffer (head, blank line and the
// Content-Length body), or 0 while it has not fully arrived.
int completeHttpRequestSize(const QByteArray& buffer);

} // namespace TolvexTest
