/*
 * Reads and writes a person's main and delivery addresses, finds district and municipality codes
 * by name, and reads the district's delivery fee. Both address readers fill a TEndereco and finish
 * by looking up the fee with the district code they have just set. The municipality code is a
 * number in TEndereco but text in the tables, so it is converted on the way in and out. The main
 * address is changed by a plain update, while the delivery address is checked and written under a
 * lock in one transaction.
 */
#include "domain/pessoas/DAOEndereco.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "platform/db/Identificacao.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"
#include "frame/session/Configuracao.h"
#include "frame/util/FuncoesTexto.h"

using zv::db::Consulta;
using zv::dominio::conexao;

namespace {

// A code column read as text: its number, or `seNao` when it is empty or not a number.
int codigoDe(const QVariant& v, int seNao)
{
    // A failed conversion also yields 0, so `ok` is what tells a stored 0 from an unreadable text:
    // "12" gives 12, while "" and "12a" give seNao.
    bool ok = false;
    const int n = texto(v).trimmed().toInt(&ok);
    return ok ? n : seNao;
}

// The municipality code as the text column stores it.
QString municipioTexto(int cdMunicipio)
{
    // Municipality 0 is stored as the text "0", not as NULL, so a main address saved that way no
    // longer takes the store's own municipality when it is read back.
    return QString::number(cdMunicipio);
}

} // namespace

TEndereco TDAOEndereco::GetEnderecoPrincipal(int cdPessoa)
{
    TEndereco e;
    // A row without a municipality takes the store's own.
    Consulta q(conexao(),
               QStringLiteral("SELECT E.cdPessoa, E.nmLogradouro, E.dsComplemento, E.dsCep, B.dsBairro, "
                              "E.dsBairro AS bairroEndereco, E.dsCidade, E.dsUf, E.nrNumero, E.cdCidade, E.cdBairro, "
                              "COALESCE(E.cdMunicipio, CAST(:municipio AS VARCHAR(10))) AS cdMunicipio "
                              "FROM Endereco E LEFT JOIN Bairro B ON E.cdBairro = B.cdBairro "
                              "WHERE E.cdPessoa = :cdPessoa"));
    // The store's municipality is bound as a parameter, so the database chooses between it and the
    // row's own. The LEFT JOIN keeps an address whose district code is empty or has no Bairro row.
    q.executa({{"cdPessoa", cdPessoa}, {"municipio", LeValorConfiguracao(conexao(), QStringLiteral("Codigo_Municipio"))}});
    if (!q.proxima())
        return e;
    e.setcdPessoa(cdPessoa);
    e.setnmLogradouro(texto(q.valor(QStringLiteral("nmLogradouro"))));
    e.setdsComplemento(texto(q.valor(QStringLiteral("dsComplemento"))));
    e.setdsCep(texto(q.valor(QStringLiteral("dsCep"))));
    e.setdsCidade(texto(q.valor(QStringLiteral("dsCidade"))));
    e.setdsUF(texto(q.valor(QStringLiteral("dsUf"))));
    e.setnrNumero(texto(q.valor(QStringLiteral("nrNumero"))));
    // The district registry's name, else the address's own text.
    QString bairro = texto(q.valor(QStringLiteral("dsBairro")));
    // Empty when the join found no district or the registry holds no name.
    if (bairro.isEmpty())
        bairro = texto(q.valor(QStringLiteral("bairroEndereco")));
    e.setdsBairro(bairro);
    // A missing municipality reads as 0, but a missing city or district as -1.
    e.setcdMunicipio(codigoDe(q.valor(QStringLiteral("cdMunicipio")), 0));
    e.setcdCidade(codigoDe(q.valor(QStringLiteral("cdCidade")), -1));
    e.setcdBairro(codigoDe(q.valor(QStringLiteral("cdBairro")), -1));
    // Must follow setcdBairro, because the fee is looked up with the code just stored in `e`.
    e.settaxaEntrega(GetTaxaEntrega(e.cdBairro()));
    return e;
}

double TDAOEndereco::GetTaxaEntrega(int cdBairro)
{
    // A missing row and a NULL fee both come back as a null value, which converts to 0.
    return zv::db::escalar(conexao(), QStringLiteral("SELECT vlTaxa FROM Bairro WHERE cdBairro = :cdBairro"),
                           {{"cdBairro", cdBairro}})
        .toDouble();
}

