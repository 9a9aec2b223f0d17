#pragma once
// The database work of the modes, as the program does it.

#include "IBRestMain.h"

class TUpdaterServices : public TUpdaterOperations {
public:
    void CheckService(TIBRestMainForm& form) override;
    void RunUpdate(TIBRestMainForm& form) override;
    QString SearchServer(TIBRestMainForm& form) override;
};
