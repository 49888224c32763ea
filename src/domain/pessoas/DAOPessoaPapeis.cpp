/*
 * Updates person rows and adds or removes the rows that give a person a role, all tied together by
 * cdPessoa. For most updates and simple role inserts, an enum value picks a fixed statement and
 * the caller's map supplies its values by name, so the map's keys must match that statement's
 * placeholders. Customers and suppliers, whose columns vary, go through insereLinha instead.
 * Everything runs on the connection the caller hands in and no transaction is opened here, so
 * steps that must stand or fall together need one held by the caller.
 */
#include "domain/pessoas/DAOPessoa.h"

#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

#include <QStringList>

namespace {

// Binds every value of the map by its name and runs the statement.
void executaPapel(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores)
{
    zv::db::Consulta q(db, sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.param(it.key(), it.value());
    q.executa();
}

// Placeholder names are not uniform, so the caller must use those of the chosen statement:
// InsereFilial takes CD, InsereDiversos takes CDPESSOA, and the supplier ratings take CODIGO. A
// renamed placeholder here has to be renamed in the maps passed to grava as well.
QString sqlDaEscrita(TDAOPessoa::Escrita escrita)
{
    using E = TDAOPessoa::Escrita;
    switch (escrita) {
    case E::ComissaoAtacado:
        return QStringLiteral("UPDATE Pessoa SET vlComAtacado = :ATACADO WHERE cdPessoa = :CDPESSOA");
    case E::NomeConvenio:
        return QStringLiteral("UPDATE Pessoa SET nmPessoa = :nmPessoa, dtAlteracao = :DATA WHERE cdPessoa = :cdPessoa");
    // Leaves the five ds criteria marks as stored, where AvaliacaoFornecedor below also sets them
    // to 's'; the scores and the classification are written alike by both.
    case E::AvaliacaoFornecedorNova:
        return QStringLiteral(
            "UPDATE Pessoa SET Ser = 'F', nrAtendimento = :ATENDIMENTO, nrCompetitividade = :COMPETITIVIDADE, "
            "nrQualidade = :QUALIDADE, nrPontualidade = :PONTUALIDADE, nrConformidade = :CONFORMIDADE, "
            "nrClassificacao = :NRCLASSE, dsClassificacao = :DSCLASSE, nrAtend = :ATEND, nrPont = :PONT, "
            "nrQual = :QUAL WHERE cdPessoa = :CODIGO");
    case E::AvaliacaoFornecedor:
        // The five criteria always apply on the page ("s").
        return QStringLiteral(
            "UPDATE Pessoa SET Ser = 'F', dsAtendimento = 's', dsCompetitividade = 's', dsQualidade = 's', "
            "dsPontualidade = 's', dsConformidade = 's', nrClassificacao = :NRCLASSE, "
            "dsClassificacao = :DSCLASSE, nrAtendimento = :ATENDIMENTO, nrCompetitividade = :COMPETITIVIDADE, "
            "nrQualidade = :QUALIDADE, nrPontualidade = :PONTUALIDADE, nrConformidade = :CONFORMIDADE, "
            "nrAtend = :ATEND, nrPont = :PONT, nrQual = :QUAL WHERE cdPessoa = :CODIGO");
    case E::InsereTransportadora:
        return QStringLiteral("INSERT INTO Transportadora (cdPessoa, dsRNTC) VALUES (:CD, :DSRNTC)");
    case E::InsereDiversos:
        return QStringLiteral("INSERT INTO Diversos (cdPessoa) VALUES (:CDPESSOA)");
    case E::InsereFilial:
        return QStringLiteral("INSERT INTO Filial (cdPessoa) VALUES (:CD)");
    // A person who already has the row keeps it and the insert does nothing, so this case can be
    // repeated. The other role inserts carry no such clause.
    case E::InsereProfissional:
        return QStringLiteral("INSERT INTO Profissional (cdPessoa) VALUES (:CDPESSOA) ON CONFLICT DO NOTHING");
    case E::InsereFuncionario:
        return QStringLiteral(
            "INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario, vlSalario, dtDemissao, nmMae, nmPai, dsInss, dsIss, "
            "dsCarTrab, dsEstCivil, dtAdmissao, vlDesconto, cdSetor, obs) VALUES (:CDPESSOA, :CDCARGO, :NMFUNCIONARIO, "
            ":VLSALARIO, :DTDEMISSAO, :NMMAE, :NMPAI, :DSINSS, :DSISS, :DSCARTRAB, :DSESTCIVIL, :DTADMISSAO, :VLDESCONTO, "
            ":CDSETOR, :OBS)");
    // COD1 is the new code and COD2 the old one: with COD1 = 7 and COD2 = 3, each customer
    // pointing at 3 ends up pointing at 7. Swapping the two moves customers the other way.
    case E::TransfereVendedor:
        return QStringLiteral("UPDATE Cliente SET cdPessoa_1 = :COD1 WHERE cdPessoa_1 = :COD2");
    // The test on Ser keeps the update to people of that role letter: a code that belongs to
    // another role matches no row and is left alone.
    case E::PessoaCartao:
        return QStringLiteral("UPDATE Pessoa SET nmPessoa = :NMPESSOA, dsAtivo = :DSATIVO WHERE cdPessoa = :CDPESSOA AND Ser = 'T'");
    case E::PessoaAdmCartao:
        return QStringLiteral(
            "UPDATE Pessoa SET dsAtivo = :DSATIVO, nmPessoa = :NMPESSOA, dtCadastro = :DTCADASTRO, dsEmail = :DSEMAIL, "
            "dsMemo = :DSMEMO, dtAlteracao = :DTALTERACAO, dsUsuario = :DSUSUARIO, dsHomePage = :DSHOMEPAGE, Existir = 'J' "
            "WHERE cdPessoa = :CDPESSOA AND Ser = 'A'");
    case E::JuridicaAdmCartao:
        // Only the two columns the administrator screen shows: the others stay as stored.
        return QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC, nmRazao) VALUES (:CDPESSOA, :CGC, :NMRAZAO) "
                              "ON CONFLICT (cdPessoa) DO UPDATE SET CGC = excluded.CGC, nmRazao = excluded.nmRazao");
    // cdEndereco counts only when the row is new. On a conflict the update list leaves it out, so
    // an existing address keeps the number it had while its other columns take the new values.
    case E::EnderecoAdmCartao:
        return QStringLiteral(
            "INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsComplemento, dsBairro, dsCep, dsUf, "
            "dsCidade, cdMunicipio) VALUES (:CDPESSOA, :CDENDERECO, :ENDERECO, :NUMERO, :COMPLEMENTO, :BAIRRO, :CEP, :UF, "
            ":CIDADE, :CDMUNICIPIO) ON CONFLICT (cdPessoa) DO UPDATE SET nmLogradouro = excluded.nmLogradouro, "
            "nrNumero = excluded.nrNumero, dsComplemento = excluded.dsComplemento, dsBairro = excluded.dsBairro, "
            "dsCep = excluded.dsCep, dsUf = excluded.dsUf, dsCidade = excluded.dsCidade, cdMunicipio = excluded.cdMunicipio");
    }
    // The switch has no default, which lets a compiler warn about an enumerator without a case. A
    // value that still gets this far throws before any SQL runs.
    throw zv::Erro(QStringLiteral("Gravação de pessoa desconhecida."));
}