std::optional<TEndereco> TDAOEndereco::GetEnderecoEntrega(int cdPessoa)
{
    Consulta q(conexao(), QStringLiteral("SELECT cdPessoa, nmLogradouro, dsComplemento, dsCEP, dsBairro, dsCidade, dsUF, "
                                         "cdMunicipio, nrNumero, cdCidade, cdBairro, nmDestinatario, telefone "
                                         "FROM EnderecoEntrega WHERE cdPessoa = :cdPessoa"));
    q.executa({{"cdPessoa", cdPessoa}});
    if (!q.proxima())
        return std::nullopt;
    // The arguments go by position, with the municipality between city name and number and the
    // state last; two swapped texts would still compile. City and district use a plain toInt, so
    // an empty one is 0 here, not -1 as in the main address.
    TEndereco e(q.valor(QStringLiteral("cdPessoa")).toInt(), texto(q.valor(QStringLiteral("nmLogradouro"))),
                texto(q.valor(QStringLiteral("dsComplemento"))), texto(q.valor(QStringLiteral("dsCEP"))),
                texto(q.valor(QStringLiteral("dsBairro"))), texto(q.valor(QStringLiteral("dsCidade"))),
                codigoDe(q.valor(QStringLiteral("cdMunicipio")), 0), texto(q.valor(QStringLiteral("nrNumero"))),
                q.valor(QStringLiteral("cdCidade")).toInt(), q.valor(QStringLiteral("cdBairro")).toInt(),
                texto(q.valor(QStringLiteral("dsUF"))));
    // The recipient travels in nomePessoa, and SalvaEnderecoEntrega writes it back to
    // nmDestinatario from there.
    e.setnomePessoa(texto(q.valor(QStringLiteral("nmDestinatario"))));
    e.settelefone(texto(q.valor(QStringLiteral("telefone"))));
    e.settaxaEntrega(GetTaxaEntrega(e.cdBairro()));
    return e;
}

int TDAOEndereco::GetCdBairro(const QString& dsBairro)
{
    // The name exactly so first, else alike but for case and accents; of several, the smaller code.
    return zv::db::identifica(conexao(), QStringLiteral("SELECT cdBairro FROM Bairro"), QStringLiteral("dsBairro"),
                              QStringLiteral("cdBairro"), dsBairro)
        .toInt();
}

int TDAOEndereco::GetCdMunicipio(const QString& dsCidade)
{
    // Goes through codigoDe, so a code stored with spaces around it is still read, and no match
    // gives 0.
    return codigoDe(zv::db::identifica(conexao(), QStringLiteral("SELECT cdMunicipio FROM Municipio"), QStringLiteral("dsMunicipio"),
                                       QStringLiteral("cdMunicipio"), dsCidade),
                    0);
}

void TDAOEndereco::AlteraEnderecoPrincipal(const TEndereco& Endereco)
{
    // Only an update: a person without an Endereco row gets none from this call. The district text
    // written is the one in the object, so an address read by GetEnderecoPrincipal and saved again
    // takes over the registry's district name.
    zv::dominio::grava(QStringLiteral("UPDATE Endereco SET nmLogradouro = :nmLogradouro, dsComplemento = :dsComplemento, "
                                      "dsCep = :dsCep, dsBairro = :dsBairro, dsCidade = :dsCidade, dsUf = :dsUf, "
                                      "cdMunicipio = :cdMunicipio, nrNumero = :nrNumero, cdCidade = :cdCidade, "
                                      "cdBairro = :cdBairro WHERE cdPessoa = :cdPessoa"),
                       {{"nmLogradouro", Endereco.nmLogradouro()},
                        {"dsComplemento", Endereco.dsComplemento()},
                        {"dsCep", Endereco.dsCep()},
                        {"dsBairro", Endereco.dsBairro()},
                        {"dsCidade", Endereco.dsCidade()},
                        {"dsUf", Endereco.dsUF()},
                        {"cdMunicipio", municipioTexto(Endereco.cdMunicipio())},
                        {"nrNumero", Endereco.nrNumero()},
                        {"cdCidade", Endereco.cdCidade()},
                        {"cdBairro", Endereco.cdBairro()},
                        {"cdPessoa", Endereco.cdPessoa()}});
}

