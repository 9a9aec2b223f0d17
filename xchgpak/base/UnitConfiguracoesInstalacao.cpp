#include "base/UnitConfiguracoesInstalacao.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QVBoxLayout>

#include "base/UnitArquivoExportacao.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "manad/UnitArquivoMagneticoINSS.h"
#include "registry/ClassRegistry.h"
#include "registry/NomesDoFormulario.h"
#include "sefip/UnitRegistrosSEFIP.h"

FOLHA_REGISTRA_CLASSE(TfrmConfiguracoesInstalacao, "Configurações da Instalação", Arquivos);
FOLHA_NOMES_DO_FORMULARIO(TfrmConfiguracoesInstalacao, "Configurações", "Dados da Instalação",
                          "Fornecedor da Folha de Pagamento");

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

QString TelaConfiguracoesInstalacao() { return s("Configurações da Instalação"); }

QString ValorDaInstalacao(const QString& chave)
{
    // the machine's settings file is the administrator's: a clerk keeps what he types in his own
    const auto usuario = RegistroUsuario();
    if (usuario->contains(chave))
        return usuario->value(chave).toString().trimmed();
    return RegistroMaquina()->value(chave).toString().trimmed();
}

TfrmConfiguracoesInstalacao::TfrmConfiguracoesInstalacao(QWidget* parent) : TFormPadrao(parent)
{
    setWindowTitle(TelaConfiguracoesInstalacao());
    auto* v = new QVBoxLayout(this);
    auto* grupo = comNome(new QGroupBox(s(" Fornecedor da folha de pagamento "), this), "grpFornecedor");
    auto* campos = new QFormLayout(grupo);
    TMontador m(grupo, campos, nullptr);
    edtCnpjFornecedor = Largura(m.mascara("edtCnpjFornecedor", QStringLiteral("99\\.999\\.999\\/9999\\-99;0;_")), 160);
    Dica(edtCnpjFornecedor, s("CNPJ do fornecedor.|Informe o CNPJ de quem fornece a folha de pagamento (SEFIP e MANAD)."));
    edtNomeFornecedor = Tamanho(m.mascara("edtNomeFornecedor", QString()), 100);
    edtNomeFornecedor->setMinimumWidth(360);
    edtNomeFornecedor->setUpperCase(true);
    Dica(edtNomeFornecedor, s("Nome do fornecedor.|Informe a razão social do fornecedor (MANAD)."));
    edtTelefoneFornecedor = Tamanho(m.mascara("edtTelefoneFornecedor", QString()), 14);
    Dica(edtTelefoneFornecedor, s("Telefone do fornecedor.|Informe o telefone do fornecedor, com o DDD (MANAD)."));
    edtEmailFornecedor = Minusculas(Tamanho(m.mascara("edtEmailFornecedor", QString()), 60));
    Dica(edtEmailFornecedor, s("E-mail do fornecedor.|Informe o e-mail do fornecedor (MANAD)."));
    m.poe(s("C.N.P.J."), edtCnpjFornecedor);
    m.poe(s("Nome"), edtNomeFornecedor);
    m.poe(s("Telefone"), edtTelefoneFornecedor);
    m.poe(s("E-mail"), edtEmailFornecedor);
    v->addWidget(grupo);
    v->addStretch();
    MontaBotoesOkCancela(v, bbtnOk, bbtnCancela, &stbCadastro);
    ConectaBotao(bbtnOk, [this] { bbtnOkClick(); });
    connect(bbtnCancela, &QPushButton::clicked, this, &QDialog::reject);

    edtCnpjFornecedor->setFieldText(ValorDaInstalacao(ChaveCnpjFornecedorSEFIP()));
    edtNomeFornecedor->setFieldText(ValorDaInstalacao(ChaveNomeFornecedorMagneticoINSS()));
    edtTelefoneFornecedor->setFieldText(ValorDaInstalacao(ChaveTelefoneFornecedorMagneticoINSS()));
    edtEmailFornecedor->setFieldText(ValorDaInstalacao(ChaveEmailFornecedorMagneticoINSS()));
}

void TfrmConfiguracoesInstalacao::bbtnOkClick()
{
    const QString cnpj = edtCnpjFornecedor->fieldText().trimmed();
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    // the files refuse a CNPJ the government programs would: it is said here, where it is typed
    if (!cnpj.isEmpty() && (cnpj.size() != 14 || !SoDigitos(cnpj) || !DocumentoValido(TDocumento::Cnpj, cnpj)))
        SetaErroBotaoOk(erros, s("C.N.P.J. do fornecedor (14 dígitos, com os verificadores certos)."), -1,
                        edtCnpjFornecedor);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    const auto usuario = RegistroUsuario();
    usuario->setValue(ChaveCnpjFornecedorSEFIP(), cnpj);
    usuario->setValue(ChaveNomeFornecedorMagneticoINSS(), edtNomeFornecedor->fieldText().trimmed());
    usuario->setValue(ChaveTelefoneFornecedorMagneticoINSS(), edtTelefoneFornecedor->fieldText().trimmed());
    usuario->setValue(ChaveEmailFornecedorMagneticoINSS(), edtEmailFornecedor->fieldText().trimmed());
    usuario->sync();
    accept();
}
