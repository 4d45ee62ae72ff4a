#pragma once

#include <QStringView>

namespace ds {

// SQL LIKE without an escape character: "%" stands for any run of characters (also none),
// "_" for exactly one; every other character matches itself, case-sensitively.
bool likeMatches(QStringView text, QStringView pattern);

} // namespace ds
