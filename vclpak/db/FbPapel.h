#pragma once
// The SQL role every attachment of a login other than SYSDBA takes: the program's users work
// through one role that holds their grants. None until set.

#include <QString>

namespace vcl {

void setUserRole(const QString& role);
QString userRole();

}  // namespace vcl
