#pragma once
// A telephone as every paper prints it.

#include <QString>

namespace vcl {

// The area code in parentheses when there is one (its leading zeros dropped, "011" -> "(11)"), a
// blank and the number of 8 or 9 digits with the hyphen before the last four ("(11) 91234-5678");
// empty without a number. A number stored with its area code in front ("1131415926",
// "11931415926") prints that one: "(11) 3141-5926", "(11) 93141-5926".
QString phonePrinted(const QString& areaCode, const QString& stored);

}  // namespace vcl
