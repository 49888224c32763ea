// The people tables in full, on both engines: every column the registries and the domain classes
// use is there, the codes taken as "largest plus one" are unique, and the texts hold the widths the
// domain writes.
#include "ColunasTeste.h"
#include "TesteBanco.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"

#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

using zv::teste::TesteBanco;

// Adds nothing to TesteBanco beyond a separate suite name for the people tables.
class EsquemaPessoas : public TesteBanco {};

// Compares each table with a written list of columns, so a schema change that drops or renames one
// fails here, before any screen runs its query.
TEST_F(EsquemaPessoas, TabelasTemTodasAsColunas)
{
    // The entries are independent of each other and their order has no effect; a table that gains
    // a column in use needs it added to its own list.
    const struct {
        const char* tabela;
        QStringList colunas;
    } casos[] = {
        {"Pessoa", {"cdPessoa", "nmPessoa", "Ser", "Existir", "dsAtivo", "dtCadastro", "dtAlteracao", "dsUsuario",
                    "dsTipoRecebimento", "dsMemo", "dsHomePage", "dsEmail", "dsEmailNFe", "vlComissao", "vlComAtacado",
                    "dsIndIEDest", "dsSUFRAMA", "nrAtendimento", "dsAtendimento", "nrCompetitividade",
                    "dsCompetitividade", "nrPontualidade", "dsPontualidade", "nrConformidade", "dsConformidade",
                    "nrQualidade", "dsQualidade", "nrAtend", "nrPont", "nrQual", "nrClassificacao", "dsClassificacao"}},
        {"P_Fisica", {"cdPessoa", "dsCpf", "dsIdentidade", "dtNascimento", "dsNaturalidade", "dsInscricaoEstadual"}},
        {"P_Juridica", {"cdPessoa", "CGC", "dsInscricaoEstadual", "nmRazao", "nmContato", "dsTelefContato",
                        "dsRamalContato"}},
        {"Endereco", {"cdPessoa", "cdEndereco", "nmLogradouro", "nrNumero", "dsComplemento", "dsBairro", "dsCidade",
                      "cdMunicipio", "dsUf", "dsCep", "cdCidade", "cdBairro"}},
        {"Telefone", {"cdTelefone", "cdPessoa", "nmTelefone", "dsRamal", "dsTelefone", "nrDDD"}},
        {"EnderecoEntrega", {"cdPessoa", "nmLogradouro", "dsComplemento", "dsCEP", "dsBairro", "dsCidade", "dsUF",
                             "cdMunicipio", "nrNumero", "cdCidade", "cdBairro", "nmDestinatario", "telefone",
                             "nrPedidoApp", "CpfCnpj"}},
        {"Bairro", {"cdBairro", "dsBairro", "vlTaxa"}},
        {"Estado", {"dsUf", "nmEstado", "nrIcms", "Icms_Revenda", "nrIss", "aliqCombatePobreza", "nrMVA",
                    "dsInscriEstadContribSubstituto", "nrPis", "nrConfins", "nrImpRenda", "nrContSocial", "nrSimples",
                    "nrIpi"}},
        {"Municipio", {"cdMunicipio", "dsMunicipio", "dsUF"}},
        {"Regiao", {"cdRegiao", "dsRegiao"}},
        {"TpCliente", {"cdCodigo", "nmTipo"}},
        {"Cliente", {"cdPessoa", "cdCodigo", "dsPublicoPrivado", "dsExcluir", "dsLimCredito", "nrDiaVenc", "nrDiaVenc2",
                     "cdRegiao", "cdTabelaPreco", "cdPessoa_1", "dsMotivo", "dsAtacado", "dsRestricao", "dsLocalizacao",
                     "dsPreVenda", "vlDescVista", "vlDescPrazo", "dsVista", "nrCartao", "dsInscricaoMunicipal",
                     "DSISENTO", "dsIndIEDest", "cdMatriz", "dsFaturaUnica", "naoEmiteBoleto", "idFator",
                     "dtFidelizacao", "dsContrato", "dtInicio", "dtFim", "nrVisitas", "tpStatus", "nrObjeto",
                     "nrRamais", "dsEquipamentos", "dsOutros", "cdTecnico"}},
        {"Fornecedor", {"cdPessoa", "dsFlag", "nrIR", "nrTR", "dsFormaPagamento", "DescontoMaxPFisica",
                        "DescontoMaxPJuridica", "TipoFreteFornecedor"}},
        {"Funcionario", {"cdPessoa", "cdCargo", "nmFuncionario", "vlSalario", "dtDemissao", "nmMae", "nmPai", "dsInss",
                         "dsIss", "dsCarTrab", "dsEstCivil", "dtAdmissao", "vlDesconto", "cdSetor", "obs"}},
        {"Cargo", {"cdCargo", "nmCargo"}},
        {"Setor", {"cdSetor", "dsSetor"}},
        {"Filial", {"cdPessoa"}},
        {"Transportadora", {"cdPessoa", "dsRNTC"}},
        {"Diversos", {"cdPessoa"}},
        {"Profissional", {"cdPessoa"}},
        {"Fator", {"idFator", "dsFator", "vlFator", "diasExpiracao"}},
        {"SINCRONIZACliente", {"cdPessoa", "cdImportacao", "Flag", "enviadoParaWs"}},
        // Cost centres as the domain's cost-centre classes read them.
        {"TpLancto", {"cdTipo", "dsCusto", "dsStatus", "dsExcluir", "dsFlag", "dsMemo", "dsAtivo"}},
    };
    for (const auto& c : casos) {
        // Gives the listed columns that the table lacks; an empty result means the table is
        // complete. Columns that exist but are not listed are not reported.
        const QStringList ausentes = zv::teste::colunasAusentes(db(), QString::fromLatin1(c.tabela), c.colunas);
        // EXPECT keeps the loop running, so a single run names the missing columns of each table.
        EXPECT_TRUE(ausentes.isEmpty()) << c.tabela << ": " << ausentes.join(QStringLiteral(", ")).toStdString();
    }
}