// The role tables whose row goes with its person.
const QStringList TabelasPapel{QStringLiteral("Cliente"),        QStringLiteral("Fornecedor"),
                               QStringLiteral("Funcionario"),    QStringLiteral("Transportadora"),
                               QStringLiteral("Diversos"),       QStringLiteral("Profissional"),
                               QStringLiteral("Filial")};

} // namespace

// The post and sector are checked after the employee row is inserted, so taking that row back when
// the check fails rests on the caller's transaction.
void TDAOPessoa::grava(const QSqlDatabase& db, Escrita escrita, const QVariantMap& valores)
{
    executaPapel(db, sqlDaEscrita(escrita), valores);
    // The post and sector chosen may have been deleted by another station since.
    if (escrita == Escrita::InsereFuncionario)
        zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("Funcionario"),
                                              {{QStringLiteral("cdCargo"), valores.value(QStringLiteral("CDCARGO"))},
                                               {QStringLiteral("cdSetor"), valores.value(QStringLiteral("CDSETOR"))}},
                                              QStringLiteral("o funcionário"));
}

// A table name cannot be a bound parameter, so it goes into the text only after matching the list
// exactly, case included: "cliente" would be refused. The count of deleted rows is dropped, so a
// person without that role passes silently.
void TDAOPessoa::apagaPapel(const QSqlDatabase& db, const QString& tabela, int cdPessoa)
{
    if (!TabelasPapel.contains(tabela))
        throw zv::Erro(QStringLiteral("Tabela de pessoa desconhecida: %1").arg(tabela));
    // The table is one of the fixed names above; the code is bound.
    zv::db::executa(db, QStringLiteral("DELETE FROM %1 WHERE cdPessoa = :CD").arg(tabela), {{"CD", cdPessoa}});
}

