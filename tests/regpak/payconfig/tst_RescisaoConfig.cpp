// Termination configurations in the database: the view the calculation reads, the rules the table
// keeps, and the entry that holds a configuration in use.
#include <gtest/gtest.h>

#include "EventosTeste.h"
#include "support/ImprimeQt.h"

namespace {

QString u(const char* texto) { return QString::fromUtf8(texto); }

class RescisaoConfig : public testsupport::EventosTeste {
protected:
    void insere(const char* codigo, const char* art479, const char* art480, const QVariant& multa)
    {
        executa(u("insert into FP_RESCISAO_CONFIG (CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, ID_HELP_CAGED, "
                  "FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, DEST_FGTS, SAQUE_FGTS, ID_EVENTO_MULTA) values (:C, "
                  "'SEM JUSTA CAUSA', (select ID from GE_HELP where CHAVE = 101 and CODIGO = '11'), "
                  "(select first 1 ID from GE_HELP where CHAVE = 202), (select first 1 ID from GE_HELP where CHAVE = 300), "
                  "'S', 'S', :A, :B, '1', '01', :M)"),
                {{u("C"), u(codigo)}, {u("A"), u(art479)}, {u("B"), u(art480)}, {u("M"), multa}});
    }
};

TEST_F(RescisaoConfig, ViewGivesTheCodesAndAnEntryHoldsTheConfiguration)
{
    const qint64 multa = insereEvento("0750", "1", "MULTA FGTS");
    insere("001", "S", "N", multa);
    EXPECT_GT(valor(u("select ID from FP_RESCISAO_CONFIG where CODIGO = '001'")).toLongLong(), 0);
    EXPECT_EQ(valor(u("select COD_CONFIG || '|' || trim(COD_RAIS) || '|' || COD_MULTA || '|' || DESC_MULTA || '|' || "
                      "DEST_FGTS from RESCISAO_CONFIG_VIEW"))
                  .toString(),
              u("001|11|0750|MULTA FGTS|1"));

    // Articles 479 and 480 are never both paid.
    EXPECT_THROW(insere("002", "S", "S", QVariant()), vcl::DatabaseError);

    executa(u("insert into GE_EMPRESAS (CODIGO, NOME, NOME_RED) values ('0001', 'EMPRESA', 'EMPRESA')"));
    executa(u("insert into GE_PESSOAS (ID, NOME_RED) values (1, 'MARIA')"));
    executa(u("insert into FP_FUNCIONARIO_SADE (ID, ID_PESSOAS, ID_EMPRESA, CODIGO, TIPO) values (1, 1, "
              "(select ID from GE_EMPRESAS where CODIGO = '0001'), '00001', 'F')"));
    executa(u("insert into FP_LANCAMENTO_RESCISAO (ID, ID_FUNC_SADE, ID_RESC_CONFIG) values (1, 1, "
              "(select ID from FP_RESCISAO_CONFIG where CODIGO = '001'))"));
    try {
        executa(u("delete from FP_RESCISAO_CONFIG where CODIGO = '001'"));
        FAIL() << "the configuration in use was deleted";
    } catch (const vcl::ForeignKeyError& e) {
        EXPECT_EQ(e.referencingTable(), u("FP_LANCAMENTO_RESCISAO"));
    }
}

}  // namespace
