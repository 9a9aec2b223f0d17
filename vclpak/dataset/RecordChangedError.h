#pragma once
// The refusal of an update or delete that found no row with its key and the values it read:
// another user changed or removed the row since it was read.

#include "db/FbDatabase.h"

namespace vcl {

class RecordChangedError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

}  // namespace vcl