// The reference check comes before both deletes, so a refusal leaves both rows in place. The legal
// part goes before the Pessoa row that shares its code.
void TDAOPessoa::apagaConvenio(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::exigeSemReferencias(db, QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cdPessoa}});
    zv::db::executa(db, QStringLiteral("DELETE FROM P_Juridica WHERE cdPessoa = :cdPessoa"), {{"cdPessoa", cdPessoa}});
    zv::db::executa(db, QStringLiteral("DELETE FROM Pessoa WHERE Ser = 'V' AND cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
}

void TDAOPessoa::insereCliente(const QSqlDatabase& db, int cdPessoa, const zv::db::Colunas& colunas)
{
    // Works on a copy so the caller's columns stay as they were. dsExcluir is set last and
    // therefore wins over a value already present.
    zv::db::Colunas linha = colunas;
    linha.insert(QStringLiteral("dsExcluir"), QStringLiteral("S"));
    insereLinha(db, QStringLiteral("Cliente"), cdPessoa, linha);
}

// Has no WHERE: one call sets the column to 0 for the whole customer table.
void TDAOPessoa::retiraIsencaoClientes(const QSqlDatabase& db)
{
    zv::db::executa(db, QStringLiteral("UPDATE Cliente SET DSISENTO = :isento"), {{"isento", 0}});
}

void TDAOPessoa::insereFornecedor(const QSqlDatabase& db, int cdPessoa, const zv::db::Colunas& colunas)
{
    insereLinha(db, QStringLiteral("Fornecedor"), cdPessoa, colunas);
}

// The cut day counts on both sides: a customer registered on that very day is considered, and a
// launch issued on that day keeps the customer active. The inner IN drops launches with a null
// cdPessoa; a single null in the list would make NOT IN true for nobody, and no customer would be
// made inactive.
void TDAOPessoa::inativaClientesSemMovimento(const QSqlDatabase& db, const QDate& corte)
{
    zv::db::executa(db, QStringLiteral(
        "UPDATE Pessoa SET dsAtivo = 'N' WHERE Ser = 'C' AND dtCadastro <= :DATA2 AND cdPessoa NOT IN "
        "(SELECT cdPessoa FROM Lancto WHERE dtEmissao >= :DATA1 AND cdPessoa IN (SELECT cdPessoa FROM Lancto))"),
        {{"DATA1", corte}, {"DATA2", corte}});
}

// The registration date is not tested here as it is for customers, so a newly entered supplier is
// judged by its launches alone.
void TDAOPessoa::inativaFornecedoresSemMovimento(const QSqlDatabase& db, const QDate& corte)
{
    zv::db::executa(db, QStringLiteral(
        "UPDATE Pessoa SET dsAtivo = 'N' WHERE Ser = 'F' AND cdPessoa NOT IN (SELECT cdPessoa FROM Lancto WHERE dtEmissao >= :DATA1)"),
        {{"DATA1", corte}});
}