void TDAOEndereco::SalvaEnderecoEntrega(const TEndereco& Endereco, bool overWrite)
{
    // The lock, the check, the write and the final reference check all use this one connection, so
    // they share the transaction.
    const QSqlDatabase db = conexao();
    zv::db::Transacao t(db);
    // Check and write under one lock, so two workstations saving the same person's delivery address
    // never leave two rows.
    zv::db::travaAteOFim(db, QStringLiteral("EnderecoEntrega.cdPessoa"));
    // Selects the key itself, which cannot be NULL in a row matched by it, so a null answer means
    // that there is no row.
    const bool existe = !zv::db::escalar(db, QStringLiteral("SELECT cdPessoa FROM EnderecoEntrega WHERE cdPessoa = :cdPessoa LIMIT 1"),
                                         {{"cdPessoa", Endereco.cdPessoa()}})
                             .isNull();
    // The whole row (app order number and document too) unless an existing address is overwritten,
    // which keeps the order number and document already stored.
    const bool completo = !existe || !overWrite;
    // Shared by both updates, which therefore differ only in the order number and document.
    static const QString Colunas = QStringLiteral(
        "nmLogradouro = :nmLogradouro, dsComplemento = :dsComplemento, dsCEP = :dsCEP, dsBairro = :dsBairro, "
        "dsCidade = :dsCidade, dsUF = :dsUF, cdMunicipio = :cdMunicipio, nrNumero = :nrNumero, cdCidade = :cdCidade, "
        "cdBairro = :cdBairro, nmDestinatario = :nmDestinatario, telefone = :telefone");
    // Three cases: no row inserts everything, whatever overWrite says; a row with overWrite false
    // updates all columns; a row with overWrite true updates all but nrPedidoApp and CpfCnpj.
    QString sql;
    if (!existe)
        sql = QStringLiteral("INSERT INTO EnderecoEntrega (cdPessoa, nmLogradouro, dsComplemento, dsCEP, dsBairro, dsCidade, "
                             "dsUF, cdMunicipio, nrNumero, cdCidade, cdBairro, nmDestinatario, telefone, nrPedidoApp, CpfCnpj) "
                             "VALUES (:cdPessoa, :nmLogradouro, :dsComplemento, :dsCEP, :dsBairro, :dsCidade, :dsUF, "
                             ":cdMunicipio, :nrNumero, :cdCidade, :cdBairro, :nmDestinatario, :telefone, :nrPedidoApp, :CpfCnpj)");
    else if (completo)
        sql = QStringLiteral("UPDATE EnderecoEntrega SET %1, nrPedidoApp = :nrPedidoApp, CpfCnpj = :CpfCnpj "
                             "WHERE cdPessoa = :cdPessoa").arg(Colunas);
    else
        sql = QStringLiteral("UPDATE EnderecoEntrega SET %1 WHERE cdPessoa = :cdPessoa").arg(Colunas);
    Consulta q(db, sql);
    q.params({{"cdPessoa", Endereco.cdPessoa()},
              {"nmLogradouro", Endereco.nmLogradouro()},
              {"dsComplemento", Endereco.dsComplemento()},
              {"dsCEP", Endereco.dsCep()},
              {"dsBairro", Endereco.dsBairro()},
              {"dsCidade", Endereco.dsCidade()},
              {"dsUF", Endereco.dsUF()},
              {"cdMunicipio", municipioTexto(Endereco.cdMunicipio())},
              {"nrNumero", Endereco.nrNumero()},
              {"cdCidade", Endereco.cdCidade()},
              {"cdBairro", Endereco.cdBairro()},
              {"nmDestinatario", Endereco.nomePessoa()},
              {"telefone", Endereco.telefone()}});
    // Bound only when the chosen statement has these two placeholders; the short update does not
    // name them.
    if (completo)
        q.params({{"nrPedidoApp", Endereco.nrPedidoApp()}, {"CpfCnpj", Endereco.CpfCnpj()}});
    q.executa();
    // The person and the district may have been deleted by another station since the choice.
    zv::db::exigeNomeadosExistem(db, QStringLiteral("EnderecoEntrega"), {{QStringLiteral("cdPessoa"), Endereco.cdPessoa()}},
                                 {QStringLiteral("cdPessoa"), QStringLiteral("cdBairro")}, QStringLiteral("o endereço de entrega"));
    // Comes last, so an exception from the write or from the check above leaves the address
    // unconfirmed.
    t.confirma();
}

void TDAOEndereco::ExcluiEnderecosEntrega(const QSqlDatabase& db, int cdPessoa)
{
    // Runs on the connection passed in, not on conexao(), so the deletion belongs to the
    // transaction the caller has open there.
    zv::db::executa(db, QStringLiteral("DELETE FROM EnderecoEntrega WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
}
