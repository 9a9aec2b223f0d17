#pragma once
// The everyday names a clerk calls a form's paper by, which neither its caption nor its title says
// ("Holerite" and "Contracheque" of the payslip): the host finds the form by them too. A form's unit
// registers them beside its class, and they go when its package unloads.

#include <QString>
#include <QStringList>

#include <initializer_list>

void RegisterNamesOfClass(const QString& className, const QStringList& names);
void UnRegisterNamesOfClass(const QString& className);
// "" none.
QStringList NamesOfClass(const QString& className);

class TRegistroNomes {
public:
    TRegistroNomes(const char* className, std::initializer_list<const char*> nomes);
    ~TRegistroNomes();
    TRegistroNomes(const TRegistroNomes&) = delete;
    TRegistroNomes& operator=(const TRegistroNomes&) = delete;

private:
    QString m_name;
};

// FOLHA_NOMES_DO_FORMULARIO(TfrmRecibo, "Holerite", "Contracheque"), beside the class's registration.
#define FOLHA_NOMES_DO_FORMULARIO(Classe, ...) \
    static const TRegistroNomes registroNomes_##Classe(#Classe, {__VA_ARGS__})
