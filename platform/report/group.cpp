/*
 * A group's bands take their names from it: "City" gives "CityHeader" and "CityFooter".
 */
#include "group.h"

#include <utility>

namespace rpt {

// m_name is declared before the bands, so it is already set when their names are built.
Group::Group(QString name, QString breakField)
    : m_name(std::move(name)), m_breakField(std::move(breakField)),
      m_header(Band::Kind::GroupHeader, m_name + QStringLiteral("Header")),
      m_footer(Band::Kind::GroupFooter, m_name + QStringLiteral("Footer")) {}

} // namespace rpt
