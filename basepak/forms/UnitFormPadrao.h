#pragma once
// Base of every form and dialog of the packages: the Delphi-style life cycle hooks and Enter
// moving to the next control.

#include <QDialog>

class TFormPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TFormPadrao(QWidget* parent = nullptr);

    // A control that handles Enter itself (search edits) sets this property to true.
    static constexpr const char* EnterProprio = "folhaEnterProprio";

    // Closes unless FormCloseQuery refuses (Esc and the window's close box come here).
    void reject() override;
    void done(int result) override;

protected:
    virtual void FormShow() {}
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose() {}

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_shown = false;
};