// Codes taken as the largest plus one, and the tables with one row per person: a second row with
// the same key is refused, so two workstations that compute the same code cannot both save it.
TEST_F(EsquemaPessoas, ChaveRepetidaERecusada)
{
    // Each entry names the column that must be unique on its own. For Endereco that is cdPessoa
    // and not cdEndereco, which means one address row per person.
    const struct {
        const char* tabela;
        const char* chave;
    } casos[] = {
        {"Pessoa", "cdPessoa"},     {"Telefone", "cdTelefone"}, {"Cargo", "cdCargo"},     {"Setor", "cdSetor"},
        {"P_Fisica", "cdPessoa"},   {"P_Juridica", "cdPessoa"}, {"Endereco", "cdPessoa"}, {"Cliente", "cdPessoa"},
        {"Fornecedor", "cdPessoa"}, {"Funcionario", "cdPessoa"}, {"Filial", "cdPessoa"},  {"Profissional", "cdPessoa"},
    };
    for (const auto& c : casos) {
        // The statements are the same for every table, so without this trace a failure would not
        // tell which one it came from.
        SCOPED_TRACE(c.tabela);
        // Only the key is filled in. The insert therefore also needs the table's other columns to
        // accept null or have a default.
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (:k)").arg(QString::fromLatin1(c.tabela),
                                                                                  QString::fromLatin1(c.chave));
        // The first row must go in. This call stands outside any EXPECT, so an exception here ends
        // the test instead of being taken for the refusal expected next.
        zv::db::executa(db(), sql, {{"k", 7}});
        // The same statement with the same key 7 must now fail, and the failure must reach the
        // caller as zv::Erro; another exception type would fail the check.
        EXPECT_THROW(zv::db::executa(db(), sql, {{"k", 7}}), zv::Erro);
        // A count of 1 shows that the refused insert left no row behind and that the first one is
        // still there.
        EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(c.tabela)))
                      .toInt(),
                  1);
    }
}

// The widths the domain writes: the name and the legal name cut to 40 and 100 characters, the
// phone number to 15 and the area code to 2, the house number of 15. A text of the full width in
// characters (accented ones included) is kept whole; one character more is refused on both engines.
TEST_F(EsquemaPessoas, TextosGuardamALarguraQueODominioEscreve)
{
    // The width is a number of characters. Each entry also names the table's key, since a row
    // needs one before the text column can be tried.
    const struct {
        const char* tabela;
        const char* chave;
        const char* coluna;
        int largura;
    } casos[] = {
        {"Pessoa", "cdPessoa", "nmPessoa", 40},        {"P_Juridica", "cdPessoa", "nmRazao", 100},
        {"Endereco", "cdPessoa", "nrNumero", 15},      {"Telefone", "cdTelefone", "nmTelefone", 15},
        {"Telefone", "cdTelefone", "nrDDD", 2},        {"P_Fisica", "cdPessoa", "dsCpf", 11},
        {"P_Juridica", "cdPessoa", "CGC", 14},         {"Cliente", "cdPessoa", "dsInscricaoMunicipal", 16},
    };
    // Each case uses two keys, this one and the next, so the first case takes 1 and 2 and the
    // second takes 3 and 4.
    int chave = 1;
    for (const auto& c : casos) {
        // The column is part of the trace because Telefone and P_Juridica each appear twice, with
        // different columns.
        SCOPED_TRACE(std::string(c.tabela) + "." + c.coluna);
        const QString tabela = QString::fromLatin1(c.tabela);
        const QString insere = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:k, :v)")
                                   .arg(tabela, QString::fromLatin1(c.chave), QString::fromLatin1(c.coluna));
        // Made only of a letter that takes two bytes in UTF-8: for nmPessoa that is 40 characters
        // but 80 bytes, so a column measured in bytes would not hold it.
        const QString cheio = QString(c.largura, QChar(u'Ç'));
        zv::db::executa(db(), insere, {{"k", chave}, {"v", cheio}});
        // Reads the text back by its key and compares it whole, because a column that silently
        // shortened the value would still have accepted the insert.
        EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :k")
                                            .arg(QString::fromLatin1(c.coluna), tabela, QString::fromLatin1(c.chave)),
                                  {{"k", chave}})
                      .toString(),
                  cheio);
        // One character over the limit, 41 for nmPessoa. The key is chave + 1, not yet used in the
        // table, so a duplicate key cannot be what causes the refusal and the width alone is
        // tested.
        EXPECT_THROW(zv::db::executa(db(), insere, {{"k", chave + 1}, {"v", cheio + QLatin1Char('0')}}), zv::Erro);
        // Steps past both keys of this case. Telefone, tried in the fourth and fifth cases, gets 7
        // and then 9; without the step its second insert would be refused for the key and not for
        // the text.
        chave += 2;
    }
}
